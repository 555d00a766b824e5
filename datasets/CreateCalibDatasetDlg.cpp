// "Create Kestrune Calibration Dataset": a sample range and a calibration method.

#include "datasets/CreateCalibDatasetDlg.h"

#include "datasets/DatasetIds.h"
#include "datasets/KestruneFileBrowse.h"

#include "platform/module/AfxModule.h"
#include "platform/window/DataExchange.h"

using namespace pendrake::datasets;

namespace {

constexpr KestruneFileKind kCalibrationMethod = {"Select Calibration Method", "\\MethDB", "cbp",
                                                 "Calibration Parameter Files (*.cbp)|*.cbp||"};

} // namespace

BEGIN_MESSAGE_MAP(CCreateCalibDatasetDlg, CBannerDialog)
ON_BN_CLICKED(kIdCalibMethodBrowse, OnCalibMethodBrowse)
END_MESSAGE_MAP()

CCreateCalibDatasetDlg::CCreateCalibDatasetDlg(CWnd* pParent)
    : CBannerDialog(static_cast<UINT>(kCreateCalibDatasetTemplate), pParent), m_nToSample(0),
      m_nFromSample(0) {}

CCreateCalibDatasetDlg::~CCreateCalibDatasetDlg() = default;

void CCreateCalibDatasetDlg::DoDataExchange(CDataExchange* pDX) {
    CBannerDialog::DoDataExchange(pDX);
    // Any integers are taken: no range, and the start may lie after the end.
    DDX_Text(pDX, kIdCalibMethod, m_strMethod);
    DDX_Text(pDX, kIdCalibToSample, m_nToSample);
    DDX_Text(pDX, kIdCalibFromSample, m_nFromSample);
    DDX_Text(pDX, kIdCalibSampleList, m_strSampleList);
}

BOOL CCreateCalibDatasetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Initialise(AfxGetResourceHandle(), m_strProject, kKestruneBitmap, 1);
    RepositionControls();
    return TRUE;
}

void CCreateCalibDatasetDlg::OnCalibMethodBrowse() {
    // A choice rewrites every control from the fields, typed sample numbers included.
    if (BrowseKestruneFile(kCalibrationMethod, m_strProject, m_strMethod))
        UpdateData(FALSE);
}
