#pragma once

// The host's data-file record: a 788-byte block naming one data file. Callers treat it as an
// opaque block: they zero-fill it, hand it to the host utility and data-browser functions,
// and keep it on their stack for one browse. Its layout belongs to the host utility library
// (docs/data-file-record.md).

#include <cstddef>

extern "C" {

struct RALTFILE {
    unsigned char bytes[788];
};

} // extern "C"

inline constexpr std::size_t RALTFILE_SIZE = sizeof(RALTFILE);
static_assert(RALTFILE_SIZE == 788, "the host's data-file record is 788 bytes");
