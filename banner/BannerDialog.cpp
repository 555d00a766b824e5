// CBannerDialog: the task dialogs' base, painting the banner and moving the controls below it.

#include "banner/BannerDialog.h"

#include "platform/module/AfxModule.h"
#include "platform/window/WinUser.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr COLORREF kGradientTop = RGB(167, 189, 233);
constexpr COLORREF kGradientBottom = RGB(255, 255, 255);
// Bitmap pixels of exactly this colour go into the image list's mask, so the gradient shows
// through them.
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kMargin = 10;      // image and text keep this far from the banner's sides
constexpr int kInset = 5;        // image and text start this far below the banner's top
constexpr int kPlainHeight = 30; // a banner without an image
constexpr int kPlainTextLeft = 10;

// Fills `rect` with stripes running from `from` to `to`, one stripe per step of the colour
// channel that changes most, worked out in single precision as the banner always has been.
void FillGradient(CDC* pDC, const CRect& rect, COLORREF from, COLORREF to, bool horizontal) {
    const int r1 = GetRValue(from);
    const int g1 = GetGValue(from);
    const int b1 = GetBValue(from);
    const int dR = GetRValue(to) - r1;
    const int dG = GetGValue(to) - g1;
    const int dB = GetBValue(to) - b1;
    // For the banner's colours the channels differ by 88, 66 and 22, which gives 88 stripes.
    const int stripes = std::max({std::abs(dR), std::abs(dG), std::abs(dB)});
    // Equal colours draw nothing; going on would divide by zero below.
    if (stripes == 0)
        return;
    const auto span = static_cast<float>(horizontal ? rect.Width() : rect.Height());
    const float step = span / static_cast<float>(stripes);
    const float stepR = static_cast<float>(dR) / static_cast<float>(stripes);
    const float stepG = static_cast<float>(dG) / static_cast<float>(stripes);
    const float stepB = static_cast<float>(dB) / static_cast<float>(stripes);
    const auto channel = [](int start, float perStripe, int i) {
        return static_cast<BYTE>(
            static_cast<int>(static_cast<float>(start) + static_cast<float>(i) * perStripe) & 0xFF);
    };
    // The last index is one short of the stripe count, so the end colour itself is not reached:
    // with 88 stripes the final one is RGB(254, 254, 254).
    for (int i = 0; i < stripes; ++i) {
        // The start is truncated and the end rounded, so a stripe ends at or beyond the start of
        // the next and no gap can appear. At a height of 30 the step is about 0.34: stripe 0
        // covers 0 to 0 and is empty, stripe 1 covers 0 to 1.
        const int a = static_cast<int>(static_cast<float>(i) * step);
        const int b = static_cast<int>(static_cast<float>(i + 1) * step + 0.5f);
        const CRect stripe = horizontal
                                 ? CRect(rect.left + a, rect.top, rect.left + b, rect.bottom + 1)
                                 : CRect(rect.left, rect.top + a, rect.right + 1, rect.top + b);
        pDC->FillSolidRect(
            &stripe, RGB(channel(r1, stepR, i), channel(g1, stepG, i), channel(b1, stepB, i)));
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CBannerDialog, CDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBannerDialog::CBannerDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CBannerDialog::CBannerDialog(LPCTSTR lpszTemplateName, CWnd* pParent)
    : CDialog(lpszTemplateName, pParent) {}

CBannerDialog::~CBannerDialog() {
    Release();
}

// The banner has no controls to exchange; derived dialogs call this first and then exchange their
// own fields.
void CBannerDialog::DoDataExchange(CDataExchange*) {}

void CBannerDialog::Initialise(HINSTANCE hResource, const char* pszText, unsigned long nBitmapID,
                               unsigned int nImageCount) {
    // Makes a repeated call possible: the earlier banner is freed before its pointer is
    // overwritten.
    Release();
    m_pBanner = new CBannerData();
    if (pszText)
        m_pBanner->m_strText = pszText;

    // The resource handle is shared module state, so it is saved here and put back at the end. In
    // between, the bitmap search starts from the caller's module; a null hResource keeps the
    // current handle.
    const HINSTANCE previous = AfxGetResourceHandle();
    if (hResource)
        AfxSetResourceHandle(hResource);

    bool hasImage = false;
    if (nBitmapID != 0 && nImageCount > 0) {
        const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(nBitmapID));
        // The search may find the bitmap in a module other than hResource, so LoadBitmap below
        // uses the handle returned here.
        const HINSTANCE holder = AfxFindResourceHandle(name, RT_BITMAP);
        CBitmap bitmap;
        BITMAP info{};
        // A bitmap that cannot be loaded, or is narrower than its image count, leaves the
        // banner without an image rather than with images of no size.
        if (holder && bitmap.Attach(::LoadBitmap(holder, name)) && bitmap.GetBitmap(&info) &&
            static_cast<unsigned>(info.bmWidth) / nImageCount > 0) {
            CBannerData& banner = *m_pBanner;
            banner.m_nImageWidth =
                static_cast<int>(static_cast<unsigned>(info.bmWidth) / nImageCount);
            banner.m_nImageHeight = info.bmHeight;
            banner.m_imageList.Create(banner.m_nImageWidth, banner.m_nImageWidth,
                                      ILC_COLOR24 | ILC_MASK, static_cast<int>(nImageCount), 1);
            banner.m_imageList.Add(&bitmap, kTransparent);
            // The image list has copied the pixels, so the source bitmap is no longer needed.
            bitmap.DeleteObject();
            banner.m_nImageCount = nImageCount;
            banner.m_nBannerHeight = banner.m_nImageWidth + kMargin;
            banner.m_nTextLeft = banner.m_nImageHeight + 2 * kMargin;
            hasImage = true;
        }
    }
    if (!hasImage) {
        m_pBanner->m_nBannerHeight = kPlainHeight;
        m_pBanner->m_nTextLeft = kPlainTextLeft;
    }

    if (hResource)
        AfxSetResourceHandle(previous);
}

// Does nothing without a banner. Resetting the pointer matters because the other methods test it
// to decide whether there is a banner to use.
void CBannerDialog::Release() {
    if (!m_pBanner)
        return;
    m_pBanner->m_imageList.DeleteImageList();
    m_pBanner->m_strText.Empty();
    delete m_pBanner;
    m_pBanner = nullptr;
}

// Shifts the direct children down and makes the window taller by the same amount. With a plain
// banner of 30 pixels, a control at 12 moves to 42 and a window 200 high becomes 230. Each call
// shifts again, so it belongs once after Initialise.
void CBannerDialog::RepositionControls() {
    if (!m_pBanner || m_pBanner->m_nBannerHeight <= 0)
        return;
    const int height = m_pBanner->m_nBannerHeight;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, whereas MoveWindow expects a child's position
        // relative to its parent's client area.
        ScreenToClient(&rect);
        child->MoveWindow(rect.left, rect.top + height, rect.Width(), rect.Height(), FALSE);
    }
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height() + height, FALSE);
}

