// The stand-in's sample-list file (.spl): its text form, read whole, bounded and checked.

#include "host/standins/SampleListFormat.h"

#include "host/standins/BoundedFile.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace pendrake::samples {

namespace {

// The number and the six texts of a SampleRecord; the indexes 1 to 6 used in ParseSampleList
// depend on this order.
constexpr std::size_t kFieldCount = 7;

// Gives one field more than there are tabs, so even an empty line has a fields[0]. "1\tA\t" gives
// "1", "A" and "". The views point into the caller's line and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// Nothing is trimmed here: a '#' after a space does not make a comment.
bool IsComment(std::string_view line) {
    return !line.empty() && line.front() == '#';
}

// Takes the zero-based index into the lines and shows it counted from 1.
std::string Where(std::size_t index) {
    return "line " + std::to_string(index + 1) + ": ";
}

} // namespace

bool ParseSampleList(const std::string& text, std::vector<SampleRecord>& samples,
                     std::string& problem) {
    // Stays empty on every failure; the rows gather in `parsed` and are handed over at the end.
    samples.clear();
    if (pendrake::hostfiles::LooksBinary(text)) {
        problem = "the file holds binary data, not a sample list";
        return false;
    }
    // Tabs and line breaks are the same bytes in UTF-8 and the code page, so the whole text is
    // converted once and the fields are split from the host's own text.
    std::string body(text);
    // The mark has to go before the conversion: SplitLines knows it only by its UTF-8 bytes, and
    // it is given the converted text.
    if (body.starts_with("\xEF\xBB\xBF"))
        body.erase(0, 3);
    const auto split = pendrake::hostfiles::SplitLines(pendrake::codepage::Utf8ToAnsi(body));
    const auto& lines = split.lines;
    if (lines.empty() || lines.front() != kSignature) {
        problem = std::string("the file does not start with \"") + kSignature + "\"";
        return false;
    }
    // A row cut in the middle could still pass as a valid one, since trailing fields may be
    // missing: "12\tBla" would read as sample 12 named "Bla".
    if (!split.endsWithBreak) {
        problem = Where(lines.size() - 1) + "the last line has no line break: the file is cut "
                                            "short";
        return false;
    }
    bool haveColumns = false;
    std::vector<SampleRecord> parsed;
    // Blank and comment lines count in lines.size(), so the reservation is capped at the most
    // samples a list may hold.
    parsed.reserve(std::min<std::size_t>(lines.size(), kMaxSamples));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || IsComment(line))
            continue;
        // The first line after the signature that is neither blank nor a comment must be the
        // column names, byte for byte.
        if (!haveColumns) {
            if (line != kColumns) {
                problem = Where(i) + "the column names are not " +
                          "Number, Name, Vial, Type, DataFile, Method, Comment";
                return false;
            }
            haveColumns = true;
            continue;
        }
        // Fewer than seven fields are accepted, and the missing ones stay empty: "3\tBlank" sets
        // only number and name.
        const auto fields = SplitTabs(line);
        if (fields.size() > kFieldCount) {
            problem = Where(i) + "more than 7 fields";
            return false;
        }
        int number = 0;
        const std::string_view first = fields[0];
        const auto [end, error] =
            std::from_chars(first.data(), first.data() + first.size(), number);
        // Derived from the rows accepted so far, so blank and comment lines do not disturb the
        // count. After two samples 3 is due; a repeated 2 or a skip to 4 is refused.
        const int expected = static_cast<int>(parsed.size()) + 1;
        if (error != std::errc() || end != first.data() + first.size() || number != expected) {
            problem = Where(i) + "the sample's number is \"" + std::string(first) +
                      "\"; samples are numbered 1, 2, 3 ... in order, so " +
                      std::to_string(expected) + " is due";
            return false;
        }
        if (expected > kMaxSamples) {
            problem = Where(i) + "more than " + std::to_string(kMaxSamples) + " samples";
            return false;
        }
        std::array<CString, kFieldCount> values;
        for (std::size_t f = 1; f < fields.size(); ++f) {
            // A CR is a line break only before the LF; one inside a line would be a field no
            // sample list can be written with.
            if (fields[f].find('\r') != std::string_view::npos) {
                problem = Where(i) + "a field holds a line break";
                return false;
            }
            // Measured after conversion, in code-page bytes: 259 fit a MAX_PATH buffer with the
            // terminator, 260 do not.
            if (fields[f].size() >= MAX_PATH) {
                problem = Where(i) + "a field longer than 259 bytes";
                return false;
            }
            values[f] = CString(fields[f]);
        }
        SampleRecord record;
        record.number = number;
        record.name = values[1];
        record.vial = values[2];
        record.type = values[3];
        record.dataFile = values[4];
        record.method = values[5];
        record.comment = values[6];
        parsed.push_back(std::move(record));
    }
    // Column names without any rows are fine and give an empty list; only their absence is an
    // error.
    if (!haveColumns) {
        problem = "the file has no line of column names";
        return false;
    }
    samples = std::move(parsed);
    return true;
}

