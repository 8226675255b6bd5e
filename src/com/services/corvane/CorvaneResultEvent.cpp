#include "CorvaneResultEvent.h"
