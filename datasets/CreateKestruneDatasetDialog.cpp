// "Create Kestrune Dataset": a sample range, a profiling method and a profiling calibration,
// with the section "KestruneProcess" of the settings file.

#include "datasets/CreateKestruneDatasetDialog.h"

#include "datasets/DatasetIds.h"
#include "datasets/KestruneFileBrowse.h"

#include "platform/base/LastError.h"
#include "platform/module/AfxModule.h"
#include "platform/storage/ProfileBatch.h"
#include "platform/window/DataExchange.h"

using namespace pendrake::datasets;

namespace {

// LoadSettings and SaveSettings share these names; changing one makes values already stored under
// the old key read as defaults.
constexpr const char* kSection = "KestruneProcess";
constexpr const char* kStartSampleKey = "StartSample";
constexpr const char* kEndSampleKey = "EndSample";
constexpr const char* kProjectKey = "Project";
constexpr const char* kSampleListKey = "SampleList";
constexpr const char* kMethodKey = "Method";
constexpr const char* kCalibrationKey = "Calibration";

// The folder begins with a backslash because BrowseKestruneFile joins it directly to the project:
// "C:\P" opens at "C:\P\MethDB".
constexpr KestruneFileKind kKestruneMethod = {"Select Kestrune Method", "\\MethDB", "kem",
                                              "Kestrune Method Files (*.kem)|*.kem||"};
constexpr KestruneFileKind kKestruneCalibration = {"Select Kestrune Calibration", "\\CurveDB",
                                                   "kec",
                                                   "Kestrune Calibration Files (*.kec)|*.kec||"};

} // namespace

BEGIN_MESSAGE_MAP(CCreateKestruneDatasetDialog, CBannerDialog)
ON_BN_CLICKED(kIdKestruneMethodBrowse, OnKestruneMethodBrowse)
ON_BN_CLICKED(kIdKestruneCalibrationBrowse, OnKestruneCalibrationBrowse)
END_MESSAGE_MAP()

CCreateKestruneDatasetDialog::CCreateKestruneDatasetDialog(CWnd* pParent)
    : CBannerDialog(static_cast<UINT>(kCreateKestruneDatasetTemplate), pParent), m_nToSample(0),
      m_nFromSample(0) {}

CCreateKestruneDatasetDialog::~CCreateKestruneDatasetDialog() = default;

// Replaces all six fields, the project included, so values the host sets itself must be assigned
// afterwards. An absent key gives 0 or empty text. Call it before DoModal, whose first exchange
// shows the fields.
void CCreateKestruneDatasetDialog::LoadSettings() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    m_nFromSample = static_cast<int>(app->GetProfileInt(kSection, kStartSampleKey, 0));
    m_nToSample = static_cast<int>(app->GetProfileInt(kSection, kEndSampleKey, 0));
    m_strProject = app->GetProfileString(kSection, kProjectKey, "");
    m_strSampleList = app->GetProfileString(kSection, kSampleListKey, "");
    m_strMethod = app->GetProfileString(kSection, kMethodKey, "");
    m_strCalibration = app->GetProfileString(kSection, kCalibrationKey, "");
}

void CCreateKestruneDatasetDialog::SaveSettings() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    // The six keys are one save: one replacement of the settings file, so the section never
    // holds a range of one save beside the files of another.
    pendrake::storage::ProfileBatch batch;
    batch.WriteInt(kSection, kStartSampleKey, m_nFromSample);
    batch.WriteInt(kSection, kEndSampleKey, m_nToSample);
    batch.WriteString(kSection, kProjectKey, m_strProject);
    batch.WriteString(kSection, kSampleListKey, m_strSampleList);
    batch.WriteString(kSection, kMethodKey, m_strMethod);
    batch.WriteString(kSection, kCalibrationKey, m_strCalibration);
    // The caller learns whether it was stored the Win32 way: from the thread's last error.
    ::SetLastError(app->WriteProfileBatch(batch) ? ERROR_SUCCESS : ::GetLastError());
}

void CCreateKestruneDatasetDialog::DoDataExchange(CDataExchange* pDX) {
    // The same list serves both directions: it fills the controls at the start and after a browse,
    // and reads them back on OK.
    CBannerDialog::DoDataExchange(pDX);
    // Any integers are taken: no range, and the start may lie after the end.
    DDX_Text(pDX, kIdKestruneMethod, m_strMethod);
    DDX_Text(pDX, kIdKestruneToSample, m_nToSample);
    DDX_Text(pDX, kIdKestruneFromSample, m_nFromSample);
    DDX_Text(pDX, kIdKestruneSampleList, m_strSampleList);
    DDX_Text(pDX, kIdKestruneCalibration, m_strCalibration);
}

BOOL CCreateKestruneDatasetDialog::OnInitDialog() {
    // This exchange puts the host's values into the controls, so the fields must be filled before
    // DoModal. The banner is then set up separately, with the project as its text.
    CDialog::OnInitDialog();
    Initialise(AfxGetResourceHandle(), m_strProject, kKestruneBitmap, 1);
    RepositionControls();
    return TRUE;
}

void CCreateKestruneDatasetDialog::OnKestruneMethodBrowse() {
    // The chosen path goes straight into the member, so an exchange towards the screen is needed
    // to show it. A cancelled dialog answers false, and neither field nor controls change.
    if (BrowseKestruneFile(kKestruneMethod, m_strProject, m_strMethod))
        UpdateData(FALSE);
}

void CCreateKestruneDatasetDialog::OnKestruneCalibrationBrowse() {
    // Works like the method browse, but opens in "\CurveDB" and fills the calibration field.
    if (BrowseKestruneFile(kKestruneCalibration, m_strProject, m_strCalibration))
        UpdateData(FALSE);
}
