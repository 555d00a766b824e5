#pragma once

// The look every window of the view shares with the model's dialogs: the system colours of
// the dialog (button face, window, text) as a Qt palette, for the dialogs themselves and for
// the message boxes and file dialogs they open.

#include "ui/qt/Export.h"

#include <QColor>
#include <QPalette>

namespace pendrake::qt {

// A system colour of the model (COLOR_BTNFACE, ...) as a Qt colour.
UI_QT_API QColor SystemColour(int index);
// The dialogs' palette: button face for windows and buttons, the window colour behind text.
UI_QT_API QPalette DialogPalette();
// What an edit's background is: the window colour, or the button face when it is read-only,
// as Windows draws a read-only edit.
UI_QT_API QColor EditBackground(bool readOnly);

} // namespace pendrake::qt
