// Where the host's 8-bit text and the XML document's Unicode text meet.

#include "xml/XMLText.h"

#include "platform/base/CodePage.h"

#include <climits>
#include <new>

namespace Tarn {

DOMString ToDocumentText(const char* ansi) {
    try {
        return pendrake::codepage::AnsiToUtf8(ansi ? std::string_view(ansi) : std::string_view());
    } catch (const std::bad_alloc&) {
        throw _com_error(E_OUTOFMEMORY);
    }
}

// The result borrows from `ansi` or from `storage`, so both must outlive it unchanged. `storage`
// is written only when a conversion happens.
std::string_view ToDocumentTextView(const char* ansi, DOMString& storage) {
    if (ansi == nullptr)
        return {};
    // Measured and checked for ASCII in one pass: these are short names, asked for often.
    unsigned char high = 0;
    std::size_t length = 0;
    for (; ansi[length] != '\0'; ++length)
        high |= static_cast<unsigned char>(ansi[length]);
    // OR-ing keeps a top bit seen anywhere: bytes 0x61 and 0xE9 give 0xE9, so that text is
    // converted.
    if (high < 0x80 && pendrake::codepage::AsciiPassesUnchanged())
        return std::string_view(ansi, length);
    storage = ToDocumentText(ansi);
    return storage;
}

CString FromDocumentText(std::string_view unicode) {
    try {
        return CString(pendrake::codepage::Utf8ToAnsi(unicode));
    } catch (const std::bad_alloc&) {
        throw _com_error(E_OUTOFMEMORY);
    }
}

CString FromDocumentText(DOMString&& unicode) {
    try {
        // After this call, even one that throws, the caller can't rely on what `unicode` holds.
        return CString(pendrake::codepage::TakeUtf8AsAnsi(std::move(unicode)));
    } catch (const std::bad_alloc&) {
        throw _com_error(E_OUTOFMEMORY);
    }
}

bool PassesAsHostText(std::string_view unicode) {
    return unicode.size() <= static_cast<std::size_t>(INT_MAX) &&
           pendrake::codepage::PassesUnchanged(unicode);
}

void AssignFromDocumentText(CString& target, std::string_view unicode) {
    if (!PassesAsHostText(unicode)) {
        target = FromDocumentText(unicode);
        return;
    }
    try {
        target.SetString(unicode.data(), static_cast<int>(unicode.size()));
    } catch (const std::bad_alloc&) {
        throw _com_error(E_OUTOFMEMORY);
    }
}

} // namespace Tarn
