// The stored form of the QC e-mail password, as the host's e-mail sender reads it back.

#include "run/PasswordScrambling.h"

#include <string>

namespace pendrake::run {

namespace {

// +1 encodes, -1 decodes; all arithmetic is on bytes, modulo 256.
CString Shift(const CString& text, const CString& key, int direction) {
    const std::string& in = text.str();
    if (in.empty())
        return CString();
    const std::string keyBytes = key.IsEmpty() ? std::string(1, '\0') : key.str();
    const unsigned multiplier = static_cast<unsigned>(in.size() & 0xFF);
    std::string out(in.size(), '\0');
    std::size_t j = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const unsigned offset = multiplier * static_cast<unsigned char>(keyBytes[j]);
        const unsigned byte = static_cast<unsigned char>(in[i]);
        const unsigned shifted = direction > 0 ? byte + offset : byte + 256u * 256u - offset;
        out[i] = static_cast<char>(static_cast<unsigned char>(shifted & 0xFF));
        if (++j == keyBytes.size())
            j = 0;
    }
    return CString(std::move(out));
}

} // namespace

CString EncodePassword(const CString& text, const CString& key) {
    return Shift(text, key, +1);
}

CString DecodePassword(const CString& text, const CString& key) {
    return Shift(text, key, -1);
}

} // namespace pendrake::run
