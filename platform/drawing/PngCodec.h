#pragma once

// The drawing module's PNG codec: 8-bit RGB through libpng.

#include "platform/gdi/Surface.h"

#include <optional>
#include <string>

namespace pendrake::gdi::drawing {

std::optional<std::string> EncodePng(const Surface& surface);
std::optional<Surface> DecodePng(const std::string& bytes);

} // namespace pendrake::gdi::drawing
