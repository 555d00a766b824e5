// The dataset dialogs under the Qt view: every variant opens with widgets that show the model;
// in the quantify dialog a tick on Calibrate Standards disables the curve's widgets, and a
// From Sample that is no integer brings up the framework's message in a Qt message box while
// the dialog stays open.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtText.h"

#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "datasets/DatasetIds.h"
#include "host/standins/SecuritySettings.h"
#include "module/PendrakeResource.h"
#include "platform/window/MessageBox.h"
#include "platform/window/DialogView.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using namespace pendrake::datasets;
using pendrake::qt::DialogWindow;

// gtest builds a new fixture for each test, so every test starts from the same security setting
// and the same record. The scope member keeps the library's module state current from before the
// constructor's body until the test is over.
class DatasetQtTest : public PrefixTest {
protected:
    DatasetQtTest() {
        pendrake::security::SetSecurityFile({});
        record.m_nFromSample = 1;
        record.m_nToSample = 24;
        record.m_strCalFile = "C:\\Q\\Curves\\Assay.cdb";
    }
    CPendrakeResource scope;
    CQuantifySamples record;
};

TEST_F(DatasetQtTest, EveryDatasetDialogOpensInQtWindows) {
    // The constructor arguments choose the variant: none gives the plain quantify dialog, 1 as the
    // first gives the Brantel one, and 1 as the third gives the Morvane one. The titles in the
    // table below tell them apart.
    CCreateDatasetDlg plain;
    CCreateDatasetDlg brantel(1);
    CCreateDatasetDlg morvane(0, nullptr, 1);
    CCreateCalibDatasetDlg calibration;
    CCreateKestruneDatasetDialog kestrune;
    calibration.m_strProject = kestrune.m_strProject = "C:\\Projects\\Lipids";
    kestrune.m_strMethod = "C:\\Projects\\Lipids\\MethDB\\Lipid Profile.kem";
    const std::pair<CDialog*, const char*> dialogs[] = {
        {&plain, "Quantify Samples"},
        {&brantel, "Create Brantel Dataset"},
        {&morvane, "Create Morvane Dataset"},
        {&calibration, "Create Kestrune Calibration Dataset"},
        {&kestrune, "Create Kestrune Dataset"},
    };
    for (const auto& entry : dialogs) {
        const char* const title = entry.second;
        SCOPED_TRACE(title);
        // Set inside the callback and checked after the run, because the checks in a callback that
        // was never called would be skipped without a failure.
        bool shown = false;
        const INT_PTR result = RunInQtView(*entry.first, [&](HWND, DialogWindow& window) {
            shown = true;
            EXPECT_TRUE(WidgetsShowModel(window));
            EXPECT_EQ(window.windowTitle(), title);
            // Each dialog has to be ended here, or RunInQtView would not return and the loop would
            // not reach the next one.
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(result, IDCANCEL);
    }
    // Opening the dialog and cancelling it must leave the caller's method path as it was.
    EXPECT_EQ(kestrune.m_strMethod, "C:\\Projects\\Lipids\\MethDB\\Lipid Profile.kem");
}

TEST_F(DatasetQtTest, CalibrateStandardsDisablesTheCurveWidgets) {
    CCreateDatasetDlg dialog(0, nullptr, 1);
    // The record is handed over before the dialog opens, so the curve label already shows its
    // calibration file when the callback looks at it.
    dialog.SetParameters(record);
    const INT_PTR result = RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        ASSERT_TRUE(WidgetsShowModel(window));
        EXPECT_EQ(window.windowTitle(), "Create Morvane Dataset");
        auto* calibrate = WidgetOf<QCheckBox>(window, kIdCalibrate);
        auto* curve = WidgetOf<QLabel>(window, kIdCalName);
        auto* browse = WidgetOf<QPushButton>(window, kIdCurveBrowse);
        ASSERT_NE(calibrate, nullptr);
        ASSERT_NE(curve, nullptr);
        ASSERT_NE(browse, nullptr);
        // The label shows the curve's name without folder or extension: "C:\Q\Curves\Assay.cdb"
        // reads as "Assay".
        EXPECT_EQ(curve->text(), "Assay");
        EXPECT_TRUE(curve->isEnabled());
        EXPECT_TRUE(browse->isEnabled());

        ClickWidget(calibrate);
        EXPECT_TRUE(calibrate->isChecked());
        // The model's button is checked as well as the widgets, so a widget greyed without its
        // model does not pass.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, kIdCurveBrowse)));
        EXPECT_FALSE(curve->isEnabled());
        EXPECT_FALSE(browse->isEnabled());
        EXPECT_TRUE(WidgetsShowModel(window));

        ClickWidget(calibrate);
        EXPECT_TRUE(curve->isEnabled());
        EXPECT_TRUE(browse->isEnabled());
        // The third click: ticked, unticked, ticked again. OK therefore closes the dialog with the
        // box ticked, and m_bCalibrate must be 1 afterwards.
        ClickWidget(calibrate);
        ClickWidget(WidgetOf<QPushButton>(window, IDOK));
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_bCalibrate, 1);
}

TEST_F(DatasetQtTest, AFromSampleThatIsNoIntegerGetsTheFrameworksMessage) {
    CCreateDatasetDlg dialog;
    dialog.SetParameters(record);
    bool boxSeen = false;
    const INT_PTR result = RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* from = WidgetOf<QLineEdit>(window, kIdFromSample);
        ASSERT_NE(from, nullptr);
        ReplaceText(from, "twelve");
        // Queued before OK is clicked, because the message box is modal: the click returns only
        // after the box has been answered. For the same reason boxSeen can be checked straight
        // after the click.
        WhenQtBoxAppears([&](QWidget* shown) {
            auto* box = dynamic_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            boxSeen = true;
            EXPECT_EQ(box->text(), "Please enter an integer.");
            EXPECT_EQ(box->windowTitle(),
                      pendrake::qt::ToQString(pendrake::window::ApplicationCaption()));
            // Pressing the button closes the box and lets the waiting OK click go on.
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        ClickWidget(WidgetOf<QPushButton>(window, IDOK));
        EXPECT_TRUE(boxSeen);
        EXPECT_FALSE(pendrake::window::IsModalEnded(hwnd));
        // After the refusal the focus is on the field at fault, so the user can correct it at
        // once.
        EXPECT_EQ(window.focusWidget(), from);
        // The refused OK left the dialog open, so it takes a separate Escape to end it, and the
        // result is IDCANCEL.
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The member still holds the 1 that SetParameters took from the record; "twelve" never
    // replaced it.
    EXPECT_EQ(dialog.m_nFromSample, 1) << "the refused text was not taken";
}

} // namespace
} // namespace pendrake::test
