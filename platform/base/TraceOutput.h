#pragma once

// The framework layer's trace output: lines for what a caller cannot see (why a settings call
// failed, an object's dump, a failed check). Each line belongs to an area; PENDRAKE_DEBUG
// names the areas that are written to standard error, separated by commas ("module,object",
// or "all"). A test can capture the lines of every area instead. When nothing is named and
// nothing captures, a line costs one relaxed atomic load and is never built (WriteLazily).
//
// Areas: module, object (the framework's own), window (template controls the model cannot
// create or knows no class for), storage (settings and registry writes refused, registry
// lines kept as they were because they cannot be read), fs (Windows paths with no native
// mapping), dom (XML files that do not load, and why), script (a scripted user's refused
// steps), gdi (the drawing module, when it cannot be opened).

#include "platform/base/Export.h"

#include <functional>
#include <string>
#include <string_view>

namespace pendrake::trace {

// Whether lines of `area` go anywhere: PENDRAKE_DEBUG names it (or "all"), or a capture is on.
PLATFORM_API bool Enabled(std::string_view area);

// Writes one line, "pendrake[area]: text", when the area is enabled.
PLATFORM_API void Write(std::string_view area, std::string_view text);

// Writes the line `make()` builds, building it only when the area is enabled.
template <typename Make> void WriteLazily(std::string_view area, Make&& make) {
    if (Enabled(area))
        Write(area, make());
}

// Reads PENDRAKE_DEBUG again (it is read once, at the first line).
PLATFORM_API void ReloadSettings();

// While it lives, every line of every area goes to `sink` (area, text) instead of standard
// error. Captures nest; the innermost one gets the lines.
class PLATFORM_API ScopedCapture {
public:
    using Sink = std::function<void(std::string_view area, std::string_view text)>;
    explicit ScopedCapture(Sink sink);
    ~ScopedCapture();
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;

private:
    Sink m_sink;
    ScopedCapture* m_previous;
};

} // namespace pendrake::trace
