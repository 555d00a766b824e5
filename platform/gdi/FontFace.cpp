// Font faces: made by the drawing module, an empty face when it cannot be opened.

#include "platform/gdi/FontFace.h"

#include "platform/gdi/DrawingModule.h"

#include <cstring>

namespace pendrake::gdi {

// Answers font questions by passing them to the drawing module. When there is no module, callers
// get a shared empty face or an empty family name. DialogBaseUnits adds up glyph advances from
// ForLogFont, so in that case it comes out as 0 by 0.
FontFace::~FontFace() = default;

const GlyphImage& FontFace::Glyph(char32_t) const {
    static const GlyphImage kEmpty;
    return kEmpty;
}

std::shared_ptr<const FontFace> FontFace::ForLogFont(const LOGFONT& logFont) {
    if (const DrawingModuleInterface* module = DrawingModule())
        return module->faceForLogFont(logFont);
    // The constructor is protected, which rules out make_shared; callers without a module all
    // share this one face.
    static const std::shared_ptr<const FontFace> empty(new FontFace());
    return empty;
}

std::string ResolveFontFamily(const LOGFONT& logFont) {
    const DrawingModuleInterface* module = DrawingModule();
    return module != nullptr ? module->resolveFontFamily(logFont) : std::string();
}

CSize DialogBaseUnits(const LOGFONT& logFont) {
    const std::shared_ptr<const FontFace> face = FontFace::ForLogFont(logFont);
    int total = 0;
    for (char32_t ch = U'A'; ch <= U'Z'; ++ch)
        total += face->Advance(ch);
    for (char32_t ch = U'a'; ch <= U'z'; ++ch)
        total += face->Advance(ch);
    // Twice the average letter width is halved, rounding up: a total of 338 gives 13, then 14 / 2
    // = 7.
    return CSize((total / 26 + 1) / 2, face->Metrics().tmHeight);
}

CSize DialogBaseUnits(const char* faceName, int pointSize) {
    LOGFONT logFont{};
    logFont.lfHeight = -MulDiv(pointSize, 96, 72);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return DialogBaseUnits(logFont);
}

} // namespace pendrake::gdi
