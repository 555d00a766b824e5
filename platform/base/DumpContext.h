#pragma once

// CDumpContext: where CObject::Dump writes. The default context is the trace output (area
// "object", one trace line per line written); a context can also collect the text instead.
// afxDump is the framework's own default context.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>

class PLATFORM_API CDumpContext {
public:
    // Writes to the trace output.
    CDumpContext() = default;
    // Appends to `text`.
    explicit CDumpContext(std::string& text) : m_pText(&text) {}
    ~CDumpContext();
    CDumpContext(const CDumpContext&) = delete;
    CDumpContext& operator=(const CDumpContext&) = delete;

    // How deep a dump of contained objects goes; 0 dumps only the object itself.
    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

    CDumpContext& operator<<(LPCSTR text);
    CDumpContext& operator<<(const void* pointer); // "$" and every hex digit of the address
    CDumpContext& operator<<(int value);
    CDumpContext& operator<<(unsigned value);
    CDumpContext& operator<<(long value);
    CDumpContext& operator<<(unsigned long value);
    CDumpContext& operator<<(long long value);
    CDumpContext& operator<<(unsigned long long value);

    // Writes out a line still incomplete (trace output only).
    void Flush();

private:
    void Append(std::string_view text);

    std::string* m_pText = nullptr;
    std::string m_pending; // the trace output's current line
    int m_nDepth = 0;
};

PLATFORM_API extern CDumpContext afxDump;
