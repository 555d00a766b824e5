// "Create Calibration Dataset" as the host drives it: a document in, ShowDialog, the document
// back after OK only, with the four flags set; the data browser and the two file dialogs
// starting where the host expects.

#include "AutomationTest.h"

#include "automation/AutomationIds.h"
#include "platform/module/AfxModule.h"
#include "platform/window/WinUser.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using pendrake::headless::Script;
using namespace pendrake::automation::calibration;

// Base of the tests below. Google Test builds a new fixture for each test, so each one starts with
// a fresh document and with shown false.
class CalibrationDialog : public AutomationTest {
protected:
    CalibrationDialog() : document(NewCalibrationDocument()) {}

    // ShowDialog under the dialog's steps.
    Record Show(DialogScript steps, std::function<void(HWND)> inside = {}) {
        // The lambda may capture by reference because Run calls it before returning. shown takes
        // ShowDialog's answer, which the tests expect to be true after OK and false after the
        // other ways out.
        return Run(
            Script().Dialog(std::move(steps)),
            [&] { shown = CCalibrationInterfaceDialog::ShowDialog(*document, nullptr); },
            std::move(inside));
    }

    // A document as a peer program might hand it over.
    void FillDocument() {
        // Sets the five paths and two flags, but none of the create and import flags, so that a
        // test can tell whether the dialog raised them.
        document->SetProject("C:\\Projects\\Demo");
        document->SetMethod("C:\\Projects\\Demo\\Methdb\\Cal.pcm");
        document->SetRaw("C:\\Projects\\Demo\\Data\\Run01.raw");
        document->SetReference("C:\\Projects\\Demo\\Ref\\Std.ref");
        document->SetDataset("C:\\Projects\\Demo\\Datasets\\cal.ds");
        document->SetSaveDataset(true);
        document->SetShowWindow(true);
    }

    std::unique_ptr<CCalibrationXMLInterface> document;
    bool shown = false;
};

// One way to leave the dialog without OK. The steps are a plain function pointer, to which a
// lambda without captures converts, so each test builds its own script instead of sharing one.
struct WayOut {
    const char* name;
    DialogScript (*steps)();
};

class CalibrationDialogWayOut : public CalibrationDialog,
                                public ::testing::WithParamInterface<WayOut> {};

