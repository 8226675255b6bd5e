#include "com/services/twitter/TwitterResultEvent.h"
