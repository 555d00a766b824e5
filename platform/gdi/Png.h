#pragma once

// Surfaces as PNG files (8-bit RGB), through libpng in the drawing module (DrawingModule.h),
// opened on first use. Writing replaces the file as a whole or leaves the old one; reading
// refuses anything that is not a readable PNG. Without the module each call fails and the
// `gdi` trace area says why.

#include "platform/base/Export.h"
#include "platform/gdi/Surface.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pendrake::gdi {

PLATFORM_API bool WritePng(const Surface& surface, const std::filesystem::path& file);
PLATFORM_API std::optional<std::string> EncodePng(const Surface& surface);
PLATFORM_API std::optional<Surface> ReadPng(const std::filesystem::path& file);
PLATFORM_API std::optional<Surface> DecodePng(const std::string& bytes);

} // namespace pendrake::gdi
