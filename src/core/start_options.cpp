#include "core/start_options.h"

StartOptions startOptions;
