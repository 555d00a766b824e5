#pragma once

// The framework's file status record and the static status query of its file class. The
// security layer's CFileS::GetStatus builds on CFile::GetStatus.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/fs/CTime.h"

#include <cstdint>

struct CFileStatus {
    CTime m_ctime; // creation
    CTime m_mtime; // last write
    CTime m_atime; // last access
    std::uint64_t m_size = 0;
    BYTE m_attribute = 0; // CFile::Attribute bits
    BYTE m_padding = 0;
    char m_szFullName[MAX_PATH] = {}; // the full Windows path, cut to fit and terminated
};

class PLATFORM_API CFile {
public:
    // The framework's own names; `system` is also the C library's function.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wshadow"
#endif
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    // Nonzero when the path names a file or folder; the record then describes it. Zero (with
    // the thread's last error set) when it does not, and the record is cleared.
    static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
};