// A browse is answered first, so the dialog holds a path that differs from the document's when it
// is left. That choice, Run02.raw, must not reach the document, which still names Run01.raw.
TEST_P(CalibrationDialogWayOut, LeavesTheDocumentAsItWasEvenAfterABrowse) {
    FillDocument();
    MakeFile("Projects/Demo/Data/Run02.raw");
    const std::string before = Fields(*document);
    // Made for its folder: MakeFile creates Jobs on the test's drive C:, where Save then writes
    // cal.xml.
    MakeFile("Jobs/keep");
    ASSERT_TRUE(document->Save("C:\\Jobs\\cal.xml"));
    const std::string fileBefore = ReadTextFile(prefix.OnDriveC("Jobs/cal.xml"));

    DialogScript steps = GetParam().steps();
    DialogScript script(kTemplate);
    script.Click(kIdRawBrowse).AnswerBrowse("C:\\Projects\\Demo\\Data\\Run02.raw");
    // The way out is appended after the browse, so one script for the template plays both in this
    // order.
    for (const auto& step : steps.Steps())
        script.Add(step);
    const Record record = Show(script);

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty error list.
    EXPECT_FALSE(record.HasErrors()) << record.Errors().front();
    EXPECT_FALSE(shown);
    EXPECT_EQ(Fields(*document), before);
    // Saving to the same path again and comparing the text also covers what goes into the file but
    // is not among the getters Fields reads.
    ASSERT_TRUE(document->Save("C:\\Jobs\\cal.xml"));
    EXPECT_EQ(ReadTextFile(prefix.OnDriveC("Jobs/cal.xml")), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, CalibrationDialogWayOut,
    ::testing::Values(WayOut{"CancelButton", [] { return DialogScript().Click(IDCANCEL); }},
                      WayOut{"Escape", [] { return DialogScript().Escape(); }},
                      WayOut{"CloseBox", [] { return DialogScript().CloseBox(); }}),
    CaseName());

TEST_F(CalibrationDialog, OkWithoutBrowsingSetsTheFourFlagsAndKeepsThePaths) {
    FillDocument();
    const Record record = Show(DialogScript(kTemplate).Click(IDOK));
    EXPECT_FALSE(record.HasErrors());
    EXPECT_TRUE(shown);
    // The paths come back as they went in; the project, the dataset and the other flags are
    // not touched.
    auto expected = NewCalibrationDocument();
    // Expected values are built on a fresh document rather than copied from the one under test, so
    // a change the dialog makes by mistake cannot slip into both sides.
    expected->SetProject("C:\\Projects\\Demo");
    expected->SetMethod("C:\\Projects\\Demo\\Methdb\\Cal.pcm");
    expected->SetRaw("C:\\Projects\\Demo\\Data\\Run01.raw");
    expected->SetReference("C:\\Projects\\Demo\\Ref\\Std.ref");
    expected->SetDataset("C:\\Projects\\Demo\\Datasets\\cal.ds");
    expected->SetSaveDataset(true);
    expected->SetShowWindow(true);
    // These four are the only differences from what FillDocument set. Since all fields are
    // compared, a change to OpenDataset or CloseOnCompletion would fail the test as well.
    expected->SetCreateDataset(true);
    expected->SetImportMethod(true);
    expected->SetImportReference(true);
    expected->SetImportRaw(true);
    EXPECT_EQ(Fields(*document), Fields(*expected));
}

// Enter has to act as OK here. The flags do not depend on the paths: with every path empty the
// dialog still accepts and raises all four.
TEST_F(CalibrationDialog, OkOnAnEmptyDocumentStillSetsTheFlags) {
    const Record record = Show(DialogScript(kTemplate).Enter());
    EXPECT_FALSE(record.HasErrors());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(document->GetCreateDataset());
    EXPECT_TRUE(document->GetImportMethod());
    EXPECT_TRUE(document->GetImportReference());
    EXPECT_TRUE(document->GetImportRaw());
    EXPECT_FALSE(document->GetOpenDataset());
    EXPECT_FALSE(document->GetSaveDataset());
    EXPECT_STREQ(document->GetRaw(), "");
}

TEST_F(CalibrationDialog, TheTemplateWithItsHiddenControlsAndTheBannerAbove) {
    FillDocument();
    const Record record = Show(DialogScript(kTemplate).Escape());
    ASSERT_EQ(record.Dialogs().size(), 1u);
    const auto& dialog = *record.Dialogs()[0];
    EXPECT_EQ(dialog.caption, "Create Calibration Dataset");
    struct Expected {
        int id;
        const char* className;
        const char* text;
        bool visible;
    };
    const Expected expected[] = {
        {kIdRaw, "Edit", "C:\\Projects\\Demo\\Data\\Run01.raw", true},
        {kIdRawBrowse, "Button", "...", true},
        {IDC_STATIC, "Button", "PSD Orvi Data File", true},
        {kIdReference, "Edit", "C:\\Projects\\Demo\\Ref\\Std.ref", true},
        {kIdReferenceBrowse, "Button", "...", true},
        {IDC_STATIC, "Static", "Samples", false},
        {kIdSamples, "Edit", "", false},
        {IDC_STATIC, "Button", "Calibration Method", true},
        {kIdMethod, "Edit", "C:\\Projects\\Demo\\Methdb\\Cal.pcm", true},
        {kIdMethodBrowse, "Button", "...", true},
        {IDC_STATIC, "Button", "Reference File", true},
        {IDOK, "Button", "OK", true},
        {IDCANCEL, "Button", "Cancel", true},
    };
    ASSERT_EQ(dialog.opened.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& control = dialog.opened[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(control.id, static_cast<int>(static_cast<SHORT>(expected[i].id)));
        EXPECT_EQ(control.className, expected[i].className);
        EXPECT_EQ(control.text, expected[i].text);
        EXPECT_EQ(control.visible, expected[i].visible);
    }
    for (const int id : {kIdRaw, kIdReference, kIdMethod})
        EXPECT_NE(ControlOf(dialog.opened, id).style & ES_READONLY, 0u) << id;
    EXPECT_EQ(ControlOf(dialog.opened, kIdSamples).style & ES_READONLY, 0u);
    // 14, 25 dialog units at 6 x 13 pixels, moved 42 pixels down below the banner.
    const auto& raw = ControlOf(dialog.opened, kIdRaw);
    EXPECT_EQ(raw.left, 21);
    EXPECT_EQ(raw.top, 41 + 42);
    EXPECT_EQ(raw.right - raw.left, 345);
    EXPECT_EQ(ControlOf(dialog.opened, IDOK).top, 210 + 42);
}

TEST_F(CalibrationDialog, TheThreeBrowseButtonsShowTheLibrarysIcon) {
    std::vector<HANDLE> images;
    // The buttons are queried from the hook because their windows exist only while the dialog is
    // open; after Show there would be nothing to send the message to.
    const Record record = Show(DialogScript(kTemplate).Escape(), [&](HWND dialog) {
        for (const int id : {kIdRawBrowse, kIdReferenceBrowse, kIdMethodBrowse}) {
            // BS_ICON makes a button draw an icon instead of its text, and BM_GETIMAGE returns the
            // icon that was set on it. Both are needed for the icon to appear.
            EXPECT_NE(::GetWindowLong(::GetDlgItem(dialog, id), GWL_STYLE) & BS_ICON, 0) << id;
            images.push_back(reinterpret_cast<HANDLE>(
                ::SendDlgItemMessage(dialog, id, BM_GETIMAGE, IMAGE_ICON, 0)));
        }
    });
    EXPECT_FALSE(record.HasErrors());
    // Also proves that the hook ran: without it the list would be empty and the loop below would
    // pass without checking anything.
    ASSERT_EQ(images.size(), 3u);
    for (HANDLE image : images)
        EXPECT_NE(image, nullptr);
}

TEST_F(CalibrationDialog, TheLibrarysModuleStateIsCurrentInsideAndRestoredAfter) {
    AFX_MODULE_STATE* const before = AfxGetModuleState();
    AFX_MODULE_STATE* inside = nullptr;
    CWinApp* app = nullptr;
    // The hook samples the state from inside the modal loop, between ShowDialog's entry and its
    // return.
    Show(DialogScript(kTemplate).Escape(), [&](HWND) {
        inside = AfxGetModuleState();
        app = AfxGetApp();
    });
    EXPECT_NE(inside, before);
    // AfxGetApp answers from the current module state, so inside the dialog it must not give the
    // test program's own application object.
    EXPECT_NE(app, &TestApplication());
    EXPECT_EQ(AfxGetModuleState(), before);
}

// Leaving by an exception must restore the state just as a normal return does, otherwise the
// caller would go on under the library's state.
TEST_F(CalibrationDialog, TheModuleStateIsRestoredWhenTheRunEndsInAnException) {
    AFX_MODULE_STATE* const before = AfxGetModuleState();
    // The hook runs before the scripted steps, so the exception leaves the modal loop before
    // Escape is played.
    HookedView view(Script().Dialog(DialogScript(kTemplate).Escape()),
                    [](HWND) { throw std::runtime_error("the view failed"); });
    // The view is installed by hand instead of through Run, so that EXPECT_THROW catches the
    // exception right at the call and the line that restores the previous view is still reached.
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    EXPECT_THROW(CCalibrationInterfaceDialog::ShowDialog(*document, nullptr), std::runtime_error);
    pendrake::window::SetDialogView(previous);
    EXPECT_EQ(AfxGetModuleState(), before);
    EXPECT_FALSE(document->GetCreateDataset());
}

TEST_F(CalibrationDialog, WithoutAViewTheDialogCannotOpenAndTheDocumentStays) {
    // With no view set there is nothing to run the modal loop. ShowDialog has to report this as
    // false, the same answer as after Cancel, and raise no flag.
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(nullptr);
    EXPECT_FALSE(CCalibrationInterfaceDialog::ShowDialog(*document, nullptr));
    pendrake::window::SetDialogView(previous);
    EXPECT_FALSE(document->GetCreateDataset());
}

// Where each browse starts, by what the document holds.
struct StartCase {
    // Becomes the test's name through CaseName, so it may hold only letters and digits and must be
    // unique within the suite.
    const char* name;
    const char* project;
    const char* field; // the browsed path's own value
    const char* expected;
};

class CalibrationDataBrowserStart : public CalibrationDialog,
                                    public ::testing::WithParamInterface<StartCase> {};

TEST_P(CalibrationDataBrowserStart, StartsFromTheFieldElseTheProjectsDataFolder) {
    // The field's own value wins, even on another drive. Only an empty field falls back to the
    // project plus \Data\, so with an empty project as well the start path is just \Data\.
    document->SetProject(GetParam().project);
    document->SetRaw(GetParam().field);
    // The browse is cancelled and the dialog left by Escape, because only the request matters
    // here, not a choice.
    const Record record = Show(DialogScript(kTemplate).Click(kIdRawBrowse).CancelBrowse().Escape());
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.DataBrowsers().size(), 1u);
    const auto& browser = *record.DataBrowsers()[0];
    EXPECT_EQ(browser.title, "Spectrum Data Browser");
    EXPECT_EQ(browser.startPath, GetParam().expected);
    // The browser belongs to the dialog's own window.
    ASSERT_EQ(browseOwners.size(), 1u);
    EXPECT_EQ(browseOwners[0], firstDialog);
    // Both handles start from null, so the equality above would also hold for a browser without an
    // owner; this check rules that out.
    EXPECT_NE(firstDialog, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Defaults, CalibrationDataBrowserStart,
                         ::testing::Values(StartCase{"EmptyField", "C:\\Projects\\Demo", "",
                                                     "C:\\Projects\\Demo\\Data\\"},
                                           StartCase{"NothingAtAll", "", "", "\\Data\\"},
                                           StartCase{"OwnPath", "C:\\Projects\\Demo",
                                                     "D:\\Old\\run7.raw", "D:\\Old\\run7.raw"}),
                         CaseName());

// One row for the method or the reference browse: what the document holds, and the name, filter
// and extension the file dialog must open with.
struct FileBrowseCase {
    const char* name;
    int button;
    const char* project;
    const char* field;
    const char* initialName;
    const char* filter;
    const char* extension;
};

class CalibrationFileBrowse : public CalibrationDialog,
                              public ::testing::WithParamInterface<FileBrowseCase> {};

TEST_P(CalibrationFileBrowse, OpensTheStandardDialogWithTheDefaults) {
    const FileBrowseCase& c = GetParam();
    document->SetProject(c.project);
    // The button also decides which path of the document the case fills, so that the field and the
    // browse under test belong together.
    if (c.button == kIdMethodBrowse)
        document->SetMethod(c.field);
    else
        document->SetReference(c.field);
    const Record record = Show(DialogScript(kTemplate).Click(c.button).CancelFile().Escape());
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.FileDialogs().size(), 1u);
    const auto& file = *record.FileDialogs()[0];
    EXPECT_EQ(file.initialName, c.initialName);
    EXPECT_EQ(file.title, "Open");
    // Compared for equality rather than by bit, so any additional flag fails the test too.
    EXPECT_EQ(file.flags, static_cast<unsigned>(OFN_HIDEREADONLY));
    ASSERT_EQ(file.filters.size(), 1u);
    EXPECT_EQ(file.filters[0], c.filter);
    EXPECT_EQ(file.defaultExtension, c.extension);
}

// The default names carry no extension. The method's is built from the project, as in
// C:\Projects\Demo\Methdb\Default, while the reference's is one fixed path that ignores the
// project.
INSTANTIATE_TEST_SUITE_P(
    Defaults, CalibrationFileBrowse,
    ::testing::Values(FileBrowseCase{"MethodFromProject", kIdMethodBrowse, "C:\\Projects\\Demo", "",
                                     "C:\\Projects\\Demo\\Methdb\\Default",
                                     "Calibration Method (*.pcm)|*.pcm", "pcm"},
                      FileBrowseCase{"MethodOwnPath", kIdMethodBrowse, "C:\\Projects\\Demo",
                                     "D:\\m\\a.pcm", "D:\\m\\a.pcm",
                                     "Calibration Method (*.pcm)|*.pcm", "pcm"},
                      FileBrowseCase{"ReferenceFixedWhateverTheProject", kIdReferenceBrowse,
                                     "C:\\Projects\\Demo", "", "C:\\Corvanta\\Ref\\PSDORVI_ACTH",
                                     "Reference File (*.ref)|*.ref", "ref"},
                      FileBrowseCase{"ReferenceOwnPath", kIdReferenceBrowse, "", "C:\\R\\x.ref",
                                     "C:\\R\\x.ref", "Reference File (*.ref)|*.ref", "ref"}),
    CaseName());

// Goes through all three browses in one run, so a choice that ended up in another button's field
// would show in the checks below.
TEST_F(CalibrationDialog, ChoicesReachTheDocumentAfterOk) {
    document->SetProject("C:\\Projects\\Demo");
    // These two files sit at the default names and so create the folders in which the file dialogs
    // start. The chosen files are not made by this test, and the choices are still expected to be
    // accepted.
    MakeFile("Projects/Demo/Methdb/Default");
    MakeFile("Corvanta/Ref/PSDORVI_ACTH");
    const Record record = Show(DialogScript(kTemplate)
                                   .Click(kIdRawBrowse)
                                   .AnswerBrowse("C:\\Projects\\Demo\\Data\\Run09.raw")
                                   .Click(kIdMethodBrowse)
                                   .AnswerFile("Cal") // typed without extension
                                   .Click(kIdReferenceBrowse)
                                   .AnswerFile("C:\\Corvanta\\Ref\\Std.ref")
                                   .Click(IDOK));
    EXPECT_FALSE(record.HasErrors()) << record.Errors().front();
    EXPECT_TRUE(shown);
    // Only the project was set at the start, so these three paths can come only from the browses.
    EXPECT_STREQ(document->GetRaw(), "C:\\Projects\\Demo\\Data\\Run09.raw");
    // The extension the filter names, not the pattern: "Cal.pcm", never "Cal.*.pcm".
    EXPECT_STREQ(document->GetMethod(), "C:\\Projects\\Demo\\Methdb\\Cal.pcm");
    EXPECT_STREQ(document->GetReference(), "C:\\Corvanta\\Ref\\Std.ref");
    // The edits showed each choice at once.
    const auto& closed = record.Dialogs()[0]->closed;
    // The edits are read as they were when the dialog closed, to show that each browse refreshed
    // the control and not just the stored value.
    EXPECT_EQ(ControlOf(closed, kIdRaw).text, "C:\\Projects\\Demo\\Data\\Run09.raw");
    EXPECT_EQ(ControlOf(closed, kIdMethod).text, "C:\\Projects\\Demo\\Methdb\\Cal.pcm");
}

// Unlike the tests that leave by Cancel, this one ends with OK, so the dialog's values are written
// back. The old paths survive only if a cancelled browse leaves the dialog's own copies alone.
TEST_F(CalibrationDialog, ACancelledBrowseChangesNothing) {
    FillDocument();
    const Record record = Show(DialogScript(kTemplate)
                                   .Click(kIdRawBrowse)
                                   .CancelBrowse()
                                   .Click(kIdMethodBrowse)
                                   .CancelFile()
                                   .Click(IDOK));
    EXPECT_FALSE(record.HasErrors());
    EXPECT_STREQ(document->GetRaw(), "C:\\Projects\\Demo\\Data\\Run01.raw");
    EXPECT_STREQ(document->GetMethod(), "C:\\Projects\\Demo\\Methdb\\Cal.pcm");
}

TEST_F(CalibrationDialog, ThePathEditsCannotBeTyped) {
    // The script types into a read-only edit, which the scripted user has to report as an error.
    // This is the one test here that expects errors in the record.
    const Record record = Show(DialogScript(kTemplate).Type(kIdRaw, "C:\\typed.raw"));
    EXPECT_TRUE(record.HasErrors());
    // OK is never pressed, so the dialog must not report acceptance, and the typed path must not
    // be in the document.
    EXPECT_FALSE(shown);
    EXPECT_STREQ(document->GetRaw(), "");
}

} // namespace
} // namespace pendrake::test
