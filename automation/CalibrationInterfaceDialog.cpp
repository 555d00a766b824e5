// The calibration interface dialog.

#include "automation/CalibrationInterfaceDialog.h"

#include "automation/AutomationIds.h"

#include "platform/module/AfxModule.h"
#include "platform/window/DataExchange.h"

using namespace pendrake::automation;
using namespace pendrake::automation::calibration;

namespace {

constexpr const char* kBrowserTitle = "Spectrum Data Browser";
constexpr const char* kMethodFolder = "\\Methdb\\Default";
// BrowseFile takes the pattern form and strips the "*." itself, so the file dialog gets "pcm" as
// its default extension.
constexpr const char* kMethodExtension = "*.pcm";
constexpr const char* kMethodFilter = "Calibration Method (*.pcm)|*.pcm|";
// Unlike the other defaults, the reference's does not depend on the project.
constexpr const char* kDefaultReference = "C:\\Corvanta\\Ref\\PSDORVI_ACTH";
constexpr const char* kReferenceExtension = "*.ref";
constexpr const char* kReferenceFilter = "Reference File (*.ref)|*.ref|";

} // namespace

BEGIN_MESSAGE_MAP(CCalibrationInterfaceDialog, CBannerDialog)
ON_BN_CLICKED(kIdRawBrowse, OnRawBrowse)
ON_BN_CLICKED(kIdMethodBrowse, OnMethodBrowse)
ON_BN_CLICKED(kIdReferenceBrowse, OnRefBrowse)
END_MESSAGE_MAP()

bool CCalibrationInterfaceDialog::ShowDialog(CCalibrationXMLInterface& document, CWnd* parent) {
    // The template, the banner bitmap and the icon are the library's; the caller's state is
    // back on every way out.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The dialog object lives on the stack for one call; the document is the sole carrier of
    // values into and out of it.
    CCalibrationInterfaceDialog dialog(parent);
    // The fields have to be filled before DoModal: during OnInitDialog they are copied to the
    // controls, and the project becomes the banner text.
    dialog.SetDlgSetting(document);
    if (dialog.DoModal() != IDOK)
        return false;
    // By the time DoModal returns IDOK, the standard OK handling has run UpdateData(TRUE), so the
    // members hold what the user typed as well as what was browsed.
    dialog.GetDlgSetting(document);
    return true;
}

CCalibrationInterfaceDialog::CCalibrationInterfaceDialog(CWnd* parent)
    : CBannerDialog(static_cast<UINT>(kTemplate), parent) {}

CCalibrationInterfaceDialog::~CCalibrationInterfaceDialog() = default;

void CCalibrationInterfaceDialog::SetDlgSetting(const CCalibrationXMLInterface& document) {
    SetMethod(document.GetMethod());
    SetRaw(document.GetRaw());
    SetReference(document.GetReference());
    SetProject(document.GetProject());
}

// Besides the three paths, this switches on dataset creation and the import of method, reference
// and raw data, whatever those flags were before. The project is not written back, since the
// dialog cannot change it.
bool CCalibrationInterfaceDialog::GetDlgSetting(CCalibrationXMLInterface& document) const {
    document.SetCreateDataset(true);
    document.SetMethod(GetMethod());
    document.SetImportMethod(true);
    document.SetReference(GetReference());
    document.SetImportReference(true);
    document.SetRaw(GetRaw());
    document.SetImportRaw(true);
    return true;
}

// Serves both directions: UpdateData(FALSE) writes the members to the controls, UpdateData(TRUE)
// reads them back. The project has no control here, so it keeps the value SetProject gave it.
void CCalibrationInterfaceDialog::DoDataExchange(CDataExchange* pDX) {
    CBannerDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdMethod, m_strMethod);
    DDX_Text(pDX, kIdRaw, m_strRaw);
    DDX_Text(pDX, kIdReference, m_strReference);
}

BOOL CCalibrationInterfaceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // The banner must exist before RepositionControls runs, because that call takes its height
    // from the banner and does nothing without one.
    Initialise(AfxGetResourceHandle(), m_strProject, kBannerBitmap, 1);
    RepositionControls();
    m_icons.Apply(*this, {kIdRawBrowse, kIdReferenceBrowse, kIdMethodBrowse});
    return TRUE;
}

void CCalibrationInterfaceDialog::OnRawBrowse() {
    const auto chosen = BrowseDataFile(m_hWnd, m_strRaw, m_strProject, kBrowserTitle);
    if (!chosen)
        return;
    m_strRaw = *chosen;
    UpdateData(FALSE);
}

void CCalibrationInterfaceDialog::OnMethodBrowse() {
    // With an empty field and the project "C:\P", the dialog starts from "C:\P\Methdb\Default"; a
    // filled field takes precedence.
    const auto chosen =
        BrowseFile(m_strMethod, m_strProject + kMethodFolder, kMethodExtension, kMethodFilter);
    if (!chosen)
        return;
    m_strMethod = *chosen;
    UpdateData(FALSE);
}

void CCalibrationInterfaceDialog::OnRefBrowse() {
    const auto chosen =
        BrowseFile(m_strReference, kDefaultReference, kReferenceExtension, kReferenceFilter);
    if (!chosen)
        return;
    m_strReference = *chosen;
    UpdateData(FALSE);
}
