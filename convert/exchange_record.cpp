// The exchange record of one form.
#include "convert/exchange_record.h"
