#pragma once

// The sample-range text of the PSD interface dialog: a list of sample numbers folded into
// runs. Neighbours that differ by exactly 1 (either way) form a run, written "first-last";
// a number alone is written by itself; pieces are separated by ",". So 1 2 3 7 9 10 gives
// "1-3,7,9-10" and 5 4 3 gives "5-3". Numbers are written as the "C" locale writes them, without
// touching the process's locale, which other threads of the host may be using.

#include "platform/base/CString.h"
#include "platform/base/Export.h"

#include <vector>

namespace pendrake::automation {

PENDRAKE_API CString FoldSampleRuns(const std::vector<long>& numbers);

} // namespace pendrake::automation
