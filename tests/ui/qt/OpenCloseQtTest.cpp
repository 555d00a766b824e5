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
        m_view.SetShownHandler([throughTheWidget](HWND dialog, DialogWindow& window) {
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

    CPendrakeResource scope;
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

} // namespace
} // namespace pendrake::test
