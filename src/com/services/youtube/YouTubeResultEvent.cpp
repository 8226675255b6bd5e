#include "com/services/youtube/YouTubeResultEvent.h"
