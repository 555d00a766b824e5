// Icon buttons in the Qt view, as painted: the picture centred inside the dotted focus
// rectangle, at its own size when it fits there, scaled down with its proportions kept when it
// does not; the focus rectangle whole on all four sides.

#include "tests/support/TempPrefix.h"
#include "tests/support/TestResources.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "tools/dialogs/ExportedDialogs.h"

#include "automation/AutomationIds.h"
#include "host/standins/SecuritySettings.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Surface.h"
#include "platform/window/WindowModel.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::qt::DialogWindow;

// How far inside the button's edges the focus rectangle's dotted line runs.
constexpr int kInset = 3;

// The area inside the dotted line: where the picture must lie whole.
QRect RoomInsideFocus(const QSize& button) {
    return QRect(QPoint(0, 0), button).adjusted(kInset + 1, kInset + 1, -kInset - 1, -kInset - 1);
}

// How many of the focus rectangle's four sides are dotted in the text colour: a third of a
// side's pixels at least (a dotted line has every other one).
int DottedSides(const QImage& image, const QColor& ink) {
    const int left = kInset, top = kInset;
    const int right = image.width() - 1 - kInset, bottom = image.height() - 1 - kInset;
    const auto dotsAlong = [&](QPoint from, QPoint step, int length) {
        int dots = 0;
        for (int i = 0; i < length; ++i, from += step)
            if (image.pixelColor(from) == ink)
                ++dots;
        return dots >= length / 3;
    };
    const int width = right - left + 1, height = bottom - top + 1;
    return int(dotsAlong({left, top}, {1, 0}, width)) +
           int(dotsAlong({left, bottom}, {1, 0}, width)) +
           int(dotsAlong({left, top}, {0, 1}, height)) +
           int(dotsAlong({right, top}, {0, 1}, height));
}

// The bounding box of the pixels that pass `belongs`, and how many pass.
struct Footprint {
    QRect box;
    int pixels = 0;
};

template <class Belongs> Footprint FootprintOf(const QImage& image, Belongs belongs) {
    Footprint found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (belongs(image.pixelColor(x, y))) {
                found.box = found.box.united(QRect(x, y, 1, 1));
                ++found.pixels;
            }
    return found;
}

// The button as painted with the focus on it.
QImage PaintedWithFocus(QPushButton* button) {
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return button->grab().toImage();
}

// The picture buttons of a dialog: a picture and no text.
std::vector<QPushButton*> IconButtons(const DialogWindow& window) {
    std::vector<QPushButton*> found;
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->text().isEmpty() && !button->icon().isNull())
            found.push_back(button);
    return found;
}

const pendrake::dialogs::ExportedDialog* DialogWithTemplate(int templateId) {
    for (const auto& exported : pendrake::dialogs::ExportedDialogs())
        if (exported.templateId == templateId)
            return &exported;
    return nullptr;
}

class IconButtonQtTest : public PrefixTest {
protected:
    void SetUp() override { pendrake::security::SetSecurityFile({}); }
};

// The library's folder icon (32 × 32) on every browse button of every dialog: the whole folder
// inside the focus rectangle, whose four sides all show.
TEST_F(IconButtonQtTest, EveryIconButtonShowsItsWholePictureInsideTheFocusRectangle) {
    int checked = 0;
    for (const auto& exported : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(exported.name);
        const QtSteps check = [&](HWND, DialogWindow& window) {
            for (QPushButton* button : IconButtons(window)) {
                // A hidden or disabled button takes no focus.
                if (!button->isVisible() || !button->isEnabled())
                    continue;
                const auto* control = pendrake::window::FindWindowData(window.ControlFor(button));
                SCOPED_TRACE("button " + std::to_string(control != nullptr ? control->id : 0));
                const QImage image = PaintedWithFocus(button);
                EXPECT_EQ(DottedSides(image, button->palette().color(QPalette::ButtonText)), 4);
                // The folder is the button's only yellow; the button is greys and a blue frame.
                const Footprint folder = FootprintOf(image, [](const QColor& colour) {
                    return colour.hsvSaturation() > 128 && colour.hsvHue() >= 20 &&
                           colour.hsvHue() <= 70;
                });
                ASSERT_GT(folder.pixels, 0) << "no picture shows";
                const QRect room = RoomInsideFocus(image.size());
                EXPECT_TRUE(room.contains(folder.box))
                    << "the folder spans " << folder.box.x() << ".." << folder.box.right() << " × "
                    << folder.box.y() << ".." << folder.box.bottom() << "; the room is " << room.x()
                    << ".." << room.right() << " × " << room.y() << ".." << room.bottom();
                // The folder fills most of its square: scaled whole, not a cut corner of it.
                EXPECT_GE(folder.box.width(), std::min(room.width(), room.height()) * 3 / 4);
                ++checked;
            }
        };
        std::vector<QtSteps> person = {check};
        if (exported.openedFromTemplate != 0)
            person = {[&](HWND, DialogWindow& window) {
                          ClickWidget(WidgetOf<QPushButton>(window, exported.openedByButton));
                      },
                      check};
        RunHostInQtView([&] { exported.open(); }, person);
    }
    EXPECT_GE(checked, 3) << "the interface dialogs' browse buttons were not found";
}

