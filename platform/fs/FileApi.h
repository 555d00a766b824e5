#pragma once

// The Win32 file functions the dialogs use, on Windows paths (mapped through WinPath.h).
// Each sets the thread's last error (LastError.h) when it fails. Handles are opaque values
// that name an entry of a table: an unknown or closed handle fails with ERROR_INVALID_HANDLE
// and never touches memory; open handles are released at the latest when the process ends.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/base/LastError.h"

// 100-nanosecond intervals since 1 January 1601 (UTC), split in two halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14]; // no short names here: always empty
};
using WIN32_FIND_DATAA = WIN32_FIND_DATA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// Asynchronous I/O is not offered; the functions that take one accept only a null pointer.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// The process's current directory, a full Windows path; at start the host's working
// directory. With a buffer large enough: the length copied (terminator not counted). Too
// small or null: the size needed, terminator included, and the buffer stays untouched.
PLATFORM_API DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer);
// The folder must exist. The native current directory of the process does not change.
PLATFORM_API BOOL SetCurrentDirectory(LPCSTR lpPathName);

// The full form of a path (WinPath.h's FullWindowsPath; a trailing separator stays). Returns
// like GetCurrentDirectory; lpFilePart, when given, points at the last name in the buffer,
// or is null when the path ends in a separator.
PLATFORM_API DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer,
                                   LPSTR* lpFilePart);

// Searches a folder for the names matching the last component of lpFileName, which may hold
// '*' and '?' (Win32 rules, without case); a name without wildcards finds that entry under
// its name on disk. Every folder other than a drive root also lists "." and "..". Results
// come sorted without regard to case. INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when
// nothing matches, ERROR_PATH_NOT_FOUND when the folder does not exist.
PLATFORM_API HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
// FALSE with ERROR_NO_MORE_FILES after the last match.
PLATFORM_API BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
PLATFORM_API BOOL FindClose(HANDLE hFindFile);

// FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_ARCHIVE for files, plus READONLY for
// a file without any write permission bit and HIDDEN for a name that starts with a dot.
// INVALID_FILE_ATTRIBUTES when the path names nothing.
PLATFORM_API DWORD GetFileAttributes(LPCSTR lpFileName);

// The security attributes are accepted and not applied; new folders get the usual mode.
PLATFORM_API BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
PLATFORM_API BOOL RemoveDirectory(LPCSTR lpPathName);
// Refuses folders and read-only files with ERROR_ACCESS_DENIED, as Windows does.
PLATFORM_API BOOL DeleteFile(LPCSTR lpFileName);

// Opens or creates a file with the Win32 dispositions (CREATE_NEW, CREATE_ALWAYS,
// OPEN_EXISTING, OPEN_ALWAYS, TRUNCATE_EXISTING). A folder opens only with
// FILE_FLAG_BACKUP_SEMANTICS. Access other than GENERIC_READ/GENERIC_WRITE (READ_CONTROL, 0)
// opens for queries only. Sharing modes are accepted; this platform has no mandatory locks.
PLATFORM_API HANDLE CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                               LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                               DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                               HANDLE hTemplateFile);
PLATFORM_API BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
                           LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);
PLATFORM_API BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
                            LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped);
// Closes a handle from CreateFile; a search handle is closed with FindClose.
PLATFORM_API BOOL CloseHandle(HANDLE hObject);
