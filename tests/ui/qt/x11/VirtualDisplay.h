#pragma once

// The test program's own X server and window manager: a virtual X server (Xvfb) on a free
// display with a small window manager (openbox) on it, started before the first test and
// ended after the last, and the QApplication on it. Tests skip, saying why, on a machine
// without them (tools/scripts/install-deps.sh installs both).

#include <QString>

#include <string>

class QApplication;

namespace pendrake::test {

// Null when the display could not be made; WhyNoDisplay() then says why.
QApplication* DisplayApplication();
const std::string& WhyNoDisplay();
// ":N", the display the tests run on.
const std::string& DisplayName();

// The full path of a program found on $PATH; empty when there is none.
std::string FindProgram(const std::string& program);

// The value of an X property of a window as xprop prints it; empty when it has none.
std::string WindowProperty(unsigned long window, const char* property);

} // namespace pendrake::test
