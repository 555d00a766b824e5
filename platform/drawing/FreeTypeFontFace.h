#pragma once

// The drawing module's font faces: FreeType renders them, fontconfig finds their files.

#include "platform/gdi/FontFace.h"

#include <memory>
#include <string>

namespace pendrake::gdi::drawing {

std::shared_ptr<const FontFace> FaceForLogFont(const LOGFONT& logFont);
std::string ResolveFontFamily(const LOGFONT& logFont);

} // namespace pendrake::gdi::drawing
