#pragma once

// The framework's objects for the standard controls, each declared with its window class
// (platform/window/controls/). Each works on its window through the control's messages, so
// an object attached later sees the same state.

#include "platform/window/controls/Button.h"
#include "platform/window/controls/CheckListBox.h"
#include "platform/window/controls/Edit.h"
#include "platform/window/controls/GroupBox.h"
#include "platform/window/controls/ListBox.h"
#include "platform/window/controls/Static.h"
