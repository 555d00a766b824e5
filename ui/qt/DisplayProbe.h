#pragma once

// Whether the window system the environment names answers: a connection to the X server of
// $DISPLAY or to the Wayland compositor of $WAYLAND_DISPLAY is opened and closed again. Qt
// ends the process when it cannot reach its display, so the view asks first.

#include <string>

namespace pendrake::qt {

// The display $DISPLAY names accepts a connection (local socket or TCP, as the X
// libraries read the name). False for an unset, malformed or unreachable display.
bool XDisplayReachable(const std::string& display);

// The compositor's socket ($WAYLAND_DISPLAY, a name in $XDG_RUNTIME_DIR or a full path)
// accepts a connection.
bool WaylandDisplayReachable(const std::string& display, const std::string& runtimeDir);

} // namespace pendrake::qt
