// The automation interface dialogs and the host's project picker as a person sees them in Qt:
// browse buttons showing the library's icon, and a picker that answers a project's folder or
// any folder chosen.

#include "QtTestSupport.h"

#include "automation/AutomationIds.h"
#include "automation/PSDInterfaceDialog.h"
#include "module/PendrakeResource.h"
#include "tests/support/TempPrefix.h"
#include "ui/qt/DialogLook.h"
#include "ui/qt/QtProjectPicker.h"
#include "ui/qt/QtView.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

// The PSD dialog's protected constructor, as ShowDialog reaches it.
class PsdDialogForQt : public CPSDInterfaceDialog {};

namespace pendrake::test {
namespace {

using namespace pendrake::automation::psd;

// An ASSERT_ inside the lambda returns from the lambda alone, so a missing button skips the
// remaining checks on the window while RunInQtView still returns to the test in the usual way.
TEST(AutomationQtTest, ThePsdDialogsBrowseButtonsShowTheIconInPlaceOfTheirText) {
    OffscreenApplication();
    CPendrakeResource scope; // the library's module state, as ShowDialog makes it current
    PsdDialogForQt dialog;
    RunInQtView(dialog, [&](HWND, pendrake::qt::DialogWindow& window) {
        EXPECT_TRUE(WidgetsShowModel(window));
        for (const int id : {kIdRawBrowse, kIdTextBrowse, kIdRawFragmentBrowse,
                             kIdCalibrationBrowse, kIdMethodBrowse}) {
            auto* button = WidgetOf<QPushButton>(window, id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->icon().isNull()) << id;
            EXPECT_TRUE(button->text().isEmpty()) << id;
        }
        // The hidden project group has widgets too, hidden as the model has them.
        auto* project = WidgetOf<QPushButton>(window, kIdProjectBrowse);
        ASSERT_NE(project, nullptr);
        EXPECT_FALSE(project->isVisible());
    });
}

// The current folder is the second project's path, so a picker opened on this request starts on
// row 1, "Plate 9". Both picker tests build on this request; the folder test empties the current
// one first.
pendrake::window::ProjectPickerRequest PickerRequest() {
    pendrake::window::ProjectPickerRequest request;
    request.title = "Select Project";
    request.projectsFolder = "C:\\Corvanta\\Projects";
    request.current = "C:\\Corvanta\\Projects\\Plate 9";
    request.projects = {{"Plate 7", "C:\\Corvanta\\Projects\\Plate 7"},
                        {"Plate 9", "C:\\Corvanta\\Projects\\Plate 9"}};
    return request;
}

TEST(AutomationQtTest, ThePickerListsTheProjectsWithTheCurrentOneSelected) {
    OffscreenApplication();
    const auto request = PickerRequest();
    pendrake::qt::ProjectPickerDialog picker(request, nullptr);
    EXPECT_EQ(picker.windowTitle(), "Select Project");
    // The dialogs' palette: the button face behind it, as every dialog of the library.
    EXPECT_EQ(picker.palette().color(QPalette::Window),
              pendrake::qt::DialogPalette().color(QPalette::Window));
    EXPECT_EQ(picker.palette().color(QPalette::Button),
              pendrake::qt::DialogPalette().color(QPalette::Button));
    ASSERT_EQ(picker.ProjectList()->count(), 2);
    EXPECT_EQ(picker.ProjectList()->item(0)->text(), "Plate 7");
    EXPECT_EQ(picker.ProjectList()->currentRow(), 1);
    EXPECT_TRUE(picker.OpenButton()->isEnabled());
    ClickListItem(picker.ProjectList(), 0);
    ClickWidget(picker.OpenButton());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    ASSERT_TRUE(picker.Chosen().has_value());
    EXPECT_STREQ(*picker.Chosen(), "C:\\Corvanta\\Projects\\Plate 7");
}

// Installs a Qt view as the program's dialog view for one test. RequestProjectPick takes no view
// as an argument, so the view has to be in place before it is called.
class ProjectPickerQtTest : public PrefixTest {
protected:
    void SetUp() override {
        OffscreenApplication();
        std::filesystem::create_directories(prefix.OnDriveC("Lab/Elsewhere"));
        m_previous = pendrake::window::SetDialogView(&view);
    }
    // The earlier view goes back while the member view still exists; otherwise the global pointer
    // would outlive the object it points to.
    void TearDown() override { pendrake::window::SetDialogView(m_previous); }
    pendrake::qt::QtView view;
    pendrake::window::DialogView* m_previous = nullptr;
};

TEST_F(ProjectPickerQtTest, AnyFolderCanBeChosenAndCancelPicksNothing) {
    auto request = PickerRequest();
    request.current.Empty();
    WhenQtBoxAppears([&](QWidget* shown) {
        auto* picker = dynamic_cast<pendrake::qt::ProjectPickerDialog*>(shown);
        ASSERT_NE(picker, nullptr);
        // The picker stays visible behind the folder dialog, so look for that dialog alone.
        auto* poll = new QTimer(picker);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<QFileDialog*>(top);
                if (dialog == nullptr || !dialog->isVisible())
                    continue;
                poll->stop();
                // Entering the folder is what a person does; a selection made before the
                // dialog's file list has loaded would be dropped, leaving the start folder.
                dialog->setDirectory(
                    QString::fromStdString(prefix.OnDriveC("Lab/Elsewhere").string()));
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
        });
        poll->start(10);
        ClickWidget(picker->OtherFolderButton());
    });
    const auto chosen = pendrake::window::RequestProjectPick(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_STREQ(*chosen, "C:\\Lab\\Elsewhere");

    WhenQtBoxAppears([](QWidget* shown) { static_cast<QDialog*>(shown)->reject(); });
    EXPECT_FALSE(pendrake::window::RequestProjectPick(request).has_value());
}

} // namespace
} // namespace pendrake::test
