// PNG files of surfaces: the codec is the drawing module's, the files are written here.

#include "platform/gdi/Png.h"

#include "platform/gdi/DrawingModule.h"
#include "platform/storage/AtomicFile.h"

namespace pendrake::gdi {

// Turns surfaces into PNG bytes and back through the drawing module, and moves those bytes to and
// from files. WritePng encodes, then replaces the file; ReadPng reads the file, then decodes.
// Without a module the codec calls give an empty optional, which WritePng reports as false.
std::optional<std::string> EncodePng(const Surface& surface) {
    const DrawingModuleInterface* module = DrawingModule();
    return module != nullptr ? module->encodePng(surface) : std::nullopt;
}

bool WritePng(const Surface& surface, const std::filesystem::path& file) {
    const std::optional<std::string> bytes = EncodePng(surface);
    std::error_code error;
    // The encoding is tested first, so a failed one leaves the file untouched.
    return bytes && pendrake::storage::ReplaceFileContents(file, *bytes, error);
}

std::optional<Surface> DecodePng(const std::string& bytes) {
    const DrawingModuleInterface* module = DrawingModule();
    return module != nullptr ? module->decodePng(bytes) : std::nullopt;
}

std::optional<Surface> ReadPng(const std::filesystem::path& file) {
    std::string bytes;
    std::error_code error;
    if (!pendrake::storage::ReadFileContents(file, bytes, error))
        return std::nullopt;
    return DecodePng(bytes);
}

} // namespace pendrake::gdi
