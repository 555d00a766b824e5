/*
 * Lets the user pick a path and puts the browse icon on dialog buttons. Both browse functions
 * start from the field's current text, or from a default location when it is empty, and hand back
 * an optional path, so a caller leaves its field alone when nothing was chosen.
 */
#include "automation/InterfaceBrowse.h"

#include "automation/AutomationIds.h"

#include "host/DataBrowser.h"
#include "host/HostUtility.h"
#include "platform/gdi/Icon.h"
#include "platform/module/AfxModule.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Wnd.h"

#include <cstring>

namespace pendrake::automation {

CString ExtensionOfPattern(const char* pattern) {
    CString extension = pattern != nullptr ? pattern : "";
    // "*.pcm" becomes "pcm", while "pcm" passes through unchanged and a null pattern gives an
    // empty extension.
    if (extension.GetLength() >= 2 && extension[0] == '*' && extension[1] == '.')
        extension = extension.Mid(2);
    return extension;
}

std::optional<CString> BrowseFile(const CString& field, const CString& fallback,
                                  const char* defaultExtensionPattern, const char* filter) {
    const CString initial = field.IsEmpty() ? fallback : field;
    const CString extension = ExtensionOfPattern(defaultExtensionPattern);
    CFileDialog dialog(TRUE, extension, initial, OFN_HIDEREADONLY, filter, nullptr);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPathName();
}

std::optional<CString> BrowseDataFile(HWND owner, const CString& field, const CString& project,
                                      const char* title) {
    // For the project "C:\P" and an empty field this is "C:\P\Data\".
    const CString start = field.IsEmpty() ? project + "\\Data\\" : field;
    RALTFILE record;
    std::memset(&record, 0, sizeof record);
    ConvertPathToRaltFile(&record, start);
    INT options = 32;
    if (BroFileOpen(owner, &record, &options, title) == 0)
        return std::nullopt;
    char path[MAX_PATH] = {};
    ConvertRaltFileToPath(path, MAX_PATH, &record);
    return CString(path);
}

BrowseIcons::~BrowseIcons() {
    for (HICON icon : m_icons)
        DestroyIcon(icon);
}

void BrowseIcons::Apply(CWnd& dialog, std::initializer_list<int> buttons) {
    for (const int id : buttons) {
        HICON icon = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kBrowseIcon));
        if (icon != nullptr)
            m_icons.push_back(icon);
        // Sent even when the icon did not load; the null handle then leaves the button without an
        // image.
        dialog.SendDlgItemMessage(id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
}

} // namespace pendrake::automation
