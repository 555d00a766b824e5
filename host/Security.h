#pragma once

// The host's security services: whether security is switched on, the access rights of the
// current user, the folders files may be used from, the LIMS output location, and secured
// forms of file opening and of the file-status query.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/fs/FileApi.h"
#include "platform/fs/FileStatus.h"

class HOST_API CFileAccess {
public:
    // Nonzero while the host runs with security switched on.
    static int IsSecurityEnabled();
    // Nonzero when the current user holds access right `right`; leaves no audit record.
    static int SecurityEnquireNoAudit(HWND owner, UINT right);
    // Nonzero when the file may be used from where it lies. The path is made full first
    // (drive, separators, "." and "..") and then compared with the allowed folders by whole
    // names, without regard to case. An empty path names no file and is allowed.
    static int CheckFilename(const char* path);
    // Nonzero when a LIMS output location is configured: `location` (260 bytes) then holds its
    // folder and `namingType` its naming type. Otherwise `location` holds empty text.
    static int GetLimsLocation(char* location, int* namingType);
    // CreateFile on the file or folder the path names. With `secured` nonzero the path must
    // also pass CheckFilename, and a folder (opened with FILE_FLAG_BACKUP_SEMANTICS) must let
    // the current user create files in it; what is refused there does not open
    // (ERROR_ACCESS_DENIED).
    static HANDLE CreateFileS(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                              SECURITY_ATTRIBUTES* security, DWORD creationDisposition,
                              DWORD flagsAndAttributes, HANDLE templateFile, BOOL secured);
    static BOOL CloseHandleS(HANDLE handle);
};

// The same enquiry as CFileAccess::SecurityEnquireNoAudit.
HOST_API int SecurityEnquireNoAudit(HWND owner, UINT right);

class HOST_API CFileS {
public:
    // Nonzero when the file or folder exists; the record then describes it.
    static int GetStatus(const char* path, CFileStatus& status);
};
