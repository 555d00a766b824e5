// Conversions between the ANSI code page and UTF-8 and UTF-16.

#include "platform/base/CodePage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace pendrake::codepage {
namespace {

// Lies outside the Unicode range, so IsScalar rejects it and the encoders write '?' in its place.
// In the tables it marks a byte with no character of its own.
constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr char kReplacement = '?';

// A single-byte ANSI code page as two tables, built once through iconv. Multi-byte code pages
// (lead bytes that iconv reports as incomplete) go through iconv for every conversion.
struct CodePageTables {
    std::string name;      // as configured
    std::string converter; // the iconv name the conversions use
    bool singleByte = true;
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;
    // Multi-byte code pages: the bytes that start a two-byte character, and what a sequence
    // that makes no character becomes (Windows' default character of the code page).
    std::array<bool, 256> lead{};
    char32_t undecodable = U'?';
};

// Owns one iconv descriptor. Copying is disabled because two owners would close the same
// descriptor twice.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    // iconv_open reports failure as -1 cast to iconv_t, not as a null pointer.
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Whether the code page is one of the Shift JIS family (Windows' 932): its two bytes
// 0x82 0xA0 are the hiragana letter A.
bool IsShiftJis(const std::string& name) {
    IconvHandle decoder("UTF-32LE", name.c_str());
    char in[2] = {'\x82', '\xA0'};
    char* inPtr = in;
    size_t inLeft = sizeof in;
    char32_t out = 0;
    char* outPtr = reinterpret_cast<char*>(&out);
    size_t outLeft = sizeof out;
    return decoder.valid() &&
           iconv(decoder.get(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
           out == U'\u3042';
}

// Windows' code page 932 gives the single bytes that Shift JIS leaves undefined characters
// of their own, so that they survive a round trip, and makes what it cannot decode the
// katakana middle dot.
void AddWindowsShiftJisBytes(CodePageTables& tables) {
    const std::pair<unsigned char, char32_t> bytes[] = {{0x80, U'\u0080'},
                                                        {0xA0, U'\uF8F0'},
                                                        {0xFD, U'\uF8F1'},
                                                        {0xFE, U'\uF8F2'},
                                                        {0xFF, U'\uF8F3'}};
    for (const auto& [byte, cp] : bytes)
        if (tables.toUnicode[byte] == kInvalid && !tables.lead[byte])
            tables.toUnicode[byte] = cp;
    tables.undecodable = U'\u30FB';
}

// The converter for a configured code page. Any Shift JIS is Windows' 932 (iconv's CP932):
// there '\\' and '~' stay ASCII, and the NEC and IBM extensions are characters.
std::string ConverterFor(const std::string& name) {
    if (IsShiftJis(name) && IsShiftJis("CP932"))
        return "CP932";
    return name;
}

std::shared_ptr<const CodePageTables> BuildTables(const std::string& name) {
    const std::string converter = ConverterFor(name);
    IconvHandle decoder("UTF-32LE", converter.c_str());
    IconvHandle encoder(converter.c_str(), "UTF-32LE");
    if (!decoder.valid() || !encoder.valid())
        return nullptr;
    auto tables = std::make_shared<CodePageTables>();
    tables->name = name;
    tables->converter = converter;
    for (unsigned b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char* inPtr = &in;
        size_t inLeft = 1;
        unsigned char out[8];
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(decoder.get(), nullptr, nullptr, nullptr, nullptr);
        if (iconv(decoder.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            if (errno == EINVAL) {
                tables->singleByte = false; // a lead byte of a multi-byte code page
                tables->lead[b] = true;
            }
            tables->toUnicode[b] = kInvalid;
            continue;
        }
        tables->toUnicode[b] = out[0] | (out[1] << 8) | (out[2] << 16) | (char32_t{out[3]} << 24);
    }
    if (!tables->singleByte && IsShiftJis(converter))
        AddWindowsShiftJisBytes(*tables);
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = tables->toUnicode[b];
        if (cp != kInvalid)
            tables->fromUnicode.emplace(cp, static_cast<unsigned char>(b));
    }
    // Bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D in Windows-1252)
    // stand for the control character of the same number, as Windows maps them, so they
    // survive a round trip.
    for (unsigned b = 0x80; b < 0x100; ++b) {
        if (tables->toUnicode[b] == kInvalid && tables->singleByte &&
            !tables->fromUnicode.contains(char32_t{b})) {
            tables->toUnicode[b] = b;
            tables->fromUnicode.emplace(char32_t{b}, static_cast<unsigned char>(b));
        }
    }
    return tables;
}

std::mutex g_mutex;
// Null until first use and guarded by g_mutex. A code page change replaces the pointer; the tables
// behind it are not modified once current.
std::shared_ptr<const CodePageTables> g_current;
// Read on every conversion without the lock: whether pure ASCII passes unchanged (-1 until the
// code page is known), and a count of the code pages set, for those who keep converted text.
std::atomic<int> g_asciiPassesThrough{-1};
std::atomic<std::uint64_t> g_generation{1};

// With g_mutex held.
void MakeCurrent(std::shared_ptr<const CodePageTables> tables) {
    // The tables must not be null, since they are read right below. The letter A stands in for the
    // whole lower half, and a multi-byte page never gets the ASCII shortcut.
    g_current = std::move(tables);
    // Code pages whose lower half is ASCII let pure ASCII text pass unchanged, the common case.
    g_asciiPassesThrough.store(g_current->singleByte && g_current->toUnicode['A'] == U'A' ? 1 : 0,
                               std::memory_order_release);
    // Raised after the flag is stored, so a thread that sees the new count also sees the flag that
    // belongs to it.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

std::shared_ptr<const CodePageTables> Current() {
    std::lock_guard lock(g_mutex);
    // Built under the lock, so threads arriving together at first use share one set of tables. An
    // empty or unknown PENDRAKE_CODEPAGE falls back to Windows-1252.
    if (!g_current) {
        std::shared_ptr<const CodePageTables> tables;
        const char* configured = std::getenv("PENDRAKE_CODEPAGE");
        if (configured && *configured)
            tables = BuildTables(configured);
        if (!tables)
            tables = BuildTables("WINDOWS-1252");
        MakeCurrent(std::move(tables));
    }
    return g_current;
}

// --- Unicode scalar values <-> UTF-8 / UTF-16 ------------------------------------------------

bool IsScalar(char32_t cp) {
    // The range 0xD800 to 0xDFFF is excluded because those values are halves of UTF-16 pairs, not
    // characters.
    return cp < 0x110000 && (cp < 0xD800 || cp > 0xDFFF);
}

// Turns each malformed sequence into one kInvalid and resumes at the first byte that did not fit.
// For E9 followed by 'A', the lead asks for two more bytes, 'A' is not a continuation byte, and
// the result is kInvalid and then 'A'.
std::u32string DecodeUtf8(std::string_view in) {
    std::u32string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const unsigned char lead = static_cast<unsigned char>(in[i]);
        int extra;
        char32_t cp;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, costs one byte and
            // yields one invalid mark.
            out.push_back(kInvalid);
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j < in.size() && j <= i + extra; ++j) {
            const unsigned char c = static_cast<unsigned char>(in[j]);
            if ((c & 0xC0) != 0x80)
                break;
            cp = (cp << 6) | (c & 0x3F);
        }
        const bool complete = j == i + 1 + extra;
        // Smallest value allowed for each number of extra bytes, which rejects overlong forms: C0
        // 80 decodes to 0, below the 0x80 required for two bytes.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        out.push_back(complete && cp >= kMinimum[extra] && IsScalar(cp) ? cp : kInvalid);
        i = j;
    }
    return out;
}

// The lead byte carries the sequence length and the top bits, and each following byte carries six
// more. 0x20AC becomes E2 82 AC.
void EncodeUtf8(char32_t cp, std::string& out) {
    if (!IsScalar(cp))
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string DecodeUtf16(std::u16string_view in) {
    std::u32string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const char32_t unit = in[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
            in[i + 1] <= 0xDFFF) {
            // Each half supplies ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. The low half is then skipped, while an unpaired half becomes a single
            // kInvalid.
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (in[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(unit >= 0xD800 && unit <= 0xDFFF ? kInvalid : unit);
        }
    }
    return out;
}

void EncodeUtf16(char32_t cp, std::u16string& out) {
    if (!IsScalar(cp))
        cp = kReplacement;
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Removing the offset leaves 20 bits, the upper ten for the first unit and the lower ten
        // for the second.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// --- ANSI <-> Unicode scalar values ----------------------------------------------------------

// A unit that the code page cannot encode: '?', one for each UTF-16 unit it takes, as
// Windows converts UTF-16 unit by unit.
void AppendUnencodable(char32_t cp, std::string& out) {
    out.push_back(kReplacement);
    if (IsScalar(cp) && cp >= 0x10000)
        out.push_back(kReplacement);
}

// A lead byte takes the byte after it, whatever it is; a pair that makes no character, and a
// lead byte at the end, become the code page's default character.
std::u32string DecodeAnsiMultiByte(const CodePageTables& tables, std::string_view in,
                                   bool* whole = nullptr) {
    IconvHandle cd("UTF-32LE", tables.converter.c_str());
    std::u32string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto byte = static_cast<unsigned char>(in[i]);
        if (!tables.lead[byte]) {
            const char32_t cp = tables.toUnicode[byte];
            if (cp == kInvalid && whole)
                *whole = false;
            out.push_back(cp == kInvalid ? tables.undecodable : cp);
            ++i;
            continue;
        }
        if (i + 1 == in.size()) {
            if (whole)
                *whole = false;
            out.push_back(tables.undecodable);
            break;
        }
        char pair[2] = {in[i], in[i + 1]};
        char* inPtr = pair;
        size_t inLeft = sizeof pair;
        char32_t unit[2] = {};
        char* outPtr = reinterpret_cast<char*>(unit);
        size_t outLeft = sizeof unit;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        const bool decoded =
            iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
            inLeft == 0 && outLeft == sizeof unit - sizeof(char32_t);
        if (!decoded && whole)
            *whole = false;
        out.push_back(decoded ? unit[0] : tables.undecodable);
        i += 2;
    }
    return out;
}

std::string EncodeAnsiMultiByte(const CodePageTables& tables, const std::u32string& in) {
    IconvHandle cd(tables.converter.c_str(), "UTF-32LE");
    std::string out;
    for (char32_t cp : in) {
        if (const auto single = tables.fromUnicode.find(cp); single != tables.fromUnicode.end()) {
            out.push_back(static_cast<char>(single->second));
            continue;
        }
        if (!IsScalar(cp)) {
            AppendUnencodable(cp, out);
            continue;
        }
        char32_t unit = cp;
        char* inPtr = reinterpret_cast<char*>(&unit);
        size_t inLeft = sizeof unit;
        char buffer[16];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            AppendUnencodable(cp, out);
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        } else {
            out.append(buffer, sizeof buffer - outLeft);
        }
    }
    return out;
}

std::u32string DecodeAnsi(std::string_view in) {
    const auto tables = Current();
    if (!tables->singleByte)
        return DecodeAnsiMultiByte(*tables, in);
    std::u32string out;
    out.reserve(in.size());
    for (char ch : in) {
        const char32_t cp = tables->toUnicode[static_cast<unsigned char>(ch)];
        out.push_back(cp == kInvalid ? char32_t{kReplacement} : cp);
    }
    return out;
}

std::string EncodeAnsi(const std::u32string& in) {
    const auto tables = Current();
    if (!tables->singleByte)
        return EncodeAnsiMultiByte(*tables, in);
    std::string out;
    out.reserve(in.size());
    for (char32_t cp : in) {
        const auto it = tables->fromUnicode.find(cp);
        if (it == tables->fromUnicode.end())
            AppendUnencodable(cp, out);
        else
            out.push_back(static_cast<char>(it->second));
    }
    return out;
}

bool IsAscii(std::string_view text) {
    // Eight bytes at a time: names and paths are mostly ASCII and tested on every conversion.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads the word without requiring the text to be aligned. Up to seven leftover
        // bytes are tested singly below.
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kHighBits) != 0)
            return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

bool AsciiPassesThrough() {
    int passes = g_asciiPassesThrough.load(std::memory_order_acquire);
    if (passes < 0) {
        // Called for its side effect: it makes a code page current, after which the flag is 0 or
        // 1.
        Current();
        passes = g_asciiPassesThrough.load(std::memory_order_acquire);
    }
    return passes == 1;
}

} // namespace

bool DecodesWhole(std::string_view ansi) {
    const auto tables = Current();
    if (tables->singleByte)
        return std::none_of(ansi.begin(), ansi.end(), [&](char ch) {
            return tables->toUnicode[static_cast<unsigned char>(ch)] == kInvalid;
        });
    bool whole = true;
    DecodeAnsiMultiByte(*tables, ansi, &whole);
    return whole;
}

std::string AnsiCodePage() {
    return Current()->name;
}

bool SetAnsiCodePage(const std::string& iconvName) {
    // Built before the lock is taken, so other threads are not held up by iconv, and a failed
    // build leaves the current page alone.
    auto tables = BuildTables(iconvName);
    if (!tables)
        return false;
    std::lock_guard lock(g_mutex);
    MakeCurrent(std::move(tables));
    return true;
}

std::uint64_t AnsiCodePageGeneration() {
    // Makes sure the default page is already counted. Otherwise the first conversion would raise
    // the count, and text kept under the earlier number would look outdated.
    Current();
    return g_generation.load(std::memory_order_acquire);
}

std::string AnsiToUtf8(std::string_view ansi) {
    if (IsAscii(ansi) && AsciiPassesThrough())
        return std::string(ansi);
    std::string out;
    for (char32_t cp : DecodeAnsi(ansi))
        EncodeUtf8(cp, out);
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    if (IsAscii(utf8) && AsciiPassesThrough())
        return std::string(utf8);
    return EncodeAnsi(DecodeUtf8(utf8));
}

bool AsciiPassesUnchanged() {
    return AsciiPassesThrough();
}

bool PassesUnchanged(std::string_view text) {
    return IsAscii(text) && AsciiPassesThrough();
}

std::string TakeUtf8AsAnsi(std::string&& utf8) {
    // Moving hands over the caller's buffer without a copy. Text that does need converting is only
    // read, and the argument keeps its content.
    if (IsAscii(utf8) && AsciiPassesThrough())
        return std::move(utf8);
    return Utf8ToAnsi(std::string_view(utf8));
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string out;
    for (char32_t cp : DecodeAnsi(ansi))
        EncodeUtf16(cp, out);
    return out;
}

std::string Utf16ToAnsi(std::u16string_view utf16) {
    return EncodeAnsi(DecodeUtf16(utf16));
}

// The ANSI code page plays no part here, so characters it lacks survive; only malformed input
// becomes '?'.
std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    for (char32_t cp : DecodeUtf8(utf8))
        EncodeUtf16(cp, out);
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    for (char32_t cp : DecodeUtf16(utf16))
        EncodeUtf8(cp, out);
    return out;
}

} // namespace pendrake::codepage
