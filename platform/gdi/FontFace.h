#pragma once

// A font face at one pixel size, rendered with FreeType. The file comes from fontconfig:
// the requested family when the system has it, else Liberation Sans (metric-compatible with
// the Windows dialog faces the templates name), else whatever fontconfig offers. Faces are
// shared and cached per file, size and style; a face whose file cannot be opened measures
// and draws nothing rather than failing. FreeType and fontconfig live in the drawing module
// (DrawingModule.h), opened when the first face is asked for; without it every face is empty
// and the `gdi` trace area says why.

#include "platform/base/Export.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <string>

namespace pendrake::gdi {

struct GlyphImage {
    int advance = 0; // pen movement in pixels
    int left = 0;    // bitmap's offset from the pen position
    int top = 0;     // bitmap's top above the baseline
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> coverage; // rows × width, 0 to 255
};

class PLATFORM_API FontFace {
public:
    virtual ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The shared face for a font description.
    static std::shared_ptr<const FontFace> ForLogFont(const LOGFONT& logFont);

    const std::string& Family() const { return m_family; }
    const std::string& File() const { return m_file; }
    int PixelSize() const { return m_pixelSize; }
    bool IsValid() const { return m_valid; }
    const TEXTMETRIC& Metrics() const { return m_metrics; }
    // The factor its glyphs are narrowed by when it stands in for another face; 1 otherwise.
    double HorizontalScale() const { return m_horizontalScale; }

    // The glyph of a Unicode character (cached); an empty glyph when the face has none.
    virtual const GlyphImage& Glyph(char32_t ch) const;
    int Advance(char32_t ch) const { return Glyph(ch).advance; }

protected:
    // An empty face; the drawing module's faces fill in what they render.
    FontFace() = default;
    std::string m_family;
    std::string m_file;
    int m_pixelSize = 0;
    bool m_valid = false;
    double m_horizontalScale = 1.0;
    TEXTMETRIC m_metrics{};
};

// The family drawn for a requested one (see above).
PLATFORM_API std::string ResolveFontFamily(const LOGFONT& logFont);

// Dialog base units of a font by the Windows rule: horizontal = (width of the 52 letters
// A-Z a-z ÷ 26 + 1) ÷ 2 in integers, vertical = the font's height (tmHeight).
PLATFORM_API CSize DialogBaseUnits(const LOGFONT& logFont);
// The same for a template font: face name and size in points at 96 dots per inch.
PLATFORM_API CSize DialogBaseUnits(const char* faceName, int pointSize);

} // namespace pendrake::gdi
