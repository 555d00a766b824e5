// CFileStatus and CFile::GetStatus on the mapped native file.

#include "platform/fs/FileStatus.h"

#include "platform/base/LastError.h"
#include "platform/fs/NativeFile.h"
#include "platform/fs/WinPath.h"

using namespace pendrake::fs;

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
    rStatus = CFileStatus{};
    const auto native = native::MapForCall(lpszFileName);
    if (!native)
        return FALSE;
    int err = 0;
    const auto info = native::Query(*native, err);
    if (!info) {
        SetLastError(native::ErrorFromErrno(err, *native));
        return FALSE;
    }
    rStatus.m_ctime = CTime(info->created.seconds);
    rStatus.m_mtime = CTime(info->written.seconds);
    rStatus.m_atime = CTime(info->accessed.seconds);
    rStatus.m_size = info->size;
    rStatus.m_attribute = static_cast<BYTE>(info->attributes & 0xFFu);
    native::CopyCut(FullWindowsPath(lpszFileName).str(), rStatus.m_szFullName,
                    sizeof rStatus.m_szFullName);
    return TRUE;
}
