// The common file dialog: its rules, and CFileDialog that asks the view to run one.

#include "platform/window/FileDialog.h"

#include "platform/fs/FileApi.h"
#include "platform/fs/WinPath.h"
#include "platform/window/ChosenPaths.h"
#include "platform/window/DialogView.h"
#include "platform/window/InputListener.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace pendrake::window {

namespace {

// Turns a caller's OPENFILENAME and the names a user types into one accepted Windows path.
// CFileDialog::DoModal builds a FileDialogSession on its stack and hands it to the current view,
// which passes what the user enters to Submit. Submit moves the listing, refuses with a message,
// or records the accepted path; the folder and patterns it changes are those ListFolder reads
// next. When the view has returned, DoModal copies the accepted path, offsets and title into
// m_ofn, and the getters read the path back from there.
CString Trimmed(CString text) {
    text.Trim();
    return text;
}

// Cuts at semicolons, trims each piece and drops empty ones: "*.a; *.b;" gives "*.a" and "*.b".
// The loop also runs with start equal to the length, where the piece is empty and is dropped.
std::vector<CString> SplitPatterns(const CString& patterns) {
    std::vector<CString> out;
    int start = 0;
    while (start <= patterns.GetLength()) {
        int end = patterns.Find(';', start);
        if (end < 0)
            end = patterns.GetLength();
        CString one = Trimmed(patterns.Mid(start, end - start));
        if (!one.IsEmpty())
            out.push_back(one);
        start = end + 1;
    }
    return out;
}

bool HasWildcards(const CString& name) {
    return name.FindOneOf("*?") >= 0;
}

// The folder part of a full path ("C:\a\b.txt" -> "C:\a", "C:\b.txt" -> "C:\").
CString FolderOf(const CString& fullPath) {
    const int slash = fullPath.ReverseFind('\\');
    if (slash < 0)
        return CString();
    // A root keeps its backslash, because "C:" alone means the current directory of that drive and
    // not its root.
    if (slash == 2 && fullPath.GetLength() >= 2 && fullPath[1] == ':')
        return fullPath.Left(3);
    return fullPath.Left(slash);
}

// Also takes raw typed text, so it accepts both separators and a drive-relative name: "C:a.txt"
// gives "a.txt".
CString NameOf(const CString& path) {
    const int slash =
        path.FindOneOf("\\/") >= 0 ? std::max(path.ReverseFind('\\'), path.ReverseFind('/')) : -1;
    if (slash >= 0)
        return path.Mid(slash + 1);
    if (path.GetLength() >= 2 && path[1] == ':')
        return path.Mid(2);
    return path;
}

CString Join(const CString& folder, const CString& name) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '\\')
        return folder + name;
    return folder + "\\" + name;
}

// Drive-relative ("C:a") and root-relative ("\a") names count as rooted too, so Submit leaves them
// to FullPath instead of putting the dialog's folder in front.
bool IsRooted(const CString& name) {
    return (name.GetLength() >= 2 && name[1] == ':') ||
           (name.GetLength() >= 1 && (name[0] == '\\' || name[0] == '/'));
}

CString CurrentDirectory() {
    char buffer[MAX_PATH] = {};
    const DWORD length = ::GetCurrentDirectory(MAX_PATH, buffer);
    // When the buffer is too small the call returns the size needed, not 0, so both bounds must
    // hold before the buffer is used.
    return length > 0 && length < MAX_PATH ? CString(buffer) : CString();
}

CString FullPath(const CString& path) {
    return pendrake::fs::FullWindowsPath(path.str());
}

} // namespace

bool WindowsFileExists(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WindowsFolderExists(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path);
    // The failure value has all bits set, the directory bit included; without the first test a
    // missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<FileFilter> ParseFileFilter(const char* filter) {
    std::vector<CString> parts;
    if (filter != nullptr) {
        CString text(filter);
        int start = 0;
        while (start < text.GetLength()) {
            int end = text.Find('|', start);
            if (end < 0)
                end = text.GetLength();
            parts.push_back(text.Mid(start, end - start));
            start = end + 1;
        }
    }
    std::vector<FileFilter> filters;
    // Takes the parts two at a time, so a last one without a partner is dropped.
    // "Desc|*.a|Other|*.c||" splits into five parts, the fifth empty, and gives two filters.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].IsEmpty() && parts[i + 1].IsEmpty())
            break;
        filters.push_back({parts[i], SplitPatterns(parts[i + 1])});
    }
    return filters;
}

