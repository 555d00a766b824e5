#pragma once

// What the two automation interface dialogs share: their browse buttons (the standard
// open-file dialog, the host's data browser) and the icon those buttons show.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <initializer_list>
#include <optional>
#include <vector>

class CWnd;

namespace pendrake::automation {

// The extension a default-extension argument written as a pattern ("*.pcm") stands for
// ("pcm"). The file dialog appends its default extension to a name typed without one; the
// pattern itself would make "Cal.*.pcm", a name no file can have.
CString ExtensionOfPattern(const char* pattern);

// The standard open-file dialog (not the secured one) with the interface dialogs' arguments:
// open mode, the extension of `defaultExtensionPattern`, the field's value as the initial
// name (`fallback` when the field is empty), OFN_HIDEREADONLY only, `filter`, no parent
// window. The chosen full path, or nothing when the user cancelled.
std::optional<CString> BrowseFile(const CString& field, const CString& fallback,
                                  const char* defaultExtensionPattern, const char* filter);

// The host's data browser: starts from the field, else from the project's "\Data\" folder;
// a zeroed record, the integer 32, the title and the dialog's own window. The chosen path, or
// nothing when the user cancelled.
std::optional<CString> BrowseDataFile(HWND owner, const CString& field, const CString& project,
                                      const char* title);

// Icon 2005 of the library as the image of each button, in the order given. The icons live
// as long as the object.
class BrowseIcons {
public:
    BrowseIcons() = default;
    ~BrowseIcons();
    BrowseIcons(const BrowseIcons&) = delete;
    BrowseIcons& operator=(const BrowseIcons&) = delete;

    void Apply(CWnd& dialog, std::initializer_list<int> buttons);

private:
    std::vector<HICON> m_icons;
};

} // namespace pendrake::automation
