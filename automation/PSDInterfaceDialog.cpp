// The PSD interface dialog.

#include "automation/PSDInterfaceDialog.h"

#include "automation/AutomationIds.h"
#include "automation/SampleRange.h"

#include "host/SampleFile.h"
#include "host/Security.h"
#include "host/TeskProject.h"
#include "platform/fs/FileApi.h"
#include "platform/module/AfxModule.h"
#include "platform/window/DataExchange.h"

#include <numeric>
#include <vector>

using namespace pendrake::automation;
using namespace pendrake::automation::psd;

namespace {

constexpr const char* kRawTitle = "MS Spectrum Data Browser";
constexpr const char* kRawFragmentTitle = "Fragment Spectrum Data Browser";

// One row for each button that opens the standard file dialog, so the handlers differ just in the
// row and the field they pass.
struct FileBrowse {
    const char* defaultFolder; // after the project folder; null: no default
    const char* extension;
    const char* filter;
};
constexpr FileBrowse kMethodBrowse = {"\\Methdb\\Default", "*.ppm", "PSD Method (*.ppm)|*.ppm|"};
constexpr FileBrowse kCalibrationBrowse = {"\\Acqudb\\PSDORVI_P14R", "*.cal",
                                           "Calibration Files (*.cal)|*.cal|"};
constexpr FileBrowse kTextBrowse = {"\\Data\\PSDORVI_P14R_MS", "*.txt",
                                    "Precursor Text Files (*.txt)|*.txt|"};
constexpr FileBrowse kSampleListBrowse = {nullptr, "*.spl", "Sample Lists (*.spl)|*.spl|"};

// Builds the fallback on every call, but BrowseFile uses it only for an empty field. The project
// "C:\P" with the method row gives "C:\P\Methdb\Default"; a row without a folder gives an empty
// initial name.
std::optional<CString> Browse(const FileBrowse& browse, const CString& field,
                              const CString& project) {
    const CString fallback =
        browse.defaultFolder != nullptr ? project + browse.defaultFolder : CString();
    return BrowseFile(field, fallback, browse.extension, browse.filter);
}

} // namespace

BEGIN_MESSAGE_MAP(CPSDInterfaceDialog, CBannerDialog)
ON_BN_CLICKED(kIdMethodBrowse, OnMethodBrowse)
ON_BN_CLICKED(kIdProjectBrowse, OnProjectBrowse)
ON_BN_CLICKED(kIdSampleListBrowse, OnSampleListBrowse)
ON_BN_CLICKED(kIdCalibrationBrowse, OnCalibrationBrowse)
ON_BN_CLICKED(kIdRawBrowse, OnRawBrowse)
ON_BN_CLICKED(kIdRawFragmentBrowse, OnRawfragmentBrowse)
ON_BN_CLICKED(kIdTextBrowse, OnTextBrowse)
ON_BN_CLICKED(kIdRadioRaw, OnRadioRaw)
ON_BN_CLICKED(kIdRadioText, OnRadioText)
ON_BN_CLICKED(kIdStitchSpectra, OnCheckStitchSpectra)
END_MESSAGE_MAP()

bool CPSDInterfaceDialog::ShowDialog(CPSDXMLInterface& document, CWnd* parent) {
    // The template, the banner bitmap and the icon are the library's; the caller's state is
    // back on every way out.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CPSDInterfaceDialog dialog(parent);
    // Has to come before DoModal, whose OnInitDialog shows these fields and uses the project as
    // banner text.
    dialog.SetDlgSetting(document);
    if (dialog.DoModal() != IDOK)
        return false;
    // Reached after OK alone, when the controls have already been read into the members.
    dialog.GetDlgSetting(document);
    return true;
}

CPSDInterfaceDialog::CPSDInterfaceDialog(CWnd* parent)
    : CBannerDialog(static_cast<UINT>(kTemplate), parent) {}

CPSDInterfaceDialog::~CPSDInterfaceDialog() = default;

void CPSDInterfaceDialog::SetDlgSetting(const CPSDXMLInterface& document) {
    m_strProject = document.GetProject();
    // Plain text: the list is not opened here, and the range comes over as it stands.
    m_strSampleList = document.GetSamplelist();
    m_strSamples = document.GetSamples();
    m_strMethod = document.GetMethod();
    m_strCalibration = document.GetCalibration();
    // The radio index counts from the first button of the group, so 0 is the raw file and 1 the
    // text file. GetDlgSetting applies the reverse mapping.
    m_nMSFileType = document.GetUseMSRawFile() ? 0 : 1;
    m_nStitchSpectra = document.GetStitchSpectra() ? 1 : 0;
    SetMSText(document.GetMSText());
    SetRaw(document.GetRaw());
    SetRawFragment(document.GetRawFragment());
}

