// Marsden square arithmetic.
#include "location/marsden_square.h"
