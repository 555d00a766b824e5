#pragma once

// The drawing layer's side of the window model: it answers the model's display questions
// (base units of a template font, the font handle for it, the context behind a handle, a
// dialog's default background) and paints a window's background onto a surface.
//
// A view that shows a window's background makes a Surface of the client area's size, a CDC
// on it, and sends WM_ERASEBKGND with the context's handle; RenderBackground does exactly
// that. The surface belongs to whoever made it and lives as long as they keep it.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Surface.h"

namespace pendrake::gdi {

// Installs the answers into the window model; done once at load, again is harmless.
PLATFORM_API void InstallDisplayHooks();
// The font handle for a template font, shared and alive until the process ends.
PLATFORM_API HFONT TemplateFont(const char* faceName, int pointSize);
// A surface of the window's client size, painted through WM_ERASEBKGND; the window's
// default erase (COLOR_BTNFACE for a dialog) applies when the message is not handled. At a
// scale (a screen's device pixel ratio) the surface has scale × as many pixels each way and
// the painting is done at that density, not enlarged afterwards.
PLATFORM_API Surface RenderBackground(HWND window, double scale = 1.0);

} // namespace pendrake::gdi