// An opaque icon file of one colour, width × height, 24 bits per pixel.
std::string SolidIconFile(int width, int height, COLORREF colour) {
    std::string image = pendrake::gdi::EncodeDib24(pendrake::gdi::Surface(width, height, colour));
    const auto putU32 = [](std::string& out, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    putU32(image, 8, static_cast<std::uint32_t>(2 * height)); // colour rows, then mask rows
    image.append(static_cast<std::size_t>(height) * ((width + 31) / 32 * 4), '\0'); // opaque
    std::string file("\0\0\1\0\1\0", 6);
    file += static_cast<char>(width);
    file += static_cast<char>(height);
    file += std::string("\0\0\1\0\x18\0", 6);
    file += std::string(8, '\0');
    putU32(file, 6 + 8, static_cast<std::uint32_t>(image.size()));
    putU32(file, 6 + 12, 22);
    return file + image;
}

constexpr COLORREF kIconColour = RGB(0, 160, 0);

struct IconCase {
    const char* name;
    UINT id;
    QSize icon;
    QSize drawn; // on the calibration dialog's first browse button: 25 × 22 pixels, 17 × 14
                 // of them inside the focus rectangle
};

const IconCase kIconCases[] = {
    {"smaller than the room: its own size", 931, {12, 12}, {12, 12}},
    {"exactly the room's height: its own size", 932, {10, 14}, {10, 14}},
    {"square, taller than the room: the room's height", 933, {32, 32}, {14, 14}},
    {"wide: the room's width, its proportions kept", 934, {68, 32}, {17, 8}},
    {"tall: the room's height, half as wide", 935, {14, 28}, {7, 14}},
};

const std::vector<std::string>& IconFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> made;
        for (const IconCase& c : kIconCases)
            made.push_back(SolidIconFile(c.icon.width(), c.icon.height(), kIconColour));
        return made;
    }();
    return files;
}

const bool kIconsRegistered = [] {
    static std::vector<ResourceEntry> entries;
    for (std::size_t i = 0; i < std::size(kIconCases); ++i)
        entries.push_back({RT_GROUP_ICON, MAKEINTRESOURCE(kIconCases[i].id), IconFiles()[i].data(),
                           static_cast<DWORD>(IconFiles()[i].size())});
    return RegisterResources(entries.data(), entries.size());
}();

TEST_F(IconButtonQtTest, APictureIsDrawnAtItsSizeWhenItFitsElseScaledDownCentred) {
    ASSERT_TRUE(kIconsRegistered);
    const auto* calibration = DialogWithTemplate(9019);
    ASSERT_NE(calibration, nullptr);
    const QtSteps check = [&](HWND dialog, DialogWindow& window) {
        const int browse = pendrake::automation::calibration::kIdRawBrowse;
        auto* button = WidgetOf<QPushButton>(window, browse);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->size(), QSize(25, 22)) << "the cases' sizes are for this button";
        const QRect room = RoomInsideFocus(button->size());
        for (const IconCase& c : kIconCases) {
            SCOPED_TRACE(c.name);
            HICON icon = ::LoadIcon(AfxGetStaticModuleHandle(), MAKEINTRESOURCE(c.id));
            ASSERT_NE(icon, nullptr);
            ::SendDlgItemMessage(dialog, browse, BM_SETIMAGE, IMAGE_ICON,
                                 reinterpret_cast<LPARAM>(icon));
            const QImage image = PaintedWithFocus(button);
            EXPECT_EQ(DottedSides(image, button->palette().color(QPalette::ButtonText)), 4);
            const Footprint drawn = FootprintOf(
                image, [](const QColor& colour) { return colour.rgb() == qRgb(0, 160, 0); });
            EXPECT_EQ(drawn.box.size(), c.drawn);
            EXPECT_EQ(drawn.pixels, c.drawn.width() * c.drawn.height()) << "not whole";
            EXPECT_TRUE(room.contains(drawn.box));
            // Centred in the button: the margins each side differ by a pixel at most.
            const int leftMargin = drawn.box.left();
            const int rightMargin = image.width() - 1 - drawn.box.right();
            const int topMargin = drawn.box.top();
            const int bottomMargin = image.height() - 1 - drawn.box.bottom();
            EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << leftMargin << " " << rightMargin;
            EXPECT_LE(std::abs(topMargin - bottomMargin), 1) << topMargin << " " << bottomMargin;
            ::SendDlgItemMessage(dialog, browse, BM_SETIMAGE, IMAGE_ICON, 0);
            ::DestroyIcon(icon);
        }
    };
    RunHostInQtView([&] { calibration->open(); }, {check});
}

// Without the focus an icon button shows no dotted line on any side.
TEST_F(IconButtonQtTest, AnIconButtonWithoutTheFocusShowsNoFocusRectangle) {
    const auto* calibration = DialogWithTemplate(9019);
    ASSERT_NE(calibration, nullptr);
    RunHostInQtView(
        [&] { calibration->open(); }, {[&](HWND, DialogWindow& window) {
            auto* raw =
                WidgetOf<QPushButton>(window, pendrake::automation::calibration::kIdRawBrowse);
            ASSERT_NE(raw, nullptr);
            WidgetOf<QPushButton>(window, IDOK)->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage image = raw->grab().toImage();
            EXPECT_EQ(DottedSides(image, raw->palette().color(QPalette::ButtonText)), 0);
        }});
}

} // namespace
} // namespace pendrake::test
