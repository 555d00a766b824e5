// What a screen reader hears from the Qt view, asked through Qt's accessibility interface:
// every control of every dialog has a name, edits are named by the label before them, a
// group's controls carry its caption, and the password edit gives away nothing.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "tools/dialogs/ExportedDialogs.h"

#include "ui/qt/QtText.h"

#include "host/standins/SecuritySettings.h"
#include "module/PendrakeResource.h"
#include "platform/window/AccessibleText.h"
#include "platform/window/WindowModel.h"
#include "run/RealtimeQCDlg.h"
#include "run/RealtimeQCIds.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "run/SentrelEmailSetupIds.h"
#include "run/StartRunIds.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using namespace pendrake::run;
using pendrake::qt::DialogWindow;

// Asks Qt's accessibility layer, not the widget itself, so the answer is what a screen reader
// would get. A widget without an interface gives the marker text instead of an empty string, so it
// shows up in a failed comparison and cannot pass for a control that merely has no name.
QString Said(QWidget* widget, QAccessible::Text what) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(what) : QStringLiteral("(no interface)");
}

// Every control's widget is named, with the name the model gives it.
::testing::AssertionResult EveryControlIsNamed(const DialogWindow& window) {
    // Mismatches are collected rather than returned at the first one, so a single failure lists
    // every wrongly named control of the dialog.
    std::ostringstream out;
    // Walks the dialog's direct children in the model's window order, labels and group boxes
    // included. A dialog with no children passes.
    for (HWND child = ::GetWindow(window.Dialog(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The cast keeps the low 16 bits with their sign, so an id held as 65535 is reported as
        // -1, the usual id of a static control.
        const int id = static_cast<short>(pendrake::window::FindWindowData(child)->id);
        const QString name = Said(window.WidgetFor(child), QAccessible::Name);
        const QString model = pendrake::qt::ToQString(pendrake::window::AccessibleName(child));
        // The empty test is needed besides the comparison: if the model had no name either, the
        // two would be equal and the nameless control would pass.
        if (name.isEmpty() || name != model)
            out << "control " << id << " is called \"" << name.toStdString() << "\"; ";
    }
    if (out.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << out.str();
}

// The words expected for one control. Both strings are compared exactly, so a label's colon
// counts: "From Address:" keeps it where "Server" has none. The description is the caption of the
// surrounding group, or "" for a control in no group.
struct Expected {
    int id;
    const char* name;
    const char* description;
};

void ExpectSaid(const DialogWindow& window, std::initializer_list<Expected> cases) {
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.id);
        QWidget* widget = window.WidgetFor(::GetDlgItem(window.Dialog(), c.id));
        // A missing widget ends this helper and skips the remaining cases, but the calling test
        // goes on.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(Said(widget, QAccessible::Name), c.name);
        EXPECT_EQ(Said(widget, QAccessible::Description), c.description);
    }
}

class AccessibilityQtTest : public PrefixTest {
protected:
    // Built before the test body and destroyed after it, so the library's module state is current
    // for as long as a test's dialog exists.
    CPendrakeResource scope;
};

TEST_F(AccessibilityQtTest, TheEmailDialogsEditsAreNamedByTheirLabelsAndThePasswordStaysHidden) {
    using namespace pendrake::run::email;
    CSentrelEmailSetupDlg dialog;
    dialog.m_bAllowLogin = 1;
    RunInQtView(dialog, [&](HWND, DialogWindow& window) {
        EXPECT_TRUE(EveryControlIsNamed(window));
        ExpectSaid(window, {
                               {IDC_EMAIL_SYSTEM_NAME, "System Name", "System Configuration"},
                               {IDC_EMAIL_SERVER, "Server", "Email Configuration"},
                               {IDC_EMAIL_DOMAIN, "Domain", "Email Configuration"},
                               {IDC_EMAIL_ACCOUNT, "Account", "Email Configuration"},
                               {IDC_EMAIL_PASSWORD, "Password", "Email Configuration"},
                               {IDC_EMAIL_FROM_ADDRESS, "From Address:", "Email Addresses"},
                               {IDC_EMAIL_ADDRESSES, "Email Addresses", "Email Addresses"},
                               {IDC_EMAIL_LOGIN_REQUIRED, "Username and Password Login required?",
                                "Email Configuration"},
                               {IDOK, "OK", ""},
                           });
        auto* password = WidgetOf<QLineEdit>(window, IDC_EMAIL_PASSWORD);
        ASSERT_NE(password, nullptr);
        ReplaceText(password, "s3cret");
        // Shows that the typed password reached the model. Without this, the checks below would
        // also pass on an edit that had stayed empty.
        ASSERT_EQ(std::string(pendrake::window::FindWindowData(
                                  ::GetDlgItem(window.Dialog(), IDC_EMAIL_PASSWORD))
                                  ->text.str()),
                  "s3cret");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(password);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Value).contains("s3cret"));
        // The text interface is a second way to read an edit's characters, apart from its value,
        // so it is checked too when the widget offers one.
        if (QAccessibleTextInterface* text = accessible->textInterface()) {
            EXPECT_FALSE(text->text(0, text->characterCount()).contains("s3cret"));
        }
        // The server edit, which is no password, does say its text.
        ReplaceText(WidgetOf<QLineEdit>(window, IDC_EMAIL_SERVER), "smtp.lab.org");
        // The counterpart of the password check: the same query does return typed text from an
        // ordinary edit, so the password's absence above means something.
        EXPECT_EQ(Said(WidgetOf<QLineEdit>(window, IDC_EMAIL_SERVER), QAccessible::Value),
                  "smtp.lab.org");
    });
}

