#pragma once

// Icons from resources: an RT_GROUP_ICON resource holds an icon file's bytes (directory and
// images); its first image is the icon. A handle lives until DestroyIcon.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Surface.h"

#include <vector>

// The icon of a module's resources; null when the module has none of that name or its data
// is no icon this layer reads.
PLATFORM_API HICON LoadIcon(HINSTANCE module, LPCSTR name);
PLATFORM_API BOOL DestroyIcon(HICON icon);

namespace pendrake::gdi {

struct IconImage {
    Surface pixels;
    std::vector<bool> transparent; // row-major, true where the icon shows what is behind
};

// The picture of a live icon handle, or null.
PLATFORM_API const IconImage* GetIconImage(HICON icon);

} // namespace pendrake::gdi
