#pragma once

// The base name of a path as the quantify dataset dialog shows it: white space removed at the
// end, then at the start; everything up to the last '\' or '/' dropped; everything from the
// first full stop on dropped (a.b.mdb gives a); and empty text when what is left holds any
// character a dataset file name may not have (* ? , # ' " ` ~ { } [ ] ( ) ; and tab).

#include "platform/base/CString.h"

namespace pendrake::datasets {

void TrimPathToBasename(CString& path);

} // namespace pendrake::datasets