TEST_F(AccessibilityQtTest, TheQCDialogsEditsAreNamedAndALabelsNewTextRenamesItsEdit) {
    using namespace pendrake::run::qc;
    CRealtimeQCDlg dialog(1, "C:\\Corvanta\\Methods\\Batch.mth", "Plate 7", nullptr);
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        EXPECT_TRUE(EveryControlIsNamed(window));
        ExpectSaid(window, {
                               {IDC_QC_METHOD_FILE, "Morvane Method File:", ""},
                               {IDC_QC_ADDRESSES, "Email Addresses:", ""},
                               {IDC_QC_BROWSE, "Browse...", ""},
                           });
        ::SetDlgItemText(hwnd, IDC_QC_ADDRESS_LABEL, "Default Email Addresses:");
        // Only the label was changed, yet the edit's name must follow. A name stored when the
        // dialog opened would still read "Email Addresses:" and fail here.
        ExpectSaid(window, {{IDC_QC_ADDRESSES, "Default Email Addresses:", ""}});
    });
}

TEST_F(AccessibilityQtTest, TheStartRunAndUserProcessDialogsNameEveryControl) {
    CSampleExecuteDlg dialog;
    bool nested = false;
    RunInQtView(dialog, [&](HWND, DialogWindow& window) {
        EXPECT_TRUE(EveryControlIsNamed(window));
        ExpectSaid(window, {
                               {kIdFromSample, "From", "Samples"},
                               {kIdToSample, "To", "Samples"},
                               {kIdPriority, "Priority", "Scheduling"},
                               {kIdRealtimeQC, "Enabled", "Sentrel"},
                           });
        // Registered before the click below, since that click is what opens the second dialog.
        WhenDialogShows("Configure User Processes", [&](HWND, DialogWindow& processes) {
            nested = true;
            EXPECT_TRUE(EveryControlIsNamed(processes));
            ExpectSaid(processes, {
                                      {kIdPreRunName, "Name:", "Pre-Run Process"},
                                      {kIdPostRunProcess, "Process:", "Post-Run Process"},
                                  });
        });
        ClickWidget(WidgetOf<QPushButton>(window, kIdUserProcesses));
    });
    // The inner expectations run only if the second dialog appears; the flag makes its absence a
    // failure instead of a silent pass.
    EXPECT_TRUE(nested);
}

TEST_F(AccessibilityQtTest, EveryExportedDialogNamesEveryControl) {
    pendrake::security::SetSecurityFile({});
    for (const auto& exported : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(exported.name);
        bool shown = false;
        const QtSteps check = [&](HWND, DialogWindow& window) {
            shown = true;
            EXPECT_TRUE(EveryControlIsNamed(window));
        };
        // One step for each dialog in the order they appear. A dialog opened directly needs just
        // the check; one opened from a parent needs two steps, a click on the parent's button and
        // then the check, which therefore looks at the child and not the parent.
        std::vector<QtSteps> person = {check};
        if (exported.openedFromTemplate != 0) // its parent opens it, then checks it
            person = {[&](HWND, DialogWindow& window) {
                          ClickWidget(WidgetOf<QPushButton>(window, exported.openedByButton));
                      },
                      check};
        RunHostInQtView([&] { exported.open(); }, person);
        // Catches an exported dialog that never opened, for which the naming check would not have
        // run at all.
        EXPECT_TRUE(shown);
    }
}

} // namespace
} // namespace pendrake::test
