#pragma once

// How DrawText lays out text: lines split at line breaks, '&' prefixes resolved, and lines too
// wide for their rectangle shortened with an ellipsis. Internal to the drawing layer.

#include "platform/gdi/FontFace.h"

#include <string>
#include <vector>

namespace pendrake::gdi {

struct TextLine {
    std::u16string text;
    int underline = -1; // index of the character to underline, or -1
};

struct TextLayoutOptions {
    bool singleLine = false;
    bool prefixes = true;
    bool pathEllipsis = false;
    bool endEllipsis = false;
    int width = 0; // room for each line, for the ellipses
};

int MeasureWidth(const FontFace& face, std::u16string_view text);
std::vector<TextLine> LayOutText(const FontFace& face, const std::u16string& text,
                                 const TextLayoutOptions& options);

} // namespace pendrake::gdi
