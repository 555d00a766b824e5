#pragma once

// What the window layer needs from the drawing layer, supplied by it at start-up so that the
// window model does not depend on how text is measured or drawn:
// - the dialog base units of a template font (dialog units to pixels);
// - a font handle for a template font (WM_GETFONT answers it);
// - the device context object behind a handle (WM_ERASEBKGND passes a handle);
// - the default background erase of a window (a dialog's is COLOR_BTNFACE).
// Each may be left unset; the window layer then uses its built-in answer.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

class CDC;

namespace pendrake::window {

struct DialogBaseUnits {
    int cx = 0; // average character width: 4 horizontal dialog units
    int cy = 0; // character height: 8 vertical dialog units
    friend bool operator==(const DialogBaseUnits&, const DialogBaseUnits&) = default;
};

struct DisplayHooks {
    // Base units of a face at a point size at 96 dpi; {0, 0} when unknown.
    DialogBaseUnits (*baseUnits)(const char* face, int pointSize) = nullptr;
    HFONT (*createFont)(const char* face, int pointSize) = nullptr;
    CDC* (*dcFromHandle)(HDC dc) = nullptr;
    // Erases the client area of `window` on `dc`; answers nonzero when it did.
    BOOL (*eraseBackground)(HWND window, HDC dc) = nullptr;
};

PLATFORM_API void SetDisplayHooks(const DisplayHooks& hooks);
PLATFORM_API const DisplayHooks& GetDisplayHooks();

// The base units used for a template font. "MS Sans Serif" (and "MS Shell Dlg") 8 at 96 dpi
// is 6 × 13, as on Windows; other fonts ask the drawing layer and fall back to 6 × 13.
PLATFORM_API DialogBaseUnits BaseUnitsForFont(const char* face, int pointSize);

} // namespace pendrake::window
