#pragma once

// CArchive: what CObject::Serialize is given. It names the direction (storing or loading) and
// the file. No class of this system serialises anything, so the archive carries no data.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

class CFile;

class PLATFORM_API CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0 ? TRUE : FALSE; }
    BOOL IsStoring() const { return (m_nMode & load) == 0 ? TRUE : FALSE; }
    CFile* GetFile() const { return m_pFile; }

private:
    CFile* m_pFile;
    UINT m_nMode;
};
