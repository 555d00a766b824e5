#pragma once

// Looking things up in the scripted user's record.

#include "ui/headless/Record.h"

#include <vector>

namespace pendrake::test {

// The state of one control in a record's snapshot; fails the test when it is missing.
const pendrake::headless::ControlState&
ControlOf(const std::vector<pendrake::headless::ControlState>& controls, int id);

} // namespace pendrake::test
