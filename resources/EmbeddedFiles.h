#pragma once

// The bytes of the picture files kept under resources/, compiled into the library.

#include <cstddef>
#include <string_view>

namespace pendrake::resources {

struct EmbeddedFile {
    const char* name; // file name, such as "bitmap9003.bmp"
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;

// The file of that name; null when the tree had none.
const EmbeddedFile* FindEmbeddedFile(std::string_view name);

} // namespace pendrake::resources
