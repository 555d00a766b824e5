// The dialogs' colours as Qt palettes, made once for as long as their colours hold.

#include "ui/qt/DialogLook.h"

#include "platform/gdi/Colour.h"

#include <QApplication>

#include <array>

namespace pendrake::qt {

namespace {

// What a palette is made of: the application's palette and the system colours it takes.
struct PaletteSource {
    qint64 application = 0;
    std::array<QRgb, 3> colours{};

    static PaletteSource Now() {
        return {QApplication::palette().cacheKey(),
                {SystemColour(COLOR_BTNFACE).rgb(), SystemColour(COLOR_GRAYTEXT).rgb(),
                 SystemColour(COLOR_WINDOW).rgb()}};
    }
    bool operator==(const PaletteSource&) const = default;
};

// Every role of every group marked as the palette's own, so that a widget given it keeps
// this very palette (and its cache key) rather than one merged with what it inherits.
void OwnEveryRole(QPalette& palette) {
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(colourGroup, colourRole, palette.brush(colourGroup, colourRole));
        }
    }
}

QPalette MakeDialogPalette() {
    QPalette palette = QApplication::palette();
    const QColor face = SystemColour(COLOR_BTNFACE);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    const QColor grey = SystemColour(COLOR_GRAYTEXT);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grey);
    OwnEveryRole(palette);
    return palette;
}

// A palette kept while its source holds, made again when a colour it took has changed.
class KeptPalette {
public:
    explicit KeptPalette(QPalette (*make)()) : m_make(make) {}
    const QPalette& Get() {
        const PaletteSource now = PaletteSource::Now();
        if (!m_made || !(now == m_source)) {
            m_palette = m_make();
            m_source = now;
            m_made = true;
        }
        return m_palette;
    }

private:
    QPalette (*m_make)();
    PaletteSource m_source;
    QPalette m_palette;
    bool m_made = false;
};

QPalette MakeReadOnlyEditPalette() {
    QPalette palette = DialogPalette();
    palette.setColor(QPalette::Base, SystemColour(COLOR_BTNFACE));
    return palette;
}

} // namespace

// Reads system colours from the model and lays the button face over the application's own palette,
// which supplies every other colour.
QColor SystemColour(int index) {
    const DWORD colour = ::GetSysColor(index);
    // A COLORREF keeps red in its low byte, where QRgb keeps blue, so each channel is taken out
    // separately.
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

const QPalette& DialogPalette() {
    static KeptPalette kept(MakeDialogPalette);
    return kept.Get();
}

const QPalette& EditPalette(bool readOnly) {
    static KeptPalette kept(MakeReadOnlyEditPalette);
    return readOnly ? kept.Get() : DialogPalette();
}

} // namespace pendrake::qt
