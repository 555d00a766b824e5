#pragma once

// The system-wide QC e-mail settings under HKEY_LOCAL_MACHINE, written by the e-mail
// configuration and read by the real-time QC setup and the host's e-mail sender. Values are
// read whole, whatever their size, so a long address list is never cut.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <string>

namespace pendrake::run {

inline constexpr const char* kSentrelEmailingKey = "Software\\Halvern\\SentrelEmailing";

// Opens the key with RegCreateKey, which creates it when it is missing, and closes it again.
class SentrelEmailingKey {
public:
    SentrelEmailingKey();
    ~SentrelEmailingKey();
    SentrelEmailingKey(const SentrelEmailingKey&) = delete;
    SentrelEmailingKey& operator=(const SentrelEmailingKey&) = delete;

    // False when the key could be neither opened nor created.
    bool IsOpen() const { return m_key != nullptr; }
    HKEY Handle() const { return m_key; }
    // RegCreateKey's answer.
    LONG Status() const { return m_status; }

private:
    HKEY m_key = nullptr;
    LONG m_status = ERROR_SUCCESS;
};

// The whole stored value; false when it is absent or cannot be read.
bool ReadValueBytes(HKEY key, const char* name, std::string& bytes);
// A flag as a 32-bit integer: the first 4 bytes of the stored value (little-endian, as a
// REG_DWORD is stored); a shorter value is zero-extended.
int FlagFromBytes(const std::string& bytes);
// A text up to its first zero byte; a text stored without a terminating zero ends with its
// last byte.
CString TextFromBytes(const std::string& bytes);

} // namespace pendrake::run
