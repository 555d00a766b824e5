/*
 * Supplies the window model with its display answers and renders a window's background offscreen.
 * A static initialiser hands the model a table of four functions at load; they measure and create
 * template fonts, find the CDC behind a handle and fill a default background. RenderBackground
 * sends WM_ERASEBKGND with the handle of a CDC on its own surface, and whoever paints turns that
 * handle back into the CDC. Fonts come from one process-wide, mutex-guarded cache.
 */
#include "platform/gdi/WindowPainting.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/FontFace.h"
#include "platform/window/DisplayHooks.h"
#include "platform/window/WindowModel.h"
#include "platform/window/WinUser.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <strings.h>

namespace pendrake::gdi {

namespace {

window::DialogBaseUnits BaseUnitsHook(const char* face, int pointSize) {
    const CSize units = DialogBaseUnits(face, pointSize);
    return window::DialogBaseUnits{units.cx, units.cy};
}

HFONT CreateFontHook(const char* face, int pointSize) {
    return TemplateFont(face, pointSize);
}

CDC* DcFromHandleHook(HDC dc) {
    return CDC::FromHandle(dc);
}

BOOL EraseBackgroundHook(HWND window, HDC handle) {
    CDC* dc = CDC::FromHandle(handle);
    CRect client;
    if (!dc || !GetClientRect(window, &client))
        return FALSE;
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// Installed when the platform library loads, so every window created gets these answers.
const bool g_installed = (InstallDisplayHooks(), true);

} // namespace

void InstallDisplayHooks() {
    window::DisplayHooks hooks;
    hooks.baseUnits = &BaseUnitsHook;
    hooks.createFont = &CreateFontHook;
    hooks.dcFromHandle = &DcFromHandleHook;
    hooks.eraseBackground = &EraseBackgroundHook;
    window::SetDisplayHooks(hooks);
}

HFONT TemplateFont(const char* faceName, int pointSize) {
    using Key = std::pair<std::string, int>;
    // Ignores case in face names, so "Arial" and "ARIAL" at 9 points share one font, while 9 and
    // 10 points get separate ones.
    const auto less = [](const Key& a, const Key& b) {
        const int order = strcasecmp(a.first.c_str(), b.first.c_str());
        return order < 0 || (order == 0 && a.second < b.second);
    };
    // Like stock objects, these fonts live as long as the process: windows of any module may
    // hold their handles until the very end.
    static std::mutex mutex;
    static auto* fonts = new std::map<Key, std::unique_ptr<CFont>, decltype(less)>(less);
    std::lock_guard lock(mutex);
    // A new key inserts an empty pointer, filled below while the lock is still held, so two
    // threads can't both create the font. Null and "" share a key.
    auto& font = (*fonts)[{faceName ? faceName : "", pointSize}];
    if (!font) {
        font = std::make_unique<CFont>();
        // CreatePointFont counts in tenths of a point: 9 points become 90.
        font->CreatePointFont(pointSize * 10, faceName);
    }
    return static_cast<HFONT>(font->m_hObject);
}

Surface RenderBackground(HWND window, double scale) {
    CRect client;
    if (!GetClientRect(window, &client))
        return Surface();
    // Written as a negation so that NaN, which fails every comparison, also falls back to 1.0.
    if (!(scale > 0.0))
        scale = 1.0;
    // Rounds halves up: 101 units at scale 1.5 give 151.5, hence 152 pixels.
    const auto device = [scale](int size) {
        return static_cast<int>(std::floor(static_cast<double>(size) * scale + 0.5));
    };
    Surface surface(device(client.Width()), device(client.Height()), GetSysColor(COLOR_BTNFACE));
    CDC dc(surface, scale);
    SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    return surface;
}

} // namespace pendrake::gdi
