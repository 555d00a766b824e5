#pragma once

// The frame Windows draws around a dialog (border, caption bar with the caption, close box),
// drawn around a picture of the dialog's client area, so a screenshot shows the whole window
// as a person sees it even where no window manager decorates it (offscreen).

#include "ui/qt/Export.h"

#include <QImage>
#include <QString>

namespace pendrake::qt {

// The frame's measures in pixels (96 dpi): the border on each side and the caption bar
// above the client area.
inline constexpr int kFrameBorder = 3;
inline constexpr int kFrameCaptionHeight = 18;

// The picture of the client area inside the frame: kFrameBorder wider on each side, and
// kFrameCaptionHeight + 2 * kFrameBorder taller; the client area's pixels unchanged.
UI_QT_API QImage WithWindowFrame(const QImage& client, const QString& caption, bool closeBox);

} // namespace pendrake::qt
