/*
 * Runs dialogs under a scripted user and gives back the record of what happened. Run puts a
 * HookedView in place of the current dialog view, calls the body, finishes the script and then
 * restores the previous view. Meanwhile the view notes the first dialog and the owners of browse
 * requests, which Run copies into the fixture. The free functions create documents, turn them into
 * text for comparison and write sample lists below the test's prefix.
 */
#include "AutomationTest.h"

#include "host/standins/SampleListFormat.h"

#include <fstream>

namespace pendrake::test {

void HookedView::RunModalLoop(HWND dialog) {
    if (firstDialog == nullptr)
        firstDialog = dialog;
    // The hook is moved out and cleared before the call, so a dialog opened from inside it, or
    // later in the same run, does not start it again.
    if (m_hook) {
        const auto hook = std::move(m_hook);
        m_hook = nullptr;
        hook(dialog);
    }
    HeadlessView::RunModalLoop(dialog);
}

std::optional<CString>
HookedView::BrowseDataFile(const pendrake::window::DataBrowserRequest& request) {
    browseOwners.push_back(request.owner);
    return HeadlessView::BrowseDataFile(request);
}

pendrake::headless::Record AutomationTest::Run(pendrake::headless::Script script,
                                               const std::function<void()>& body,
                                               std::function<void(HWND)> inside) {
    HookedView view(std::move(script), std::move(inside));
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    body();
    view.Finish();
    // The view is local to Run, so what tests look at afterwards is copied into the fixture; each
    // Run replaces the values of the one before.
    browseOwners = view.browseOwners;
    firstDialog = view.firstDialog;
    pendrake::window::SetDialogView(previous);
    return view.GetRecord();
}

void AutomationTest::MakeFile(const std::string& relative, const std::string& content) {
    const auto path = prefix.OnDriveC(relative);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode writes the content byte for byte, without newline translation. The temporary
    // stream is flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << content;
}

namespace {
std::string Line(const char* name, const CString& value) {
    return std::string(name) + "=" + value.str() + "\n";
}
std::string Line(const char* name, bool value) {
    return std::string(name) + "=" + (value ? "1" : "0") + "\n";
}
} // namespace

// Tests compare whole documents through this text, so a field left out of the chain could change
// without any of those comparisons noticing.
std::string Fields(const CCalibrationXMLInterface& d) {
    return Line("Reference", d.GetReference()) + Line("Raw", d.GetRaw()) +
           Line("Method", d.GetMethod()) + Line("Dataset", d.GetDataset()) +
           Line("Project", d.GetProject()) + Line("ShowWindow", d.GetShowWindow()) +
           Line("ImportReference", d.GetImportReference()) + Line("ImportRaw", d.GetImportRaw()) +
           Line("ImportMethod", d.GetImportMethod()) + Line("OpenDataset", d.GetOpenDataset()) +
           Line("CreateDataset", d.GetCreateDataset()) + Line("SaveDataset", d.GetSaveDataset()) +
           Line("CloseOnCompletion", d.GetCloseOnCompletion());
}

std::string Fields(const CPSDXMLInterface& d) {
    return Line("Project", d.GetProject()) + Line("Method", d.GetMethod()) +
           Line("Dataset", d.GetDataset()) + Line("Samplelist", d.GetSamplelist()) +
           Line("Samples", d.GetSamples()) + Line("Calibration", d.GetCalibration()) +
           Line("MSText", d.GetMSText()) + Line("Raw", d.GetRaw()) +
           Line("RawFragment", d.GetRawFragment()) + Line("ShowWindow", d.GetShowWindow()) +
           Line("ImportSamples", d.GetImportSamples()) + Line("ImportMethod", d.GetImportMethod()) +
           Line("ImportCalibration", d.GetImportCalibration()) +
           Line("OpenDataset", d.GetOpenDataset()) + Line("CreateDataset", d.GetCreateDataset()) +
           Line("SaveDataset", d.GetSaveDataset()) +
           Line("CloseOnCompletion", d.GetCloseOnCompletion()) +
           Line("StitchSpectra", d.GetStitchSpectra()) + Line("UseMSRawFile", d.GetUseMSRawFile());
}

std::unique_ptr<CCalibrationXMLInterface> NewCalibrationDocument() {
    return std::unique_ptr<CCalibrationXMLInterface>(CCalibrationXMLInterface::Create());
}

std::unique_ptr<CPSDXMLInterface> NewPsdDocument() {
    return std::unique_ptr<CPSDXMLInterface>(CPSDXMLInterface::Create());
}

void WriteSampleList(const TempPrefix& prefix, const std::string& relative, int count) {
    std::string text;
    std::string problem;
    // ASSERT_TRUE returns from this function only: on a format problem the failure is recorded, no
    // file is written and the calling test goes on.
    ASSERT_TRUE(pendrake::samples::FormatSampleList(pendrake::samples::NumberedSamples(count, ""),
                                                    text, problem))
        << problem;
    const auto path = prefix.OnDriveC(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace pendrake::test
