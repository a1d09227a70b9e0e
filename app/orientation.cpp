#include "app/orientation.h"

// Static storage: zero before main begins, nothing writes it at start-up.
float angleX;
float angleY;
float angleZ;
