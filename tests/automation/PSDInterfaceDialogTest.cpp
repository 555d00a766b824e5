// "Create PSD Orvi Dataset" as the host drives it, and the project and sample-list group that
// the template hides, reached through the class itself.

#include "AutomationTest.h"

#include "automation/AutomationIds.h"
#include "platform/fs/FileApi.h"
#include "platform/window/WinUser.h"

#include <gtest/gtest.h>

#include <fstream>

// The dialog's protected operations, as its own handlers reach them.
class PsdDialogProbe : public CPSDInterfaceDialog {
public:
    using CPSDInterfaceDialog::GetDlgSetting;
    using CPSDInterfaceDialog::m_bSampleListOpen;
    using CPSDInterfaceDialog::m_nSampleCount;
    using CPSDInterfaceDialog::m_strCalibration;
    using CPSDInterfaceDialog::m_strMethod;
    using CPSDInterfaceDialog::m_strProject;
    using CPSDInterfaceDialog::m_strSampleList;
    using CPSDInterfaceDialog::m_strSamples;
    using CPSDInterfaceDialog::OnProjectBrowse;
    using CPSDInterfaceDialog::OnSampleListBrowse;
    using CPSDInterfaceDialog::OpenProject;
    using CPSDInterfaceDialog::SetDlgSetting;
    using CPSDInterfaceDialog::SetSampleList;
};

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using pendrake::headless::Script;
using namespace pendrake::automation::psd;

// Each test begins with the fresh document its constructor makes, changes it as needed, runs Show
// and then reads the document back. The derived fixtures share both members, so a test that never
// calls Show finds `shown` still false.
class PsdDialog : public AutomationTest {
protected:
    PsdDialog() : document(NewPsdDocument()) {}

    // Goes through the static ShowDialog with no parent, so the document is filled by the dialog's
    // own code and never by the test. Run hands back the Record, which is why ShowDialog's answer
    // is kept in `shown` instead. `inside` receives the dialog's window while it is open; leave it
    // empty when the scripted steps are enough.
    Record Show(DialogScript steps, std::function<void(HWND)> inside = {}) {
        return Run(
            Script().Dialog(std::move(steps)),
            [&] { shown = CPSDInterfaceDialog::ShowDialog(*document, nullptr); },
            std::move(inside));
    }

    // The worked example's document, with a sample list and range the host set.
    void FillDocument() {
        // Each path is different, so two fields swapped on their way through the dialog show up
        // when Fields is compared. PsdDialogOk spells out the same values again for its expected
        // document: change one and the other has to follow.
        document->SetProject("C:\\Projects\\Demo");
        document->SetRaw("C:\\Projects\\Demo\\Data\\MS01.raw");
        document->SetMSText("C:\\Projects\\Demo\\Data\\MS01.txt");
        document->SetRawFragment("C:\\Projects\\Demo\\Data\\PSD01.raw");
        document->SetMethod("C:\\Projects\\Demo\\Methdb\\Psd.ppm");
        document->SetCalibration("C:\\Projects\\Demo\\Acqudb\\Cal01.cal");
        document->SetSamplelist("C:\\Projects\\Demo\\Plate7.spl");
        document->SetSamples("1-12");
        document->SetDataset("C:\\Projects\\Demo\\psd.ds");
        document->SetCloseOnCompletion(true);
    }

    std::unique_ptr<CPSDXMLInterface> document;
    bool shown = false;
};

// `steps` is a plain function pointer, which a lambda converts to only while it captures nothing.
// The script is built when the test runs, not when the table is set up.
struct WayOut {
    const char* name;
    DialogScript (*steps)();
};

class PsdDialogWayOut : public PsdDialog, public ::testing::WithParamInterface<WayOut> {};

