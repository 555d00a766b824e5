#pragma once

// The common file dialog as a request to the view. CFileDialog keeps the framework's
// interface (six constructor arguments, m_ofn, DoModal, GetPathName, an overridable
// OnInitDialog that may relabel controls with SetControlText). The rules (file must exist,
// path must exist, default extension, wildcard initial names, initial directory, restoring
// the current directory) live in FileDialogSession, so every view applies them alike.
// Paths are Windows paths.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/Dialog.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCTSTR lpstrFilter = nullptr; // pairs of NUL-terminated texts, ending with an empty one
    LPTSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    LPTSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPTSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCTSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    LPCTSTR lpTemplateName = nullptr;
};
using OPENFILENAMEA = OPENFILENAME;

namespace pendrake::window {

struct FileFilter {
    CString description;
    std::vector<CString> patterns; // "*.exe", without the spaces around them
};

// Splits the framework's filter text ("Desc|*.a;*.b|Other|*.c||").
PLATFORM_API std::vector<FileFilter> ParseFileFilter(const char* filter);
// The same from OPENFILENAME's form: NUL-separated texts ending with an empty one.
PLATFORM_API std::vector<FileFilter> ParseFilterPairs(const char* pairs);

// One run of a file dialog: what it shows and the rules of a choice.
class PLATFORM_API FileDialogSession {
public:
    struct Submission {
        bool accepted = false;
        CString path;    // the accepted full path
        CString message; // why the choice was refused; empty when the dialog just moved on
    };

    FileDialogSession(bool openDialog, const OPENFILENAME& ofn, const CString& initialName);

    bool IsOpenDialog() const { return m_openDialog; }
    const CString& Title() const { return m_title; }
    const std::vector<FileFilter>& Filters() const { return m_filters; }
    DWORD Flags() const { return m_flags; }
    const CString& DefaultExtension() const { return m_defExt; }
    // The initial name as given, the folder the dialog shows and the name box's text.
    const CString& InitialName() const { return m_initialName; }
    const CString& InitialDirectory() const { return m_initialDirectory; }
    const CString& Folder() const { return m_folder; }
    const CString& NameBoxText() const { return m_nameBox; }
    // The patterns the listing shows: a wildcard name typed or given, else the first filter.
    const std::vector<CString>& ListingPatterns() const { return m_patterns; }
    // Files of the folder that match the patterns, by name, sorted case-insensitively, at most
    // `limit` of them; native names that are no Windows name (fs::IsWindowsName) are left out.
    std::vector<CString> ListFolder(std::size_t limit = 1000) const;

    // Labels set with SetControlText (stc2, stc3, stc4, IDOK) and their texts.
    const std::map<int, CString>& Labels() const { return m_labels; }
    void SetLabel(int id, const CString& text) { m_labels[id] = text; }

    // The user enters a name (relative to the folder, or full) and presses the Open button.
    // A wildcard name changes the listing, a folder is opened; both keep the dialog open
    // without a message. A device name, a wildcard in the folder part, a forbidden character,
    // a folder reached by the default extension, and a missing file or folder the flags forbid
    // are refused with a message.
    Submission Submit(const CString& name);
    // The choice accepted by Submit; empty until one was.
    const CString& AcceptedPath() const { return m_accepted; }

private:
    CString m_accepted;
    bool m_openDialog;
    CString m_title;
    std::vector<FileFilter> m_filters;
    DWORD m_flags;
    CString m_defExt;
    CString m_initialName;
    CString m_initialDirectory;
    CString m_folder;
    CString m_nameBox;
    std::vector<CString> m_patterns;
    std::map<int, CString> m_labels;
};

// Whether a Windows path names an existing file or folder.
PLATFORM_API bool WindowsFileExists(const CString& path);
PLATFORM_API bool WindowsFolderExists(const CString& path);

} // namespace pendrake::window

// The framework's base of the common dialogs.
class PLATFORM_API CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)

public:
    explicit CCommonDialog(CWnd* parent) : CDialog(static_cast<UINT>(0), parent) {}
};

class PLATFORM_API CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR filter = nullptr, CWnd* parent = nullptr);
    ~CFileDialog() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    // Relabels a control of the running dialog (stc2, stc3, stc4, IDOK).
    void SetControlText(int id, LPCSTR text);

    OPENFILENAME m_ofn;

protected:
    BOOL m_bOpenFileDialog;

private:
    std::string m_strFilter; // '|' replaced by NUL, as m_ofn.lpstrFilter wants it
    CString m_strDefExt;
    char m_szFileName[MAX_PATH] = {};
    char m_szFileTitle[64] = {};
    pendrake::window::FileDialogSession* m_pSession = nullptr;
};