// Writes the fields back and switches on dataset creation and the import of samples, method and
// calibration, whatever those flags were before.
bool CPSDInterfaceDialog::GetDlgSetting(CPSDXMLInterface& document) const {
    document.SetCreateDataset(true);
    document.SetProject(m_strProject);
    document.SetImportSamples(true);
    document.SetSamplelist(m_strSampleList);
    document.SetSamples(m_strSamples);
    // Both MS sources are written, including the one not selected; the flag set from the radio
    // index tells which one applies.
    document.SetMSText(m_strMSText);
    document.SetRaw(m_strRaw);
    document.SetRawFragment(m_strRawFragment);
    document.SetMethod(m_strMethod);
    document.SetImportMethod(true);
    document.SetCalibration(m_strCalibration);
    document.SetImportCalibration(true);
    document.SetUseMSRawFile(m_nMSFileType == 0);
    document.SetStitchSpectra(m_nStitchSpectra);
    return true;
}

// The hidden project and sample-list controls take part too: they receive their text when the
// dialog opens and give it back on UpdateData(TRUE), which is how those values survive the round
// trip. The open flag and the sample count have no control.
void CPSDInterfaceDialog::DoDataExchange(CDataExchange* pDX) {
    CBannerDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdProject, m_strProject);
    DDX_Text(pDX, kIdMethod, m_strMethod);
    DDX_Text(pDX, kIdSampleList, m_strSampleList);
    DDX_Text(pDX, kIdSamples, m_strSamples);
    DDX_Text(pDX, kIdCalibration, m_strCalibration);
    DDX_Text(pDX, kIdRawFragment, m_strRawFragment);
    DDX_Text(pDX, kIdRaw, m_strRaw);
    DDX_Text(pDX, kIdMSText, m_strMSText);
    DDX_Check(pDX, kIdStitchSpectra, m_nStitchSpectra);
    // DDX_Radio is given the first button of the group and finds the others itself, so the text
    // button is not named here. It relies on the template starting a group at that first button.
    DDX_Radio(pDX, kIdRadioRaw, m_nMSFileType);
}

BOOL CPSDInterfaceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Must precede RepositionControls, which moves the controls down by the height of the banner
    // made here.
    Initialise(AfxGetResourceHandle(), m_strProject, kBannerBitmap, 1);
    RepositionControls();
    m_icons.Apply(*this, {kIdSampleListBrowse, kIdProjectBrowse, kIdMethodBrowse,
                          kIdCalibrationBrowse, kIdRawBrowse, kIdTextBrowse, kIdRawFragmentBrowse});
    return TRUE;
}

// Reads all the controls, not just the one clicked. Without this, the UpdateData(FALSE) that ends
// a browse would put the previous radio or check box choice back on the screen.
void CPSDInterfaceDialog::StoreControls() {
    // The choice is recorded, not enforced: nothing is enabled, disabled or cleared.
    UpdateData(TRUE);
}

void CPSDInterfaceDialog::OnRadioRaw() {
    StoreControls();
}

void CPSDInterfaceDialog::OnRadioText() {
    StoreControls();
}

void CPSDInterfaceDialog::OnCheckStitchSpectra() {
    StoreControls();
}

void CPSDInterfaceDialog::OnMethodBrowse() {
    // An empty result skips the whole body, so a cancelled browse changes neither the field nor
    // the controls. The other browse handlers follow the same pattern.
    if (const auto chosen = Browse(kMethodBrowse, m_strMethod, m_strProject)) {
        SetMethod(*chosen);
        UpdateData(FALSE);
    }
}

void CPSDInterfaceDialog::OnCalibrationBrowse() {
    if (const auto chosen = Browse(kCalibrationBrowse, m_strCalibration, m_strProject)) {
        SetCalibration(*chosen);
        UpdateData(FALSE);
    }
}

void CPSDInterfaceDialog::OnTextBrowse() {
    if (const auto chosen = Browse(kTextBrowse, m_strMSText, m_strProject)) {
        SetMSText(*chosen);
        UpdateData(FALSE);
    }
}

