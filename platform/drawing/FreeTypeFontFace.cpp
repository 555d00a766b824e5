// Font faces at one pixel size, rendered with FreeType and found through fontconfig.

#include "platform/drawing/FreeTypeFontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <strings.h>
#include <tuple>
#include <unordered_map>

namespace pendrake::gdi::drawing {

namespace {

constexpr const char* kSubstituteFamily = "Liberation Sans";

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
};

// One FreeType library for the process; faces are used from the user-interface thread,
// and the mutex keeps the caches sound should another thread measure text. The engine is
// never destroyed: fonts held by static objects of any module may outlive every other
// static, and a face must not outlive its library. Fontconfig's own data goes at exit.
struct Engine {
    Engine() {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
        if (FcInit())
            std::atexit(FcFini);
    }
    FT_Library library = nullptr;
    std::mutex mutex;
    // Faces by file, index, requested height and style; and the files by requested family
    // and style, so that a context or font made again costs neither fontconfig nor FreeType.
    // The last flag: narrowed, for a face that stands in for one of other widths.
    std::map<std::tuple<std::string, int, LONG, bool, bool, bool>, std::weak_ptr<const FontFace>>
        faces;
    std::map<std::tuple<std::string, bool, bool>, std::optional<FaceFile>> files;
};

Engine& TheEngine() {
    static Engine* engine = new Engine;
    return *engine;
}

std::optional<FaceFile> Match(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return std::nullopt;
    FaceFile face;
    FcChar8* text = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &text) == FcResultMatch && text)
        face.path = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(found, FC_FAMILY, 0, &text) == FcResultMatch && text)
        face.family = reinterpret_cast<const char*>(text);
    int index = 0;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch)
        face.index = index;
    FcPatternDestroy(found);
    if (face.path.empty())
        return std::nullopt;
    return face;
}

std::string RequestedFamily(const LOGFONT& logFont) {
    const std::size_t length = strnlen(logFont.lfFaceName, LF_FACESIZE);
    std::string name(logFont.lfFaceName, length);
    return name.empty() ? std::string("MS Sans Serif") : name;
}

// The requested family when present, else the metric-compatible substitute, else
// fontconfig's own choice (which may be any face at all).
std::optional<FaceFile> ResolveUncached(const std::string& family, bool bold, bool italic) {
    std::optional<FaceFile> direct = Match(family, bold, italic);
    if (direct && strcasecmp(direct->family.c_str(), family.c_str()) == 0)
        return direct;
    std::optional<FaceFile> substitute = Match(kSubstituteFamily, bold, italic);
    if (substitute && strcasecmp(substitute->family.c_str(), kSubstituteFamily) == 0)
        return substitute;
    return direct;
}

// The same, remembered per family (compared without case) and style; the engine's mutex is
// held by the caller.
std::optional<FaceFile> Resolve(const LOGFONT& logFont) {
    std::string family = RequestedFamily(logFont);
    for (char& ch : family)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool bold = logFont.lfWeight >= FW_SEMIBOLD;
    const bool italic = logFont.lfItalic != 0;
    auto& files = TheEngine().files;
    const auto key = std::make_tuple(family, bold, italic);
    auto found = files.find(key);
    if (found == files.end())
        found = files.emplace(key, ResolveUncached(RequestedFamily(logFont), bold, italic)).first;
    return found->second;
}

// True when `drawn` stands in for `requested` and is not made to its widths: Liberation Sans
// has Arial's (and so Helvetica's) widths, and no one else's.
bool StandsInWithOtherWidths(const std::string& requested, const std::string& drawn) {
    if (strcasecmp(requested.c_str(), drawn.c_str()) == 0)
        return false;
    if (strcasecmp(drawn.c_str(), kSubstituteFamily) != 0)
        return true;
    for (const char* sameWidths : {"Arial", "Helvetica", "Arimo"})
        if (strcasecmp(requested.c_str(), sameWidths) == 0)
            return false;
    return true;
}

// Em height in pixels: a negative height is the em height, a positive one the cell height.
int PixelSizeFor(const LOGFONT& logFont, FT_Face face) {
    if (logFont.lfHeight < 0)
        return -logFont.lfHeight;
    const int fallback = 11; // 8 points at 96 dots per inch, the dialogs' size
    if (logFont.lfHeight == 0)
        return fallback;
    const auto* os2 =
        face ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)) : nullptr;
    const int cell = os2 ? os2->usWinAscent + os2->usWinDescent : 0;
    if (cell <= 0 || !face)
        return logFont.lfHeight;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(logFont.lfHeight) *
                                                    face->units_per_EM / cell)));
}

} // namespace

// A face FreeType renders; glyphs are cached as they are asked for.
class FreeTypeFace final : public FontFace {
public:
    ~FreeTypeFace() override {
        if (m_face)
            FT_Done_Face(m_face);
    }
    const GlyphImage& Glyph(char32_t ch) const override;

    static std::shared_ptr<const FontFace> Make(const LOGFONT& logFont);

private:
    FreeTypeFace() = default;
    void FitSubstituteWidth();
    FT_Face m_face = nullptr;
    mutable std::unordered_map<char32_t, GlyphImage> m_glyphs;
};