// There is no length to check against: the caller must end the list with an empty text, and an
// empty description stops the walk. An empty pattern text gives a filter without patterns, which
// the session constructor replaces with "*.*".
std::vector<FileFilter> ParseFilterPairs(const char* pairs) {
    std::vector<FileFilter> filters;
    if (pairs == nullptr)
        return filters;
    // Bounded walk: at most 256 entries, as no dialog offers more.
    for (int entry = 0; entry < 256 && *pairs != '\0'; ++entry) {
        const char* description = pairs;
        const char* patterns = description + std::strlen(description) + 1;
        filters.push_back({description, SplitPatterns(patterns)});
        pairs = patterns + std::strlen(patterns) + 1;
    }
    return filters;
}

FileDialogSession::FileDialogSession(bool openDialog, const OPENFILENAME& ofn,
                                     const CString& initialName)
    : m_openDialog(openDialog),
      m_title(ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : (openDialog ? "Open" : "Save As")),
      m_filters(ParseFilterPairs(ofn.lpstrFilter)), m_flags(ofn.Flags),
      m_defExt(ofn.lpstrDefExt != nullptr ? ofn.lpstrDefExt : ""), m_initialName(initialName),
      m_initialDirectory(ofn.lpstrInitialDir != nullptr ? ofn.lpstrInitialDir : "") {
    const CString name = Trimmed(initialName);
    const bool wildcard = HasWildcards(name);
    const bool hasFolder = name.FindOneOf("\\/:") >= 0;
    CString folder;
    // A folder in a wildcard name beats the initial directory, while one in a plain name counts
    // only when no initial directory is given. With "D:\x" as initial directory, "C:\data\*.txt"
    // starts in C:\data, but "C:\data\a.txt" starts in D:\x with "a.txt" in the name box.
    if (hasFolder && (wildcard || m_initialDirectory.IsEmpty()))
        folder = FolderOf(FullPath(name));
    else if (!m_initialDirectory.IsEmpty())
        folder = FullPath(m_initialDirectory);
    if (folder.IsEmpty() || !WindowsFolderExists(folder))
        folder = CurrentDirectory();
    m_folder = folder;
    m_nameBox = NameOf(name);
    if (wildcard) {
        m_patterns = {m_nameBox};
    } else {
        // nFilterIndex counts from 1, and 0 is taken as the first filter: 2 selects m_filters[1].
        // An index past the end falls through to "*.*".
        const std::size_t index = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
        if (index < m_filters.size() && !m_filters[index].patterns.empty())
            m_patterns = m_filters[index].patterns;
        else
            m_patterns = {"*.*"};
    }
}

// Searches the folder once per pattern, then sorts, merges duplicates and cuts to the limit. A
// pattern that finds nothing is skipped. The collecting loop stops at twice the limit, counted
// over the patterns together, which leaves room for names that overlapping patterns find twice.
std::vector<CString> FileDialogSession::ListFolder(std::size_t limit) const {
    std::vector<CString> names;
    for (const CString& pattern : m_patterns) {
        WIN32_FIND_DATA found{};
        const HANDLE search = ::FindFirstFile(Join(m_folder, pattern), &found);
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            // A native name with no Windows form would, chosen, name another file.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                pendrake::fs::IsWindowsName(found.cFileName))
                names.emplace_back(found.cFileName);
        } while (names.size() < limit * 2 && ::FindNextFile(search, &found));
        ::FindClose(search);
    }
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    // std::unique merges only neighbours, so it relies on the sort above using the same
    // case-insensitive comparison; "A.TXT" and "a.txt" become one entry.
    names.erase(
        std::unique(names.begin(), names.end(),
                    [](const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }),
        names.end());
    if (names.size() > limit)
        names.resize(limit);
    return names;
}