// Three edits come first: the text radio button, the stitch box and a new fragment path ending in
// PSD02.raw. If a handler wrote straight to the document instead of waiting for OK, the fragment
// path at least would differ from PSD01.raw afterwards.
TEST_P(PsdDialogWayOut, LeavesTheDocumentAsItWasAfterChangesInTheDialog) {
    FillDocument();
    // Taken after FillDocument and before Show, so the comparison at the end covers only what the
    // dialog did.
    const std::string before = Fields(*document);
    DialogScript script(kTemplate);
    script.Click(kIdRadioText)
        .Click(kIdStitchSpectra)
        .Click(kIdRawFragmentBrowse)
        .AnswerBrowse("C:\\Projects\\Demo\\Data\\PSD02.raw");
    // Kept in a local while the loop walks its steps. Looping over the call's result directly
    // would let the temporary script die first, should Steps() answer a reference.
    const DialogScript wayOut = GetParam().steps();
    for (const auto& step : wayOut.Steps())
        script.Add(step);
    const Record record = Show(script);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty error list.
    EXPECT_FALSE(record.HasErrors()) << record.Errors().front();
    EXPECT_FALSE(shown);
    EXPECT_EQ(Fields(*document), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, PsdDialogWayOut,
    ::testing::Values(WayOut{"CancelButton", [] { return DialogScript().Click(IDCANCEL); }},
                      WayOut{"Escape", [] { return DialogScript().Escape(); }},
                      WayOut{"CloseBox", [] { return DialogScript().CloseBox(); }}),
    CaseName());

struct FlagCase {
    const char* name;
    bool useRaw;
    bool stitch;
};

class PsdDialogOk : public PsdDialog, public ::testing::WithParamInterface<FlagCase> {};

// OK is the only step, so whatever differs from FillDocument's values at the end comes from the
// dialog itself. The flags are checked twice: as button states when the dialog opens, and as
// document fields after it closes.
TEST_P(PsdDialogOk, WithoutChangesGivesEverythingBackAndSetsTheImportFlags) {
    FillDocument();
    document->SetUseMSRawFile(GetParam().useRaw);
    document->SetStitchSpectra(GetParam().stitch ? 1 : 0);
    const Record record = Show(DialogScript(kTemplate).Click(IDOK));
    EXPECT_FALSE(record.HasErrors());
    EXPECT_TRUE(shown);
    // The controls as they stood on opening, before OK was clicked. The two radio buttons must be
    // opposites: with useRaw true the raw button reads 1 and the text button 0.
    const auto& opened = record.Dialogs()[0]->opened;
    EXPECT_EQ(ControlOf(opened, kIdRadioRaw).check, GetParam().useRaw ? 1 : 0);
    EXPECT_EQ(ControlOf(opened, kIdRadioText).check, GetParam().useRaw ? 0 : 1);
    EXPECT_EQ(ControlOf(opened, kIdStitchSpectra).check, GetParam().stitch ? 1 : 0);

    // Built up from a new document rather than copied from the one under test, so a field changed
    // by mistake cannot slip into the expected side as well.
    auto expected = NewPsdDocument();
    expected->SetProject("C:\\Projects\\Demo");
    expected->SetRaw("C:\\Projects\\Demo\\Data\\MS01.raw");
    expected->SetMSText("C:\\Projects\\Demo\\Data\\MS01.txt");
    expected->SetRawFragment("C:\\Projects\\Demo\\Data\\PSD01.raw");
    expected->SetMethod("C:\\Projects\\Demo\\Methdb\\Psd.ppm");
    expected->SetCalibration("C:\\Projects\\Demo\\Acqudb\\Cal01.cal");
    expected->SetSamplelist("C:\\Projects\\Demo\\Plate7.spl");
    expected->SetSamples("1-12");
    expected->SetDataset("C:\\Projects\\Demo\\psd.ds");
    expected->SetCloseOnCompletion(true);
    // FillDocument leaves this flag and the three import flags below alone, yet they must be true
    // after OK. An OK that only wrote back the edits and buttons would not account for them.
    expected->SetCreateDataset(true);
    expected->SetImportSamples(true);
    expected->SetImportMethod(true);
    expected->SetImportCalibration(true);
    expected->SetUseMSRawFile(GetParam().useRaw);
    expected->SetStitchSpectra(GetParam().stitch ? 1 : 0);
    EXPECT_EQ(Fields(*document), Fields(*expected));
}

INSTANTIATE_TEST_SUITE_P(Flags, PsdDialogOk,
                         ::testing::Values(FlagCase{"RawNoStitch", true, false},
                                           FlagCase{"TextStitch", false, true},
                                           FlagCase{"TextNoStitch", false, false}),
                         CaseName());

// The document starts with the raw flag false, so the click on the raw button is a real change.
// Stitching is not set beforehand: it starts from the new document's value, and a single click has
// to leave it on.
TEST_F(PsdDialog, ChoosingRawFileOrStitchIsRecordedAndBothPathsStillWritten) {
    FillDocument();
    document->SetUseMSRawFile(false);
    const Record record =
        Show(DialogScript(kTemplate).Click(kIdRadioRaw).Click(kIdStitchSpectra).Click(IDOK));
    EXPECT_FALSE(record.HasErrors());
    EXPECT_TRUE(document->GetUseMSRawFile());
    EXPECT_TRUE(document->GetStitchSpectra());
    EXPECT_STREQ(document->GetRaw(), "C:\\Projects\\Demo\\Data\\MS01.raw");
    EXPECT_STREQ(document->GetMSText(), "C:\\Projects\\Demo\\Data\\MS01.txt");
    // Recorded, not enforced: both MS edits stay usable whichever button is chosen.
    const auto& closed = record.Dialogs()[0]->closed;
    EXPECT_TRUE(ControlOf(closed, kIdRaw).enabled);
    EXPECT_TRUE(ControlOf(closed, kIdMSText).enabled);
}

TEST_F(PsdDialog, TheTemplateHidesTheProjectAndSampleListGroup) {
    FillDocument();
    // Filled while the dialog is open, because BM_GETIMAGE needs live button windows and these are
    // gone once Show returns. The checks themselves wait until after the size has been confirmed.
    std::vector<HANDLE> images;
    const Record record = Show(DialogScript(kTemplate).Escape(), [&](HWND dialog) {
        for (const int id :
             {kIdSampleListBrowse, kIdProjectBrowse, kIdMethodBrowse, kIdCalibrationBrowse,
              kIdRawBrowse, kIdTextBrowse, kIdRawFragmentBrowse})
            images.push_back(reinterpret_cast<HANDLE>(
                ::SendDlgItemMessage(dialog, id, BM_GETIMAGE, IMAGE_ICON, 0)));
    });
    // An ASSERT, since the next line indexes the first dialog and would read past the end of an
    // empty list.
    ASSERT_EQ(record.Dialogs().size(), 1u);
    const auto& dialog = *record.Dialogs()[0];
    EXPECT_EQ(dialog.caption, "Create PSD Orvi Dataset");
    ASSERT_EQ(dialog.opened.size(), 27u);
    int hidden = 0;
    for (const auto& control : dialog.opened)
        hidden += control.visible ? 0 : 1;
    // The five ids below account for five of these eight. The other three are covered by this
    // count alone, so hiding or showing another control in the template means changing the number.
    EXPECT_EQ(hidden, 8);
    for (const int id :
         {kIdProject, kIdProjectBrowse, kIdSampleList, kIdSampleListBrowse, kIdSamples})
        EXPECT_FALSE(ControlOf(dialog.opened, id).visible) << id;
    // The hidden group still carries the document's values.
    EXPECT_EQ(ControlOf(dialog.opened, kIdProject).text, "C:\\Projects\\Demo");
    EXPECT_EQ(ControlOf(dialog.opened, kIdSampleList).text, "C:\\Projects\\Demo\\Plate7.spl");
    EXPECT_EQ(ControlOf(dialog.opened, kIdSamples).text, "1-12");
    EXPECT_EQ(ControlOf(dialog.opened, kIdCalibration).text,
              "C:\\Projects\\Demo\\Acqudb\\Cal01.cal");
    // WS_GROUP on the raw button and not on the text button puts both in one group, which is what
    // makes choosing one clear the other. A WS_GROUP on the text button would split the pair.
    EXPECT_NE(ControlOf(dialog.opened, kIdRadioRaw).style & WS_GROUP, 0u);
    EXPECT_EQ(ControlOf(dialog.opened, kIdRadioText).style & WS_GROUP, 0u);
    // 16, 17 dialog units at 6 x 13 pixels, below the 42-pixel banner.
    const auto& radio = ControlOf(dialog.opened, kIdRadioRaw);
    // A horizontal unit is a quarter of the 6-pixel width: 16 * 6 / 4 = 24. A vertical unit is an
    // eighth of the 13-pixel height: 17 * 13 / 8 = 27.6, rounded to 28, and the banner pushes that
    // down to 70.
    EXPECT_EQ(radio.left, 24);
    EXPECT_EQ(radio.top, 28 + 42);
    ASSERT_EQ(images.size(), 7u);
    for (HANDLE image : images)
        EXPECT_NE(image, nullptr);
}

// The filter is one description and pattern pair joined by a bar. The default extension is held
// without its dot, and the initial name carries no extension at all.
struct BrowseCase {
    const char* name;
    int button;
    const char* initialName; // project C:\Projects\Demo, the field empty
    const char* filter;
    const char* extension;
};

class PsdFileBrowse : public PsdDialog, public ::testing::WithParamInterface<BrowseCase> {};

// Only the project is set, so the proposed name has to be put together from the project folder, a
// subfolder and a fixed name: for the method, C:\Projects\Demo, Methdb and Default.
TEST_P(PsdFileBrowse, AnEmptyFieldOpensTheDefault) {
    document->SetProject("C:\\Projects\\Demo");
    // Two ways out are needed: CancelFile answers the file dialog that the click opens, and Escape
    // then closes the dialog beneath it.
    const Record record =
        Show(DialogScript(kTemplate).Click(GetParam().button).CancelFile().Escape());
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.FileDialogs().size(), 1u);
    const auto& file = *record.FileDialogs()[0];
    EXPECT_EQ(file.initialName, GetParam().initialName);
    // Compared as a whole, so adding another flag such as OFN_FILEMUSTEXIST fails here even with
    // OFN_HIDEREADONLY still set.
    EXPECT_EQ(file.flags, static_cast<unsigned>(OFN_HIDEREADONLY));
    ASSERT_EQ(file.filters.size(), 1u);
    EXPECT_EQ(file.filters[0], GetParam().filter);
    EXPECT_EQ(file.defaultExtension, GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, PsdFileBrowse,
    ::testing::Values(BrowseCase{"Method", kIdMethodBrowse, "C:\\Projects\\Demo\\Methdb\\Default",
                                 "PSD Method (*.ppm)|*.ppm", "ppm"},
                      BrowseCase{"Calibration", kIdCalibrationBrowse,
                                 "C:\\Projects\\Demo\\Acqudb\\PSDORVI_P14R",
                                 "Calibration Files (*.cal)|*.cal", "cal"},
                      BrowseCase{"Text", kIdTextBrowse, "C:\\Projects\\Demo\\Data\\PSDORVI_P14R_MS",
                                 "Precursor Text Files (*.txt)|*.txt", "txt"}),
    CaseName());

struct DataBrowseCase {
    const char* name;
    int button;
    const char* title;
};

class PsdDataBrowse : public PsdDialog, public ::testing::WithParamInterface<DataBrowseCase> {};

// The same button is pressed twice, answered first and cancelled second. The final OK must still
// store the first answer, so a cancelled browse may not empty the field.
TEST_P(PsdDataBrowse, StartsFromTheProjectsDataFolderAndStoresTheChoice) {
    document->SetProject("C:\\Projects\\Demo");
    const Record record = Show(DialogScript(kTemplate)
                                   .Click(GetParam().button)
                                   .AnswerBrowse("C:\\Projects\\Demo\\Data\\Chosen.raw")
                                   .Click(GetParam().button)
                                   .CancelBrowse()
                                   .Click(IDOK));
    EXPECT_FALSE(record.HasErrors());
    const auto browsers = record.DataBrowsers();
    ASSERT_EQ(browsers.size(), 2u);
    EXPECT_EQ(browsers[0]->title, GetParam().title);
    EXPECT_EQ(browsers[0]->startPath, "C:\\Projects\\Demo\\Data\\");
    // The second browse starts from the first one's choice.
    EXPECT_EQ(browsers[1]->startPath, "C:\\Projects\\Demo\\Data\\Chosen.raw");
    // The table holds just the two data buttons, so whatever is not the raw button is taken to be
    // the fragment one. A third row would need its own getter here.
    const CString stored =
        GetParam().button == kIdRawBrowse ? document->GetRaw() : document->GetRawFragment();
    EXPECT_STREQ(stored, "C:\\Projects\\Demo\\Data\\Chosen.raw");
}

INSTANTIATE_TEST_SUITE_P(Titles, PsdDataBrowse,
                         ::testing::Values(DataBrowseCase{"Raw", kIdRawBrowse,
                                                          "MS Spectrum Data Browser"},
                                           DataBrowseCase{"Fragment", kIdRawFragmentBrowse,
                                                          "Fragment Spectrum Data Browser"}),
                         CaseName());

// The sample-list group, through the class.
class PsdSampleList : public PsdDialog {
protected:
    // In tests that do not call DoModal this object has no window, so they exercise the member
    // values alone. The tests that run it modally read the same members after it closes.
    PsdDialogProbe dialog;
};

struct SampleListCase {
    const char* name;
    // Zero or more writes a list with that many samples. -2 writes no file either, but passes an
    // empty path instead of the path of a missing file.
    int samples; // -1: no file there
    const char* expectedList;
    const char* expectedRange;
    int expectedOpen;
};

class PsdSampleListTable : public PsdSampleList,
                           public ::testing::WithParamInterface<SampleListCase> {};

// A list that opens but holds no samples is not a failure: its path stays, the open flag is 1 and
// the range is empty. A missing file or an empty path clears the path as well and leaves the flag
// 0. One sample gives "1", not "1-1".
TEST_P(PsdSampleListTable, OpensTheListAndDerivesTheRange) {
    const SampleListCase& c = GetParam();
    if (c.samples >= 0)
        WriteSampleList(prefix, "Lists/plate.spl", c.samples);
    // Planted so that the rows expecting an empty range prove that SetSampleList cleared the text,
    // rather than finding it empty from the start.
    dialog.m_strSamples = "stale";
    dialog.SetSampleList(c.samples == -2 ? "" : "C:\\Lists\\plate.spl");
    EXPECT_STREQ(dialog.m_strSampleList, c.expectedList);
    EXPECT_STREQ(dialog.m_strSamples, c.expectedRange);
    EXPECT_EQ(dialog.m_bSampleListOpen, c.expectedOpen);
    EXPECT_EQ(dialog.m_nSampleCount, c.samples > 0 ? c.samples : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PsdSampleListTable,
    ::testing::Values(SampleListCase{"Twelve", 12, "C:\\Lists\\plate.spl", "1-12", 1},
                      SampleListCase{"One", 1, "C:\\Lists\\plate.spl", "1", 1},
                      SampleListCase{"NoSamples", 0, "C:\\Lists\\plate.spl", "", 1},
                      SampleListCase{"Unopenable", -1, "", "", 0},
                      SampleListCase{"EmptyPath", -2, "", "", 0}),
    CaseName());

TEST_F(PsdSampleList, ABrokenListClearsWhatAnEarlierOneSet) {
    WriteSampleList(prefix, "Lists/good.spl", 5);
    // The length has to be given: 22 characters, a newline and three zero bytes make 26. Without
    // it the string would end at the first zero and the file would hold only the header line.
    MakeFile("Lists/bad.spl", std::string("Corvanta Sample List 1\n\0\0\0", 26));
    dialog.SetSampleList("C:\\Lists\\good.spl");
    // An ASSERT, because the empty values expected below would prove nothing had the good list not
    // been loaded first.
    ASSERT_STREQ(dialog.m_strSamples, "1-5");
    dialog.SetSampleList("C:\\Lists\\bad.spl");
    EXPECT_STREQ(dialog.m_strSampleList, "");
    EXPECT_STREQ(dialog.m_strSamples, "");
    EXPECT_EQ(dialog.m_bSampleListOpen, 0);
    EXPECT_EQ(dialog.m_nSampleCount, 0);
}

// When the folder holds no Project.tpj, the project becomes the current directory with a backslash
// added, and the sample list, range, method and calibration are all emptied. Each is given a value
// first, so that the clearing can be seen.
TEST_F(PsdSampleList, OpenProjectOnAFolderWithoutAProjectFileTakesTheCurrentDirectory) {
    std::filesystem::create_directories(prefix.OnDriveC("Work/Here"));
    std::filesystem::create_directories(prefix.OnDriveC("Projects/Empty"));
    // Differs from the folder put in m_strProject, so the result tells which of the two was taken.
    ASSERT_TRUE(::SetCurrentDirectory("C:\\Work\\Here"));
    WriteSampleList(prefix, "Lists/good.spl", 3);
    dialog.SetSampleList("C:\\Lists\\good.spl");
    dialog.m_strMethod = "C:\\m.ppm";
    dialog.m_strCalibration = "C:\\c.cal";
    dialog.m_strProject = "C:\\Projects\\Empty";
    // The current directory belongs to the whole process, so it is set back to the drive root
    // straight after the call, ahead of the checks, and later tests do not inherit Work\Here.
    dialog.OpenProject();
    ::SetCurrentDirectory("C:\\");
    EXPECT_STREQ(dialog.m_strProject, "C:\\Work\\Here\\");
    EXPECT_STREQ(dialog.m_strSampleList, "");
    EXPECT_STREQ(dialog.m_strSamples, "");
    EXPECT_STREQ(dialog.m_strMethod, "");
    EXPECT_STREQ(dialog.m_strCalibration, "");
    EXPECT_EQ(dialog.m_bSampleListOpen, 0);
    EXPECT_EQ(dialog.m_nSampleCount, 0);
}

// At a root the current directory already ends in a backslash, and one more is still added, so the
// field holds C: followed by two backslashes. Elsewhere the same rule gives a single one, as in
// the test above.
TEST_F(PsdSampleList, OpenProjectAtADriveRootStillAppendsOneBackslash) {
    ASSERT_TRUE(::SetCurrentDirectory("C:\\"));
    dialog.m_strProject = "C:\\Nowhere";
    dialog.OpenProject();
    EXPECT_STREQ(dialog.m_strProject, "C:\\\\");
}

// The relative SampleList entry is resolved against the project folder and then loaded, which
// gives the range 1-12 from its twelve samples. PsdMethod is already a full path and is taken as
// it stands. The file names no calibration, so that field keeps its value, unlike in a folder
// without a project file. The project path gains no backslash here.
TEST_F(PsdSampleList, OpenProjectTakesTheCurrentSampleListAndMethod) {
    WriteSampleList(prefix, "Projects/Demo/Samples/Plate 7.spl", 12);
    MakeFile("Projects/Demo/Project.tpj", "[Project]\nName=Demo\n[Current Files]\n"
                                          "SampleList=Samples\\Plate 7.spl\n"
                                          "PsdMethod=C:\\Methods\\Psd.ppm\n");
    dialog.m_strProject = "C:\\Projects\\Demo";
    dialog.m_strCalibration = "C:\\c.cal";
    dialog.OpenProject();
    EXPECT_STREQ(dialog.m_strProject, "C:\\Projects\\Demo");
    EXPECT_STREQ(dialog.m_strSampleList, "C:\\Projects\\Demo\\Samples\\Plate 7.spl");
    EXPECT_STREQ(dialog.m_strSamples, "1-12");
    EXPECT_STREQ(dialog.m_strMethod, "C:\\Methods\\Psd.ppm");
    EXPECT_STREQ(dialog.m_strCalibration, "C:\\c.cal");
}

TEST_F(PsdSampleList, AProjectWithoutCurrentFilesKeepsTheFields) {
    MakeFile("Projects/Bare/Project.tpj", "[Project]\nName=Bare\n");
    dialog.m_strProject = "C:\\Projects\\Bare";
    dialog.m_strMethod = "C:\\m.ppm";
    // No such file is written in this test. Since SetSampleList empties the path of a list it
    // cannot open, the surviving value shows that no load was attempted.
    dialog.m_strSampleList = "C:\\old.spl";
    dialog.OpenProject();
    EXPECT_STREQ(dialog.m_strProject, "C:\\Projects\\Bare");
    EXPECT_STREQ(dialog.m_strMethod, "C:\\m.ppm");
    EXPECT_STREQ(dialog.m_strSampleList, "C:\\old.spl");
}

TEST_F(PsdSampleList, TheHiddenHandlersWorkInsideTheRunningDialog) {
    // A project picked through the host's picker, then a sample list through the file dialog;
    // the hidden edits show both, and OK hands them to the document.
    WriteSampleList(prefix, "Corvanta/Projects/Demo/Samples/Plate 7.spl", 12);
    WriteSampleList(prefix, "Corvanta/Projects/Demo/Samples/Short.spl", 4);
    // These files lie under Corvanta/Projects, unlike the other tests' projects, because that is
    // the folder the picker offers, as checked below.
    MakeFile("Corvanta/Projects/Demo/Project.tpj",
             "[Project]\nName=Demo\n[Current Files]\nSampleList=Samples\\Plate 7.spl\n");
    const Record record = Run(
        Script().Dialog(DialogScript(kTemplate)
                            .AnswerProject("Demo")
                            .AnswerFile("C:\\Corvanta\\Projects\\Demo\\Samples\\Short.spl")
                            .Click(IDOK)),
        [&] { EXPECT_EQ(dialog.DoModal(), IDOK); },
        [&](HWND) {
            // Called directly, since the buttons are hidden. The project has to come first: it
            // loads Plate 7.spl, from which the file dialog then starts, and the choice of
            // Short.spl replaces the range 1-12 with 1-4. The scripted answers stand in the same
            // order.
            dialog.OnProjectBrowse();
            dialog.OnSampleListBrowse();
        });
    EXPECT_FALSE(record.HasErrors()) << record.Errors().front();
    ASSERT_EQ(record.ProjectPickers().size(), 1u);
    const auto& picker = *record.ProjectPickers()[0];
    EXPECT_EQ(picker.title, "Select Project");
    EXPECT_EQ(picker.projectsFolder, "C:\\Corvanta\\Projects");
    // An entry pairs the folder's name with its full path; the script's answer "Demo" matches the
    // name.
    ASSERT_EQ(picker.projects.size(), 1u);
    EXPECT_EQ(picker.projects[0].first, "Demo");
    EXPECT_EQ(picker.projects[0].second, "C:\\Corvanta\\Projects\\Demo");
    ASSERT_EQ(record.FileDialogs().size(), 1u);
    // The sample-list dialog started from the project's current list.
    EXPECT_EQ(record.FileDialogs()[0]->initialName,
              "C:\\Corvanta\\Projects\\Demo\\Samples\\Plate 7.spl");
    EXPECT_EQ(record.FileDialogs()[0]->filters[0], "Sample Lists (*.spl)|*.spl");
    EXPECT_STREQ(dialog.m_strProject, "C:\\Corvanta\\Projects\\Demo");
    EXPECT_STREQ(dialog.m_strSampleList, "C:\\Corvanta\\Projects\\Demo\\Samples\\Short.spl");
    EXPECT_STREQ(dialog.m_strSamples, "1-4");
    const auto& closed = record.Dialogs()[0]->closed;
    EXPECT_EQ(ControlOf(closed, kIdSamples).text, "1-4");
    // DoModal was called without ShowDialog, so nothing has been copied to a document yet.
    // GetDlgSetting does that here, into a new one, so the values read back can only come from the
    // dialog.
    auto result = NewPsdDocument();
    dialog.GetDlgSetting(*result);
    EXPECT_STREQ(result->GetSamples(), "1-4");
    EXPECT_STREQ(result->GetSamplelist(), "C:\\Corvanta\\Projects\\Demo\\Samples\\Short.spl");
}

// The dialog is closed with OK, so both fields have to survive the two cancelled browses and an
// accepted close as well.
TEST_F(PsdSampleList, ACancelledPickerOrSampleListBrowseChangesNothing) {
    dialog.m_strProject = "C:\\Projects\\Demo";
    dialog.m_strSampleList = "C:\\keep.spl";
    const Record record = Run(
        Script().Dialog(DialogScript(kTemplate).CancelProject().CancelFile().Click(IDOK)),
        [&] { dialog.DoModal(); },
        [&](HWND) {
            dialog.OnProjectBrowse();
            dialog.OnSampleListBrowse();
        });
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.ProjectPickers().size(), 1u);
    // The picker is told the current project even though its answer is then discarded.
    EXPECT_EQ(record.ProjectPickers()[0]->currentProject, "C:\\Projects\\Demo");
    EXPECT_STREQ(dialog.m_strProject, "C:\\Projects\\Demo");
    EXPECT_STREQ(dialog.m_strSampleList, "C:\\keep.spl");
}

} // namespace
} // namespace pendrake::test
