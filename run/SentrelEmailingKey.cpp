// The system-wide QC e-mail settings under HKEY_LOCAL_MACHINE, saved and loaded together.

#include "run/SentrelEmailingKey.h"

#include "platform/storage/Registry.h"

#include <cstdint>

namespace pendrake::run {

namespace {

// A writer may change the value between the size query and the read; try again a few times
// with the new size rather than give up on the first race.
constexpr int kReadAttempts = 4;

} // namespace

SentrelEmailingKey::SentrelEmailingKey() {
    HKEY key = nullptr;
    m_status = RegCreateKey(HKEY_LOCAL_MACHINE, kSentrelEmailingKey, &key);
    if (m_status == ERROR_SUCCESS)
        m_key = key;
}

SentrelEmailingKey::~SentrelEmailingKey() {
    if (m_key != nullptr)
        RegCloseKey(m_key);
}

bool ReadValueBytes(HKEY key, const char* name, std::string& bytes) {
    DWORD size = 0;
    if (RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        std::string buffer(size, '\0');
        DWORD got = size;
        // A zero-sized value still needs a buffer pointer to be read rather than sized.
        BYTE empty = 0;
        BYTE* data = size > 0 ? reinterpret_cast<BYTE*>(buffer.data()) : &empty;
        const LONG status = RegQueryValueEx(key, name, nullptr, nullptr, data, &got);
        if (status == ERROR_SUCCESS) {
            buffer.resize(got < size ? got : size);
            bytes = std::move(buffer);
            return true;
        }
        if (status != ERROR_MORE_DATA)
            return false;
        size = got;
    }
    return false;
}

int FlagFromBytes(const std::string& bytes) {
    std::uint32_t value = 0;
    const std::size_t count = bytes.size() < 4 ? bytes.size() : 4;
    for (std::size_t i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return static_cast<int>(value);
}

CString TextFromBytes(const std::string& bytes) {
    const std::size_t end = bytes.find('\0');
    return CString(std::string(bytes, 0, end == std::string::npos ? bytes.size() : end));
}

} // namespace pendrake::run
