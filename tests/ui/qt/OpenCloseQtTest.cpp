// Opening and closing a dialog under the Qt view, many times, leaves no widget and no window
// behind, whichever way the dialog ends: from the model, or from a click on a button of its
// own window. (The number of all QObjects, which Qt's own caches and thread pool move for
// thousands of openings, is the benchmark's to watch.)

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtView.h"

#include "module/PendrakeResource.h"
#include "platform/window/UserInput.h"
#include "run/SampleExecuteDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace pendrake::test {
namespace {

using pendrake::qt::DialogWindow;

class OpenCloseQtTest : public PrefixTest {
protected:
    void SetUp() override {
        OffscreenApplication();
        m_previous = pendrake::window::SetDialogView(&m_view);
    }
    void TearDown() override { pendrake::window::SetDialogView(m_previous); }

    // Opens the start-run dialog and ends it once its first frame is painted: by Escape (the
    // model ends it) or by a click on the Cancel button's widget (its own window's input).
    void OpenAndClose(bool throughTheWidget) {
        m_view.SetShownHandler([this, throughTheWidget](HWND dialog, DialogWindow& window) {
            m_paletteKeys.push_back(PaletteKeysOf(window));
            if (!throughTheWidget) {
                pendrake::window::input::PressEscape(dialog);
                return;
            }
            auto* cancel =
                qobject_cast<QAbstractButton*>(window.WidgetFor(::GetDlgItem(dialog, IDCANCEL)));
            ASSERT_NE(cancel, nullptr);
            cancel->click();
        });
        CSampleExecuteDlg dialog;
        dialog.m_nFromSample = 1;
        dialog.m_nToSample = 96;
        dialog.m_strBannerText = "Plate 7";
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The cache keys of the palettes the window and its widgets show.
    static std::set<qint64> PaletteKeysOf(const QWidget& window) {
        std::set<qint64> keys{window.palette().cacheKey()};
        for (const QWidget* widget : window.findChildren<QWidget*>())
            keys.insert(widget->palette().cacheKey());
        return keys;
    }

    CPendrakeResource scope;
    std::vector<std::set<qint64>> m_paletteKeys;
    pendrake::qt::QtView m_view;
    pendrake::window::DialogView* m_previous = nullptr;
};

TEST_F(OpenCloseQtTest, ManyOpeningsLeaveNoWidgetAndNoWindowBehind) {
    OpenAndClose(false);
    const auto widgets = QApplication::allWidgets().size();
    const auto windows = QGuiApplication::allWindows().size();
    for (int i = 0; i < 100; ++i)
        OpenAndClose(i % 2 == 1);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(QGuiApplication::allWindows().size(), windows);
}

// Qt's styles keep what they draw in the pixmap cache under the palette's cache key: every
// opening shows the very palettes the first one did, or each would draw its buttons and boxes
// again and add them to the cache.
TEST_F(OpenCloseQtTest, EveryOpeningShowsTheSamePalettes) {
    for (int i = 0; i < 3; ++i)
        OpenAndClose(false);
    ASSERT_EQ(m_paletteKeys.size(), 3u);
    EXPECT_LE(m_paletteKeys[0].size(), 2u) << "the dialogs' palette and a read-only edit's";
    EXPECT_EQ(m_paletteKeys[1], m_paletteKeys[0]);
    EXPECT_EQ(m_paletteKeys[2], m_paletteKeys[0]);
}

} // namespace
} // namespace pendrake::test
