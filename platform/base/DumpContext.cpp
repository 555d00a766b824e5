/*
 * Gathers dumped values as text, with every insertion operator going through Append. When m_pText
 * is set, the text goes straight into that string; otherwise it waits in m_pending until a newline
 * completes a line for the trace output. Flush, also run by the destructor, sends a last line that
 * had no newline.
 */
#include "platform/base/DumpContext.h"

#include "platform/base/TraceOutput.h"

#include <cstdint>
#include <cstdio>
#include <string>

CDumpContext afxDump;

CDumpContext::~CDumpContext() {
    Flush();
}

void CDumpContext::Append(std::string_view text) {
    if (m_pText != nullptr) {
        m_pText->append(text);
        return;
    }
    // The trace output takes whole lines.
    for (;;) {
        // With "x" pending, "a\nb" writes the line "xa" and keeps "b" for later.
        const size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            m_pending.append(text);
            return;
        }
        m_pending.append(text.substr(0, newline));
        pendrake::trace::Write("object", m_pending);
        m_pending.clear();
        text.remove_prefix(newline + 1);
    }
}

void CDumpContext::Flush() {
    // Nothing is written when no text is pending, so a dump that ended in a newline gets no extra
    // blank line.
    if (m_pText == nullptr && !m_pending.empty()) {
        pendrake::trace::Write("object", m_pending);
        m_pending.clear();
    }
}

CDumpContext& CDumpContext::operator<<(LPCSTR text) {
    Append(text != nullptr ? std::string_view(text) : std::string_view("(null)"));
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* pointer) {
    // As the framework writes an address: "$" and every hexadecimal digit of the pointer.
    char text[2 + 2 * sizeof(void*) + 1];
    // The star takes the digit count as the width, 16 for 8-byte pointers, and zeros fill the
    // front.
    std::snprintf(text, sizeof text, "$%0*lX", static_cast<int>(2 * sizeof(void*)),
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pointer)));
    Append(text);
    return *this;
}

CDumpContext& CDumpContext::operator<<(int value) {
    Append(std::to_string(value));
    return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned value) {
    Append(std::to_string(value));
    return *this;
}
CDumpContext& CDumpContext::operator<<(long value) {
    Append(std::to_string(value));
    return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned long value) {
    Append(std::to_string(value));
    return *this;
}
CDumpContext& CDumpContext::operator<<(long long value) {
    Append(std::to_string(value));
    return *this;
}
CDumpContext& CDumpContext::operator<<(unsigned long long value) {
    Append(std::to_string(value));
    return *this;
}