bool FormatSampleList(const std::vector<SampleRecord>& samples, std::string& text,
                      std::string& problem) {
    // Built in place, so after a false return the text may hold the header and some rows and must
    // not be used.
    text = std::string(kSignature) + "\r\n" + kColumns + "\r\n";
    if (samples.size() > static_cast<std::size_t>(kMaxSamples)) {
        problem = "a sample list holds at most " + std::to_string(kMaxSamples) + " samples";
        return false;
    }
    int expected = 1;
    for (const SampleRecord& sample : samples) {
        if (sample.number != expected++) {
            problem = "samples are numbered 1, 2, 3 ... in order";
            return false;
        }
        const CString* fields[] = {&sample.name,     &sample.vial,   &sample.type,
                                   &sample.dataFile, &sample.method, &sample.comment};
        std::string row = std::to_string(sample.number);
        for (const CString* field : fields) {
            const std::string utf8 = pendrake::codepage::AnsiToUtf8(field->str());
            // LooksBinary lets tab, CR and LF through, but inside a field they would split the
            // row, so they are looked for separately.
            if (pendrake::hostfiles::LooksBinary(utf8) ||
                utf8.find_first_of("\t\r\n") != std::string::npos) {
                problem = "sample " + std::to_string(sample.number) +
                          ": a field holds a tab, a line break or a control character";
                return false;
            }
            // The host's buffers hold the field in the code page, as reading measures it.
            if (field->str().size() >= MAX_PATH) {
                problem =
                    "sample " + std::to_string(sample.number) + ": a field longer than 259 bytes";
                return false;
            }
            // A tab is written for empty fields too, so every row reads back with all seven.
            row += "\t" + utf8;
        }
        text += row + "\r\n";
    }
    return true;
}

// The numbers run from 1 without gaps, as FormatSampleList demands. A count of zero or less gives
// an empty list, and an empty folder leaves dataFile empty.
std::vector<SampleRecord> NumberedSamples(int count, const std::string& dataFolder) {
    std::vector<SampleRecord> samples;
    for (int i = 1; i <= count; ++i) {
        SampleRecord sample;
        sample.number = i;
        sample.name = ("Sample " + std::to_string(i)).c_str();
        sample.vial = std::to_string(i).c_str();
        sample.type = "Unknown";
        if (!dataFolder.empty()) {
            char name[32];
            // Pads to at least three digits: 7 gives "Sample 007.raw", 1000 gives "Sample
            // 1000.raw". Even a ten-digit number needs only 22 bytes with the terminator.
            std::snprintf(name, sizeof name, "Sample %03d.raw", i);
            std::string folder = dataFolder;
            // "C:\Data" and "C:\Data\" both lead to "C:\Data\Sample 007.raw".
            if (folder.back() != '\\')
                folder += '\\';
            sample.dataFile = (folder + name).c_str();
        }
        samples.push_back(std::move(sample));
    }
    return samples;
}

} // namespace pendrake::samples
