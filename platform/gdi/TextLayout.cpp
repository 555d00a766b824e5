// DrawText's layout: line breaks, '&' prefixes, ellipses.

#include "platform/gdi/TextLayout.h"

namespace pendrake::gdi {

namespace {

const std::u16string kEllipsis = u"...";

// Treats CR, LF and CR LF as one break each. A single line drops the break characters without a
// space, so "a\nb" becomes "ab". Empty text still gives one empty line, and a break at the end
// adds one.
std::vector<std::u16string> SplitLines(const std::u16string& text, bool singleLine) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            if (!singleLine)
                lines.emplace_back();
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            continue;
        }
        lines.back().push_back(ch);
    }
    return lines;
}

// "&File" becomes "File" with underline 0, and "A&&B" becomes "A&B" without an underline. When
// several characters are prefixed, the last one wins.
TextLine ResolvePrefixes(const std::u16string& line, bool prefixes) {
    TextLine result;
    if (!prefixes) {
        result.text = line;
        return result;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == u'&' && i + 1 < line.size()) {
            ++i;
            if (line[i] != u'&')
                result.underline = static_cast<int>(result.text.size());
        } else if (line[i] == u'&') {
            continue; // a trailing '&' prefixes nothing and is not shown
        }
        result.text.push_back(line[i]);
    }
    return result;
}

// Keeps as much of the text after the last backslash as possible and removes characters
// before it, inserting "..." where they were; when that is not enough, the end goes too.
void ShortenPath(const FontFace& face, TextLine& line, int width) {
    const std::u16string& text = line.text;
    // The tail keeps its backslash; text without one is all head and has an empty tail.
    const std::size_t slash = text.rfind(u'\\');
    std::u16string head = slash == std::u16string::npos ? text : text.substr(0, slash);
    const std::u16string tail = slash == std::u16string::npos ? u"" : text.substr(slash);
    while (!head.empty()) {
        // Removing a character before measuring ensures that the ellipsis replaces something. The
        // last candidate tried is the ellipsis and the tail alone.
        head.pop_back();
        const std::u16string candidate = head + kEllipsis + tail;
        if (MeasureWidth(face, candidate) <= width) {
            line.text = candidate;
            // Positions from the cut onwards no longer match the new text, so an underline there
            // is dropped.
            if (line.underline >= static_cast<int>(head.size()))
                line.underline = -1;
            return;
        }
    }
    std::u16string rest = kEllipsis + tail;
    line.underline = -1;
    // The leading ellipsis is never cut. If no character of the tail fits between two ellipses, a
    // single one remains, even when it is wider than the width.
    while (rest.size() > kEllipsis.size() && MeasureWidth(face, rest + kEllipsis) > width)
        rest.pop_back();
    line.text = rest.size() > kEllipsis.size() ? rest + kEllipsis : kEllipsis;
}

// Expects a line already found too wide, since it appends the ellipsis in every case. If nothing
// fits, the result is the bare ellipsis.
void ShortenEnd(const FontFace& face, TextLine& line, int width) {
    std::u16string head = line.text;
    while (!head.empty() && MeasureWidth(face, head + kEllipsis) > width)
        head.pop_back();
    if (line.underline >= static_cast<int>(head.size()))
        line.underline = -1;
    line.text = head + kEllipsis;
}

} // namespace

// Sums the advance of each UTF-16 unit, so the widths of parts add up to the width of the whole.
int MeasureWidth(const FontFace& face, std::u16string_view text) {
    int width = 0;
    for (char16_t ch : text)
        width += face.Advance(ch);
    return width;
}

std::vector<TextLine> LayOutText(const FontFace& face, const std::u16string& text,
                                 const TextLayoutOptions& options) {
    std::vector<TextLine> result;
    for (const std::u16string& raw : SplitLines(text, options.singleLine)) {
        // Prefixes are resolved before measuring, so a hidden '&' takes no width and the underline
        // index refers to the text as shown.
        TextLine line = ResolvePrefixes(raw, options.prefixes);
        if ((options.pathEllipsis || options.endEllipsis) &&
            MeasureWidth(face, line.text) > options.width) {
            // Path shortening takes precedence when both ellipsis options are set.
            if (options.pathEllipsis)
                ShortenPath(face, line, options.width);
            else
                ShortenEnd(face, line, options.width);
        }
        result.push_back(std::move(line));
    }
    return result;
}

} // namespace pendrake::gdi