std::shared_ptr<const FontFace> FreeTypeFace::Make(const LOGFONT& logFont) {
    Engine& engine = TheEngine();
    std::unique_lock lock(engine.mutex);
    const std::optional<FaceFile> file = Resolve(logFont);
    const bool bold = logFont.lfWeight >= FW_SEMIBOLD;
    const bool italic = logFont.lfItalic != 0;

    const bool standIn = file && StandsInWithOtherWidths(RequestedFamily(logFont), file->family);
    const auto key = std::make_tuple(file ? file->path : std::string(), file ? file->index : 0,
                                     logFont.lfHeight, bold, italic, standIn);
    if (auto cached = engine.faces[key].lock())
        return cached;

    FT_Face ftFace = nullptr;
    if (file && engine.library &&
        FT_New_Face(engine.library, file->path.c_str(), file->index, &ftFace) != 0)
        ftFace = nullptr;
    const int pixelSize = PixelSizeFor(logFont, ftFace);

    std::shared_ptr<FreeTypeFace> made(new FreeTypeFace());
    made->m_pixelSize = pixelSize;
    made->m_metrics.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    if (file) {
        made->m_family = file->family;
        made->m_file = file->path;
    }
    if (ftFace && FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
        made->m_face = ftFace;
        made->m_valid = true;
        const FT_Size_Metrics& m = ftFace->size->metrics;
        TEXTMETRIC& tm = made->m_metrics;
        // FreeType rounds the scaled ascender up and the descender down, as Windows sizes a
        // TrueType font's cell.
        tm.tmAscent = static_cast<LONG>((m.ascender + 63) / 64);
        tm.tmDescent = static_cast<LONG>((-m.descender + 63) / 64);
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
        tm.tmInternalLeading = tm.tmHeight - pixelSize;
        tm.tmExternalLeading = std::max<LONG>(0, static_cast<LONG>(m.height / 64) - tm.tmHeight);
        tm.tmMaxCharWidth = static_cast<LONG>((m.max_advance + 63) / 64);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
        if (os2 && os2->xAvgCharWidth > 0)
            tm.tmAveCharWidth = static_cast<LONG>(std::lround(
                static_cast<double>(os2->xAvgCharWidth) * pixelSize / ftFace->units_per_EM));
    } else if (ftFace) {
        FT_Done_Face(ftFace);
    }
    if (made->m_valid && standIn)
        made->FitSubstituteWidth();
    engine.faces[key] = made;
    lock.unlock();
    if (made->m_valid && made->m_metrics.tmAveCharWidth == 0)
        made->m_metrics.tmAveCharWidth = made->Advance(U'x');
    return made;
}

// A face that stands in for another keeps the room the dialog's designer gave each text: its
// letters are narrowed, when wider, so that their average width is the dialog base unit the
// face itself yields (Windows' rule truncates the average, so a wide face overflows the
// rectangles it sized). The caller holds the engine's mutex.
void FreeTypeFace::FitSubstituteWidth() {
    FT_Face face = m_face;
    // The letters' total width as this face measures text: hinted advances, rounded each.
    const auto letters = [face] {
        long total = 0;
        for (const char* run : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"})
            for (const char* ch = run; *ch != '\0'; ++ch)
                if (FT_Load_Char(face, static_cast<FT_ULong>(*ch), FT_LOAD_TARGET_NORMAL) == 0)
                    total += (face->glyph->advance.x + 32) / 64;
        return total;
    };
    const long total = letters();
    const long baseUnit = (total / 26 + 1) / 2;
    if (total <= 52 * baseUnit)
        return;
    // Narrowed in steps of half a percent until the letters average the base unit: rounding
    // each advance makes the measured width move in steps, not smoothly with the factor.
    double scale = static_cast<double>(52 * baseUnit) / static_cast<double>(total);
    for (int attempt = 0; attempt < 8; ++attempt, scale -= 0.005) {
        FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(scale * 65536.0)), 0, 0, 0x10000};
        FT_Set_Transform(face, &matrix, nullptr);
        if (letters() <= 52 * baseUnit)
            break;
    }
    m_horizontalScale = scale;
    m_metrics.tmAveCharWidth =
        static_cast<LONG>(std::lround(static_cast<double>(m_metrics.tmAveCharWidth) * scale));
    m_metrics.tmMaxCharWidth =
        static_cast<LONG>(std::lround(static_cast<double>(m_metrics.tmMaxCharWidth) * scale));
}

const GlyphImage& FreeTypeFace::Glyph(char32_t ch) const {
    static const GlyphImage kEmpty;
    if (!m_valid)
        return kEmpty;
    std::lock_guard lock(TheEngine().mutex);
    auto found = m_glyphs.find(ch);
    if (found != m_glyphs.end())
        return found->second;
    GlyphImage& glyph = m_glyphs[ch];
    FT_Face face = m_face;
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) / 64);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width, source,
                    static_cast<std::size_t>(glyph.width));
    }
    return glyph;
}

std::shared_ptr<const FontFace> FaceForLogFont(const LOGFONT& logFont) {
    return FreeTypeFace::Make(logFont);
}

std::string ResolveFontFamily(const LOGFONT& logFont) {
    std::lock_guard lock(TheEngine().mutex);
    const std::optional<FaceFile> file = Resolve(logFont);
    return file ? file->family : std::string();
}

} // namespace pendrake::gdi::drawing
