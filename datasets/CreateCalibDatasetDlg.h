#pragma once

// CCreateCalibDatasetDlg: "Create Kestrune Calibration Dataset". The host fills the public
// fields (the sample list shown, the sample range, the calibration method and its project
// folder), runs DoModal inside a resource scope and reads the fields back after IDOK. The
// user types the range and picks the calibration parameter file; the sample list is shown
// only. Nothing here creates the dataset.

#include "banner/BannerDialog.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"

class PENDRAKE_API CCreateCalibDatasetDlg : public CBannerDialog {
public:
    explicit CCreateCalibDatasetDlg(CWnd* pParent = nullptr);
    ~CCreateCalibDatasetDlg() override;

    CString m_strMethod;     // static 9003: full path of the calibration parameter file
    int m_nToSample;         // edit 9002
    int m_nFromSample;       // edit 9001
    CString m_strSampleList; // static 1006, display only
    CString m_strProject;    // banner text and base of the browse folder

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnCalibMethodBrowse();

    DECLARE_MESSAGE_MAP()
};
