#pragma once

#include "platform/base/Export.h"

// Classes and functions of the Qt view (libpendrake-qt).
#define UI_QT_API PENDRAKE_VISIBLE
