#pragma once

// The drawing module: the part of the drawing layer that needs FreeType, fontconfig and libpng.
// Those libraries (and what they pull in) cost every process that maps them time at start-up,
// and most runs never measure text or touch a PNG, so the platform library opens the module
// the first time a face or PNG is asked for. Internal to the drawing layer.

#include "platform/gdi/FontFace.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <optional>
#include <string>

namespace pendrake::gdi {

// What the module offers; `version` is the package version it was built as, which must be
// the platform library's own.
struct DrawingModuleInterface {
    const char* version;
    std::shared_ptr<const FontFace> (*faceForLogFont)(const LOGFONT& logFont);
    std::string (*resolveFontFamily)(const LOGFONT& logFont);
    std::optional<std::string> (*encodePng)(const Surface& surface);
    std::optional<Surface> (*decodePng)(const std::string& bytes);
};

// The module's one exported function.
inline constexpr const char* kDrawingModuleEntry = "pendrake_drawing_module";
using DrawingModuleEntry = const DrawingModuleInterface* (*)();

// The module, opened on the first call (from the platform library's own folder, or its
// pendrake/ subfolder as installed); null when it cannot be, the reason traced once in `gdi`.
const DrawingModuleInterface* DrawingModule();

} // namespace pendrake::gdi
