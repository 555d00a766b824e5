#pragma once

// CBannerDialog: the base of the library's task dialogs. It paints a banner across the top
// of the client area (a vertical gradient, a shadow line along its lower edge, an image at
// the left and text beside it), moves every control down by the banner's height and makes
// the dialog that much taller. A derived dialog calls Initialise and RepositionControls from
// its OnInitDialog, after the framework's CDialog::OnInitDialog.

#include "banner/BannerData.h"
#include "platform/base/Export.h"
#include "platform/gdi/CDC.h"
#include "platform/window/Dialog.h"

class PENDRAKE_API CBannerDialog : public CDialog {
public:
    CBannerDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    CBannerDialog(LPCTSTR lpszTemplateName, CWnd* pParent = nullptr);
    ~CBannerDialog() override;

    // Builds the banner: text (may be null), bitmap resource id (0 for none) found through
    // hResource and the chain of resource modules, and the number of images side by side in
    // that bitmap. A second call replaces the first banner.
    virtual void Initialise(HINSTANCE hResource, const char* pszText, unsigned long nBitmapID,
                            unsigned int nImageCount);

    // Moves every child down by the banner's height and grows the dialog by it, without
    // repainting; nothing before Initialise.
    void RepositionControls();
    // Replaces the text (a null text keeps it) and repaints the text area; nothing before
    // Initialise, and the text passed then is not kept.
    void SetBannerText(const char* pszText);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Frees the banner; nothing when there is none.
    virtual void Release();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    CBannerData* m_pBanner = nullptr; // owned; null until Initialise and after Release

    DECLARE_MESSAGE_MAP()

private:
    void DrawBanner(CDC* pDC, const CRect& band);
    void DrawBannerText(CDC* pDC, const CRect& rect);
};
