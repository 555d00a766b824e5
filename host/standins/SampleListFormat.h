#pragma once

// The sample-list file (.spl): a text a person can read and edit (docs/sample-list-files.md):
//
//     Corvanta Sample List 1
//     Number<TAB>Name<TAB>Vial<TAB>Type<TAB>DataFile<TAB>Method<TAB>Comment
//     1<TAB>Sample 1<TAB>1<TAB>Unknown<TAB>Data\Sample 1.raw<TAB><TAB>
//     ...
//
// UTF-8, one sample a row, fields separated by tabs, every line ended by a line break (LF or
// CR LF). Lines starting with '#' are comments. Samples are numbered 1, 2, 3 ... in order.

#include "host/SampleFile.h"
#include "platform/base/Export.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pendrake::samples {

inline constexpr const char* kSignature = "Corvanta Sample List 1";
inline constexpr const char* kColumns = "Number\tName\tVial\tType\tDataFile\tMethod\tComment";
// The host runs at most 10000 samples of a list; a list of more is not one of its lists.
inline constexpr int kMaxSamples = 10000;
inline constexpr std::size_t kMaxSampleListBytes = 8 * 1024 * 1024;

// Reads a sample list's text (fields converted to the ANSI code page). False, with the reason
// in `problem`, for anything that is not a whole, well-formed sample list.
HOST_API bool ParseSampleList(const std::string& text, std::vector<SampleRecord>& samples,
                              std::string& problem);
// The text of a sample list (fields given in the ANSI code page). Fields must hold no tab or
// line break; false, with the reason, when one does.
HOST_API bool FormatSampleList(const std::vector<SampleRecord>& samples, std::string& text,
                               std::string& problem);
// N samples as the host program makes them: "Sample i" in vial i, of type Unknown, each with
// its data file in `dataFolder` ("Sample 001.raw") when one is given.
HOST_API std::vector<SampleRecord> NumberedSamples(int count, const std::string& dataFolder);

} // namespace pendrake::samples
