#pragma once

// The frame Windows draws around a dialog (border, caption bar with the caption, close box),
// drawn around a picture of the dialog's client area, so a screenshot shows the whole window
// as a person sees it even where no window manager decorates it (offscreen).

#include "ui/qt/Export.h"

#include <QImage>
#include <QString>

namespace pendrake::qt {

UI_QT_API QImage WithWindowFrame(const QImage& client, const QString& caption, bool closeBox);

} // namespace pendrake::qt