void CBannerDialog::SetBannerText(const char* pszText) {
    if (!m_pBanner || m_pBanner->m_nBannerHeight <= 0)
        return;
    // A null text keeps the old one, yet the area is still repainted.
    if (pszText)
        m_pBanner->m_strText = pszText;
    // Before the window exists there is nothing to repaint; storing the text is enough, as the
    // first erase will draw it.
    if (GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        const CRect area(client.left + m_pBanner->m_nTextLeft, client.top, client.right,
                         client.top + m_pBanner->m_nBannerHeight);
        // TRUE requests a background erase, which is needed because the banner is drawn in
        // OnEraseBkgnd.
        InvalidateRect(&area, TRUE);
    }
}

void CBannerDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the window is being created, before Initialise has made a banner.
    // Later, a new width changes the room for the text, so that part is drawn again.
    if (m_pBanner) {
        const CRect area(m_pBanner->m_nTextLeft, 0, cx, m_pBanner->m_nBannerHeight);
        InvalidateRect(&area, TRUE);
    }
}

// Paints the client area in two parts, the banner band and the dialog colour below it, and returns
// TRUE so that no default erase paints over them.
BOOL CBannerDialog::OnEraseBkgnd(CDC* pDC) {
    if (!m_pBanner)
        return CDialog::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    const CRect band(client.left, client.top, client.right,
                     client.top + m_pBanner->m_nBannerHeight);
    DrawBanner(pDC, band);
    const CRect rest(client.left, client.top + m_pBanner->m_nBannerHeight, client.right,
                     client.bottom);
    pDC->FillSolidRect(&rest, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CBannerDialog::DrawBanner(CDC* pDC, const CRect& band) {
    FillGradient(pDC, band, kGradientTop, kGradientBottom, false);

    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = pDC->SelectObject(&shadow);
    // The line lies on the last pixel row inside the band. LineTo leaves out its end point, so
    // ending at band.right still covers the last column.
    pDC->MoveTo(band.left, band.bottom - 1);
    pDC->LineTo(band.right, band.bottom - 1);
    // The pen must be out of the device context before its destructor deletes it.
    if (oldPen)
        pDC->SelectObject(oldPen);

    if (m_pBanner->m_nImageCount > 0)
        m_pBanner->m_imageList.DrawIndirect(
            pDC, 0, CPoint(band.left + kMargin, band.top + kInset),
            CSize(m_pBanner->m_nImageWidth, m_pBanner->m_nImageHeight), CPoint(0, 0), ILD_NORMAL,
            SRCCOPY, CLR_DEFAULT, CLR_DEFAULT);

    DrawBannerText(pDC, CRect(band.left + m_pBanner->m_nTextLeft, band.top + kInset,
                              band.right - kMargin, band.bottom - kInset));
}

void CBannerDialog::DrawBannerText(CDC* pDC, const CRect& rect) {
    CFont* oldFont = nullptr;
    // WM_GETFONT returns null when the dialog uses the system font; the device context then keeps
    // its current font and there is none to restore.
    if (auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        oldFont = pDC->SelectObject(CFont::FromHandle(font));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);

    CRect text(rect);
    // DT_CALCRECT draws nothing; it changes the rectangle to the size the text needs.
    pDC->DrawText(m_pBanner->m_strText, &text, DT_CALCRECT | DT_PATH_ELLIPSIS);
    // Centres the text vertically: in a plain banner the rectangle is 30 - 2 * 5 = 20 high, so
    // text 14 high moves down by 3.
    text.top += (rect.Height() - text.Height()) / 2;
    text.bottom = rect.bottom;
    pDC->DrawText(m_pBanner->m_strText, &text, DT_PATH_ELLIPSIS);

    pDC->SetBkMode(oldMode);
    if (oldFont)
        pDC->SelectObject(oldFont);
}
