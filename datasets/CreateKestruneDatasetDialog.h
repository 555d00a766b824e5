#pragma once

// CCreateKestruneDatasetDialog: "Create Kestrune Dataset". The host fills the public fields,
// directly or with LoadSettings (section "KestruneProcess" of the settings file), runs DoModal
// inside a resource scope, reads the fields after IDOK and may keep them with SaveSettings.
// The user types the sample range and picks the profiling method and calibration.

#include "banner/BannerDialog.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"

class PENDRAKE_API CCreateKestruneDatasetDialog : public CBannerDialog {
public:
    explicit CCreateKestruneDatasetDialog(CWnd* pParent = nullptr);
    ~CCreateKestruneDatasetDialog() override;

    // Read and write the six keys of "KestruneProcess" through the current application
    // object's profile functions; nothing without one.
    void LoadSettings();
    void SaveSettings();

    CString m_strMethod;      // static 9009: full path of the profiling method
    int m_nToSample;          // edit 9008
    int m_nFromSample;        // edit 9007
    CString m_strSampleList;  // static 9006, display only
    CString m_strCalibration; // static 9011: full path of the profiling calibration
    CString m_strProject;     // banner text and base of both browse folders

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnKestruneMethodBrowse();
    afx_msg void OnKestruneCalibrationBrowse();

    DECLARE_MESSAGE_MAP()
};
