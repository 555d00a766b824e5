#pragma once

#include "platform/base/Export.h"

// Classes and functions of the headless view (libpendrake-headless).
#define UI_HEADLESS_API PENDRAKE_VISIBLE
