// The dialogs' colours as Qt palettes.

#include "ui/qt/DialogLook.h"

#include "platform/gdi/Colour.h"

#include <QApplication>

namespace pendrake::qt {

// Reads system colours from the model and lays the button face over the application's own palette,
// which supplies every other colour.
QColor SystemColour(int index) {
    const DWORD colour = ::GetSysColor(index);
    // A COLORREF keeps red in its low byte, where QRgb keeps blue, so each channel is taken out
    // separately.
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QPalette DialogPalette() {
    QPalette palette = QApplication::palette();
    const QColor face = SystemColour(COLOR_BTNFACE);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    return palette;
}

QColor EditBackground(bool readOnly) {
    // Callers pass true for a disabled edit too.
    return readOnly ? SystemColour(COLOR_BTNFACE) : QApplication::palette().color(QPalette::Base);
}

} // namespace pendrake::qt
