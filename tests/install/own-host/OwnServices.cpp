// The host's services as a host other than ours provides them: its own working folder, its
// own security service (which denies right 2011, the scheduling flags, that our stand-ins
// grant), no data browser, no projects and no sample lists. Each keeps to the contract
// docs/host-interface.md states.

#include "OwnServices.h"

#include <pendrake/host/DataBrowser.h>
#include <pendrake/host/HostUtility.h>
#include <pendrake/host/SampleFile.h>
#include <pendrake/host/SecureFileDialog.h>
#include <pendrake/host/Security.h>
#include <pendrake/host/TeskProject.h>

#include <pendrake/platform/fs/WinPath.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Copies `text` into a buffer of `size` bytes, cut to fit and always terminated.
BOOL CopyOut(const std::string& text, LPSTR output, DWORD size) {
    if (output == nullptr || size == 0)
        return FALSE;
    const std::size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(output, text.data(), length);
    output[length] = '\0';
    return length == text.size() ? TRUE : FALSE;
}

} // namespace

std::vector<UINT> g_rightsAsked;

extern "C" {

BOOL GetCorvantaWorkingDir(LPSTR directory) {
    CopyOut(kOwnWorkingDir, directory, MAX_PATH);
    // The folder is made when it is missing.
    const auto native = pendrake::fs::ToNativePath(kOwnWorkingDir);
    std::error_code error;
    return native && (std::filesystem::create_directories(*native, error) || !error) ? TRUE : FALSE;
}

BOOL CreatePathName(LPCSTR baseName, LPCSTR directory, LPCSTR extension, LPSTR output, DWORD size) {
    std::string path = directory ? directory : "";
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += baseName ? baseName : "";
    if (extension && *extension) {
        if (*extension != '.')
            path += '.';
        path += extension;
    }
    return CopyOut(path, output, size);
}

// This host keeps no data-file records: a record names nothing, and no path becomes one.
BOOL ConvertPathToRaltFile(RALTFILE* record, LPCSTR /*path*/) {
    if (record != nullptr)
        std::memset(record, 0, sizeof(RALTFILE));
    return FALSE;
}

BOOL ConvertRaltFileToPath(LPSTR output, DWORD size, const RALTFILE* /*record*/) {
    CopyOut("", output, size);
    return FALSE;
}

INT BroFileOpen(HWND /*owner*/, RALTFILE* /*record*/, INT* /*options*/, LPCSTR /*title*/) {
    return 0; // the user cancelled
}

} // extern "C"

int CFileAccess::IsSecurityEnabled() {
    return 1;
}

int CFileAccess::SecurityEnquireNoAudit(HWND /*owner*/, UINT right) {
    g_rightsAsked.push_back(right);
    return right == kDeniedRight ? 0 : 1;
}

int SecurityEnquireNoAudit(HWND owner, UINT right) {
    return CFileAccess::SecurityEnquireNoAudit(owner, right);
}

int CFileAccess::CheckFilename(const char* /*path*/) {
    return 1;
}

int CFileAccess::GetLimsLocation(char* location, int* /*namingType*/) {
    if (location != nullptr)
        location[0] = '\0';
    return 0;
}

HANDLE CFileAccess::CreateFileS(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                                SECURITY_ATTRIBUTES* security, DWORD creationDisposition,
                                DWORD flagsAndAttributes, HANDLE templateFile, BOOL secured) {
    if (secured && !CheckFilename(fileName)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFile(fileName, desiredAccess, shareMode, security, creationDisposition,
                      flagsAndAttributes, templateFile);
}

BOOL CFileAccess::CloseHandleS(HANDLE handle) {
    return CloseHandle(handle);
}

int CFileS::GetStatus(const char* path, CFileStatus& status) {
    return path != nullptr && CFile::GetStatus(path, status) ? 1 : 0;
}

CFileDialogS::CFileDialogS(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags,
                           LPCTSTR filter, CWnd* parent)
    : CFileDialog(openFileDialog, defExt, fileName, flags, filter, parent) {}

INT_PTR CFileDialogS::DoModal() {
    m_ofn.Flags &= ~OFN_SECURE_LOCATION; // every location is allowed here
    return CFileDialog::DoModal();
}

CTeskProject::CTeskProject(const char* project) : m_folder(project ? project : "") {}
CTeskProject::~CTeskProject() = default;

int CTeskProject::LoadSettings() {
    m_problem = "this host has no projects";
    return 0;
}

int CTeskProject::GetProjectFile(CString& /*file*/) const {
    return 0;
}

int CTeskProject::GetCurrentFile(int /*kind*/, CString& /*file*/) const {
    return 0;
}

int CTeskProject::SelectProject(CWnd* /*parent*/, CString& /*chosen*/, const char* /*current*/) {
    return 0;
}

CSampleFile::CSampleFile() = default;
CSampleFile::~CSampleFile() = default;

int CSampleFile::Open(const char* /*path*/, UINT /*mode*/) {
    m_problem = "this host has no sample lists";
    return 0;
}

int CSampleFile::GetLength() {
    return 0;
}

void CSampleFile::Close() {
    m_open = false;
    m_samples.clear();
}
