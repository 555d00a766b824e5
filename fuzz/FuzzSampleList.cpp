// The sample-list file (.spl): a text that reads as a sample list writes back, and the text
// written reads as the same samples and writes as the same bytes.

#include "fuzz/FuzzSupport.h"

#include "host/standins/SampleListFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using pendrake::fuzz::Check;

// Flattens a list into one string so that two lists compare with a single ==. The number and the
// six texts are parted by the byte 0x1F and each row ends in a line feed; an empty list gives
// empty text. A field added to SampleRecord must be added here too, or its loss in a round trip
// goes unnoticed.
std::string Rows(const std::vector<SampleRecord>& samples) {
    std::string out;
    for (const SampleRecord& s : samples)
        out += std::to_string(s.number) + '\x1F' + s.name.str() + '\x1F' + s.vial.str() + '\x1F' +
               s.type.str() + '\x1F' + s.dataFile.str() + '\x1F' + s.method.str() + '\x1F' +
               s.comment.str() + '\n';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > pendrake::samples::kMaxSampleListBytes)
        return 0;
    // Built from pointer and length, so zero bytes in the input reach the parser.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<SampleRecord> first;
    std::string problem;
    if (!pendrake::samples::ParseSampleList(text, first, problem)) {
        Check(!problem.empty(), "a sample list refused without a reason");
        return 0;
    }
    std::string written;
    Check(pendrake::samples::FormatSampleList(first, written, problem),
          "a sample list read does not write: " + problem);
    std::vector<SampleRecord> second;
    Check(pendrake::samples::ParseSampleList(written, second, problem),
          "a written sample list does not read: " + problem);
    Check(Rows(second) == Rows(first), "read, write, read changed the samples");
    std::string again;
    // The comparison runs only once the second write has succeeded, as && stops at a failure.
    Check(pendrake::samples::FormatSampleList(second, again, problem) && again == written,
          "writing a sample list read back gave other bytes");
    return 0;
}
