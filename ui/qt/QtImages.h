#pragma once

// Pictures crossing into Qt: the drawing layer's surfaces (0x00RRGGBB rows, the layout of
// QImage::Format_RGB32), icons with their transparent parts, and back for PNG files.

#include "ui/qt/Export.h"

#include "platform/base/WinTypes.h"
#include "platform/gdi/Surface.h"

#include <QImage>

namespace pendrake::qt {

UI_QT_API QImage ToQImage(const pendrake::gdi::Surface& surface);
// The same picture made from the surface's own pixels, without copying them (a window's
// background is painted afresh and shown at once: half a megabyte a dialog).
UI_QT_API QImage ToQImage(pendrake::gdi::Surface&& surface);
// An icon or bitmap handle's picture (IMAGE_ICON or IMAGE_BITMAP); a null image for a handle
// that names no live picture.
QImage ImageOfHandle(HANDLE image, UINT imageType);
// The picture as a surface, every pixel opaque.
UI_QT_API pendrake::gdi::Surface ToSurface(const QImage& image);

} // namespace pendrake::qt
