#pragma once

// The look every window of the view shares with the model's dialogs: the system colours of
// the dialog (button face, window, text, grey text) as Qt palettes, for the dialogs, their
// controls and the message boxes and file dialogs they open.

#include "ui/qt/Export.h"

#include <QColor>
#include <QPalette>

namespace pendrake::qt {

// A system colour of the model (COLOR_BTNFACE, ...) as a Qt colour.
UI_QT_API QColor SystemColour(int index);
// The dialogs' palette: button face for windows and buttons, the window colour behind text,
// and disabled texts in COLOR_GRAYTEXT, readable on the face (the style's own disabled grey
// is nearly the face itself).
//
// One palette serves every window and control for as long as the colours it is made of stay
// the same: Qt's styles keep what they draw in the pixmap cache under the palette's cache
// key, so a palette made afresh for each widget would draw everything again on each opening
// and fill the cache with copies.
UI_QT_API const QPalette& DialogPalette();
// The palette of an edit: the dialogs' one, with the button face behind the text when the
// edit is read-only (or disabled), as Windows draws it. Shared in the same way.
UI_QT_API const QPalette& EditPalette(bool readOnly);

} // namespace pendrake::qt