// Judges a name in a fixed order: wildcard, folder, default extension, refusals, overwrite
// question. Each early return leaves accepted false; an empty message then means the dialog simply
// stays open. Listeners get the text untrimmed, before any rule applies.
FileDialogSession::Submission FileDialogSession::Submit(const CString& typed) {
    NotifyInputListeners([&](InputListener& l) { l.FileSubmitted(*this, typed); });
    Submission result;
    const CString name = Trimmed(typed);
    if (name.IsEmpty())
        return result;
    CString full = FullPath(IsRooted(name) ? name : Join(m_folder, name));
    const CString last = NameOf(full);
    // Wildcards are handled before any file test, since such a name only filters. If its folder
    // does not exist, m_folder stays as it was and the new pattern applies there.
    if (HasWildcards(last)) {
        const CString folder = FolderOf(full);
        if (WindowsFolderExists(folder))
            m_folder = folder;
        m_patterns = {last};
        m_nameBox = last;
        return result;
    }
    // Tested before the default extension is added, so typing "sub" opens an existing folder of
    // that name instead of choosing "sub.txt".
    if (WindowsFolderExists(full)) {
        m_folder = full;
        m_nameBox.Empty();
        return result;
    }
    // Any dot in the last part counts as an extension: with "txt" as default, "report" becomes
    // "report.txt" but "v1.2" stays. The existence and overwrite checks below therefore see the
    // final name.
    if (!m_defExt.IsEmpty() && last.Find('.') < 0)
        full += "." + m_defExt;
    // A device, a wildcard in the folder part, a forbidden character or a folder is no file.
    if (const CString refusal = ChosenFileRefusal(full, name); !refusal.IsEmpty()) {
        result.message = refusal;
        return result;
    }
    // OFN_FILEMUSTEXIST implies the folder check, so a missing folder is reported as such and not
    // as a missing file.
    const bool pathMustExist = (m_flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0;
    if (pathMustExist && !WindowsFolderExists(FolderOf(full))) {
        result.message = name + "\nPath does not exist.\nPlease verify the correct path was given.";
        return result;
    }
    if ((m_flags & OFN_FILEMUSTEXIST) != 0 && !WindowsFileExists(full)) {
        result.message = name + "\nFile not found.\nPlease verify the correct file name was given.";
        return result;
    }
    // Only a save dialog asks. Any answer but IDYES, including the 0 ShowMessageBox gives without
    // a view, returns without a message, so the user can enter another name.
    if (!m_openDialog && (m_flags & OFN_OVERWRITEPROMPT) != 0 && WindowsFileExists(full)) {
        MessageBoxRequest ask;
        ask.owner = ActiveModalWindow();
        ask.text = full + " already exists.\nDo you want to replace it?";
        ask.caption = m_title;
        ask.style = MB_YESNO | MB_ICONEXCLAMATION;
        if (ShowMessageBox(ask) != IDYES)
            return result;
    }
    result.accepted = true;
    result.path = full;
    // DoModal reads the choice from here through AcceptedPath, not from the Submission the view
    // received.
    m_accepted = full;
    return result;
}

} // namespace pendrake::window

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog) {
    // m_ofn points at the dialog's own buffers by default. A caller that wants room for longer
    // paths can set lpstrFile and nMaxFile before DoModal, which uses whatever is there.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = flags;
    if (defExt != nullptr) {
        m_strDefExt = defExt;
        m_ofn.lpstrDefExt = m_strDefExt.GetString();
    }
    if (fileName != nullptr) {
        // Cut to the buffer, always terminated.
        const std::size_t length = std::min<std::size_t>(std::strlen(fileName), MAX_PATH - 1);
        std::memcpy(m_szFileName, fileName, length);
        m_szFileName[length] = '\0';
    }
    if (filter != nullptr) {
        m_strFilter = filter;
        std::replace(m_strFilter.begin(), m_strFilter.end(), '|', '\0');
        // The first NUL ends the last text, the second is the empty text that ends the list.
        // "Desc|*.a" thus becomes "Desc", "*.a" and an empty text, even without closing bars.
        m_strFilter.push_back('\0');
        m_strFilter.push_back('\0');
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

// DoModal calls this directly and ignores the result; an override can relabel controls here
// because the session is already set.
BOOL CFileDialog::OnInitDialog() {
    return TRUE;
}

// Has an effect only while DoModal runs, as m_pSession is null otherwise. A null text sets an
// empty label.
void CFileDialog::SetControlText(int id, LPCSTR text) {
    if (m_pSession != nullptr)
        m_pSession->SetLabel(id, text != nullptr ? text : "");
}

INT_PTR CFileDialog::DoModal() {
    using namespace pendrake::window;
    DialogView* view = GetDialogView();
    if (view == nullptr)
        return IDCANCEL;
    // Taken before the view runs, so that OFN_NOCHANGEDIR can undo any change of directory made
    // meanwhile.
    char savedDirectory[MAX_PATH] = {};
    const DWORD savedLength = ::GetCurrentDirectory(MAX_PATH, savedDirectory);
    if (m_ofn.hwndOwner == nullptr)
        m_ofn.hwndOwner =
            m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : ActiveModalWindow();
    const CString initialName = m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : "";

    FileDialogSession session(m_bOpenFileDialog != FALSE, m_ofn, initialName);
    // The session lives on this stack frame. The scope object is declared after it and so
    // destroyed first, clearing m_pSession on each way out before the session is gone.
    struct SessionScope {
        FileDialogSession*& slot;
        ~SessionScope() { slot = nullptr; }
    } scope{m_pSession};
    m_pSession = &session;
    OnInitDialog();
    // Both conditions are needed: a view that answers true without a name accepted by Submit
    // counts as Cancel.
    const bool accepted = view->RunFileDialog(session) && !session.AcceptedPath().IsEmpty();
    if (!accepted)
        NotifyInputListeners([&](InputListener& l) { l.FileDialogCancelled(session); });

    if ((m_ofn.Flags & OFN_NOCHANGEDIR) != 0 && savedLength > 0 && savedLength < MAX_PATH)
        ::SetCurrentDirectory(savedDirectory);
    if (!accepted)
        return IDCANCEL;
    const CString& path = session.AcceptedPath();
    // The path needs room for its NUL, so a buffer of MAX_PATH (260) takes at most 259 characters.
    if (m_ofn.lpstrFile == nullptr || static_cast<DWORD>(path.GetLength()) >= m_ofn.nMaxFile)
        return IDCANCEL; // the caller's buffer cannot hold the choice: nothing is cut
    std::memcpy(m_ofn.lpstrFile, path.GetString(), static_cast<std::size_t>(path.GetLength()) + 1);
    const int slash = path.ReverseFind('\\');
    m_ofn.nFileOffset = static_cast<WORD>(slash + 1);
    const int dot = path.ReverseFind('.');
    // For "C:\a\b.txt" the slash is at 4 and the dot at 6, giving offsets 5 and 7. Without a dot
    // in the name, or with one only in a folder, the offset is the path's length, where the NUL
    // stands.
    m_ofn.nFileExtension = static_cast<WORD>(dot > slash ? dot + 1 : path.GetLength());
    if (m_ofn.lpstrFileTitle != nullptr && m_ofn.nMaxFileTitle > 0) {
        const CString name = path.Mid(slash + 1);
        // Unlike the path, the title is cut to fit: the built-in buffer of 64 keeps 63 characters
        // and the NUL.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(name.GetLength()),
                                                    m_ofn.nMaxFileTitle - 1);
        std::memcpy(m_ofn.lpstrFileTitle, name.GetString(), n);
        m_ofn.lpstrFileTitle[n] = '\0';
    }
    // Without OFN_NOCHANGEDIR, an accepted choice makes its folder the process's current
    // directory, so later relative paths resolve there.
    if ((m_ofn.Flags & OFN_NOCHANGEDIR) == 0) {
        const CString folder = slash == 2 ? path.Left(3) : path.Left(slash);
        ::SetCurrentDirectory(folder);
    }
    return IDOK;
}

// Reads the buffer, not the session, so it works after DoModal has returned. Before that, or after
// Cancel, it gives the name the buffer already held.
CString CFileDialog::GetPathName() const {
    return m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const {
    const CString path = GetPathName();
    return path.Mid(path.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

// Only the last extension goes: "a.tar.gz" has the title "a.tar" and the extension "gz".
CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}
