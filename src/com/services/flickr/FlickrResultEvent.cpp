#include "com/services/flickr/FlickrResultEvent.h"
