#pragma once

// Looking into the scripted user's record: one control of a dialog's snapshot.

#include "ui/headless/Record.h"

#include <vector>

namespace pendrake::test {

// The state of control `id` in a snapshot; fails the test when it is missing.
const pendrake::headless::ControlState&
ControlOf(const std::vector<pendrake::headless::ControlState>& controls, int id);

} // namespace pendrake::test
