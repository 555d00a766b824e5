// CString: the framework's 8-bit string in the ANSI code page.

#include "platform/base/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The cast is needed because isspace is defined only for EOF and 0 to 255, and a byte such as 0xE9
// is negative where char is signed.
bool IsSpace(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

char LowerAscii(char ch) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// Clamps a start index and a count into the string, as the framework does.
std::pair<size_t, size_t> Clamp(int length, int first, int count) {
    // The start is clamped first because the count is then limited to what remains after it. For
    // length 5, start 3 and count 10 give {3, 2}; start 9 gives {5, 0}, an empty range that substr
    // and erase still accept. A negative start becomes 0 without shortening the count.
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    return {static_cast<size_t>(first), static_cast<size_t>(count)};
}

} // namespace

// Copies exactly length bytes without looking for a terminator, so embedded NULs are kept and the
// caller must supply that many readable bytes.
CString::CString(const char* text, int length) {
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
    m_text = text ? text : "";
    return *this;
}

void CString::SetString(const char* text, int length) {
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
    else
        m_text.clear();
}

CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const char* text) {
    if (text)
        m_text += text;
    return *this;
}

CString& CString::operator+=(char ch) {
    m_text += ch;
    return *this;
}

// strcmp stops at the first NUL, whereas operator== between two CStrings compares the full
// lengths. A null argument compares as an empty string.
int CString::Compare(const char* other) const {
    return std::strcmp(m_text.c_str(), other ? other : "");
}

int CString::CompareNoCase(const char* other) const {
    const char* a = m_text.c_str();
    const char* b = other ? other : "";
    for (;; ++a, ++b) {
        const int ca = static_cast<unsigned char>(LowerAscii(*a));
        const int cb = static_cast<unsigned char>(LowerAscii(*b));
        // Equal bytes that are both 0 mean both texts ended together, so the result is 0. The
        // bytes are compared as unsigned, which puts 0xE9 after 'z'.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
    // Unlike the single-character search, start may equal the length here: an empty sub is then
    // found at the very end, so searching "abc" for "" from 3 answers 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    const size_t pos = m_text.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* charSet) const {
    if (!charSet || !*charSet)
        return -1;
    const size_t pos = m_text.find_first_of(charSet);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const {
    const auto [first, n] = Clamp(GetLength(), 0, count);
    return CString(m_text.substr(first, n));
}

CString CString::Mid(int first) const {
    // The full length is more than can remain after first, and Clamp cuts it down to the rest of
    // the text.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    const auto [start, n] = Clamp(GetLength(), first, count);
    return CString(m_text.substr(start, n));
}

CString CString::Right(int count) const {
    // Clamping keeps the subtraction below from wrapping around. Right(2) of "abcde" starts at 3,
    // and a count above 5 returns the whole text.
    const int n = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(n)));
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    for (char& ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText) {
    if (!oldText || !*oldText)
        return 0;
    const std::string_view from(oldText);
    const std::string_view to(newText ? newText : "");
    // The result is built apart and m_text stays unchanged during the scan, so both arguments may
    // point into this string. Inserted text is never searched again: replacing "a" by "aa" in
    // "aaa" gives six letters and a count of 3.
    std::string result;
    int count = 0;
    size_t pos = 0;
    for (size_t hit; (hit = m_text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        result.append(m_text, pos, hit - pos);
        result.append(to);
        ++count;
    }
    if (count) {
        // The text after the last match still has to be copied. Without a match this block is
        // skipped and the string keeps its buffer.
        result.append(m_text, pos, std::string::npos);
        m_text = std::move(result);
    }
    return count;
}

int CString::Remove(char ch) {
    const auto old = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(old - m_text.size());
}

int CString::Insert(int index, const char* text) {
    const size_t at = static_cast<size_t>(std::clamp(index, 0, GetLength()));
    m_text.insert(at, text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    const auto [start, n] = Clamp(GetLength(), index, count);
    m_text.erase(start, n);
    return GetLength();
}

CString& CString::TrimLeft() {
    const auto it = std::find_if_not(m_text.begin(), m_text.end(), IsSpace);
    m_text.erase(m_text.begin(), it);
    return *this;
}

CString& CString::TrimLeft(char target) {
    // A NUL target makes an empty set, which trims nothing.
    const char set[2] = {target, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const char* targets) {
    const size_t pos = m_text.find_first_not_of(targets ? targets : "");
    // npos means every character belongs to the set, or the string is empty, so all of it goes.
    m_text.erase(0, pos == std::string::npos ? m_text.size() : pos);
    return *this;
}

CString& CString::TrimRight() {
    const auto it = std::find_if_not(m_text.rbegin(), m_text.rend(), IsSpace);
    // base() points just past the last character that is not a space, so only the trailing run is
    // erased. For a text of spaces alone it is begin(), and the string becomes empty.
    m_text.erase(it.base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(char target) {
    const char set[2] = {target, '\0'};
    return TrimRight(set);
}

CString& CString::TrimRight(const char* targets) {
    const size_t pos = m_text.find_last_not_of(targets ? targets : "");
    m_text.erase(pos == std::string::npos ? 0 : pos + 1);
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), LowerAscii);
    return *this;
}

CString& CString::MakeUpper() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), [](char ch) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    });
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

void CString::FormatV(const char* format, va_list args) {
    if (!format) {
        m_text.clear();
        return;
    }
    va_list measure;
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after vsnprintf has consumed it.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0) {
        m_text.clear();
        return;
    }
    // Formatting into a separate string lets an argument point at this string's own text, as in
    // s.Format("%s!", s.GetString()). The size plus one passed below covers the terminator, which
    // lands on the one std::string already keeps.
    std::string result(static_cast<size_t>(needed), '\0');
    std::vsnprintf(result.data(), result.size() + 1, format, args);
    m_text = std::move(result);
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    // The tail is formatted separately, so arguments that point into this string stay valid until
    // the append.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

// Grows the text with NULs but never shortens it. The padding counts towards GetLength until
// ReleaseBuffer cuts it off, and the pointer is good only until the string next reallocates.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength), '\0');
    return m_text.data();
}

char* CString::GetBufferSetLength(int length) {
    m_text.resize(static_cast<size_t>(std::max(length, 0)), '\0');
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_text.c_str()));
    // The length can only shrink here. After GetBuffer(260) and a write of "abc", ReleaseBuffer()
    // leaves length 3, and a newLength above the current length changes nothing.
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.str() + b.str());
}
CString operator+(const CString& a, const char* b) {
    return CString(a.str() + (b ? b : ""));
}
CString operator+(const char* a, const CString& b) {
    return CString((a ? a : "") + b.str());
}
CString operator+(const CString& a, char b) {
    return CString(a.str() + b);
}
CString operator+(char a, const CString& b) {
    return CString(a + b.str());
}