void CPSDInterfaceDialog::OnSampleListBrowse() {
    if (const auto chosen = Browse(kSampleListBrowse, m_strSampleList, m_strProject)) {
        // More than an assignment: the range text is derived again, and a chosen file that does
        // not open leaves the list empty instead of keeping its path.
        SetSampleList(*chosen);
        UpdateData(FALSE);
    }
}

void CPSDInterfaceDialog::OnRawBrowse() {
    if (const auto chosen = BrowseDataFile(m_hWnd, m_strRaw, m_strProject, kRawTitle)) {
        SetRaw(*chosen);
        UpdateData(FALSE);
    }
}

void CPSDInterfaceDialog::OnRawfragmentBrowse() {
    if (const auto chosen =
            BrowseDataFile(m_hWnd, m_strRawFragment, m_strProject, kRawFragmentTitle)) {
        SetRawFragment(*chosen);
        UpdateData(FALSE);
    }
}

void CPSDInterfaceDialog::OnProjectBrowse() {
    CString chosen;
    // A zero result leaves the current project, and the values taken from it, in place.
    if (CTeskProject::SelectProject(this, chosen, m_strProject) == 0)
        return;
    // OpenProject takes the project from this member, so it has to be stored first.
    m_strProject = chosen;
    OpenProject();
}

void CPSDInterfaceDialog::OpenProject() {
    CTeskProject project(m_strProject);
    project.LoadSettings();
    CString projectFile;
    project.GetProjectFile(projectFile);
    CFileStatus status;
    // The project counts as usable when the status of its project file can be read; the folder
    // alone is not enough.
    if (CFileS::GetStatus(projectFile, status) != 0) {
        CString file;
        // A current file is taken over only when the call reports one; otherwise the field stays
        // as it was. The sample list goes through SetSampleList so that its range and count
        // follow.
        if (project.GetCurrentFile(CTeskProject::kSampleListKind, file) != 0)
            SetSampleList(file);
        if (project.GetCurrentFile(CTeskProject::kPsdMethodKind, file) != 0)
            m_strMethod = file;
    } else {
        // Not a usable project: the current directory takes its place, and what came from
        // the earlier project goes.
        char directory[MAX_PATH] = {};
        const DWORD length = ::GetCurrentDirectory(MAX_PATH, directory);
        // GetCurrentDirectory returns 0 on failure and the required size when the buffer is too
        // small, so the buffer holds a path only for a length between 1 and MAX_PATH - 1.
        // "C:\Work" then becomes "C:\Work\" below.
        m_strProject = length > 0 && length < MAX_PATH ? directory : "";
        m_strProject += "\\";
        SetSampleList(CString());
        m_strMethod.Empty();
        m_strCalibration.Empty();
    }
    // One call at the end shows the result of either branch, since neither touches the controls
    // itself.
    UpdateData(FALSE);
}

void CPSDInterfaceDialog::SetSampleList(const CString& path) {
    // Resets the four members together, so that the range, flag and count cannot outlive the list
    // they describe.
    const auto clear = [this] {
        m_strSampleList.Empty();
        m_strSamples.Empty();
        m_bSampleListOpen = 0;
        m_nSampleCount = 0;
    };
    if (path.IsEmpty()) {
        clear();
        return;
    }
    {
        // The inner block limits the file object's life to the reading of the count; nothing after
        // it needs the file.
        CSampleFile file;
        if (file.Open(path, CSampleFile::modeRead) == 0) {
            clear();
            return;
        }
        // Stored only once the file has opened, so a non-empty path set here always comes with the
        // open flag and a count.
        m_strSampleList = path;
        m_bSampleListOpen = 1;
        m_nSampleCount = file.GetLength();
    }
    // Cleared before the count is tested: a list that opens but holds no samples keeps its path
    // and flag with an empty range.
    m_strSamples.Empty();
    if (m_nSampleCount <= 0)
        return;
    // The count is positive here, so the cast cannot turn a negative number into a huge size.
    std::vector<long> numbers(static_cast<std::size_t>(m_nSampleCount));
    std::iota(numbers.begin(), numbers.end(), 1L);
    // The numbers run from 1 to the count without a gap and fold into a single piece: 5 samples
    // give "1-5", 1 sample gives "1".
    m_strSamples = FoldSampleRuns(numbers);
}
