#pragma once

// What a view answers to a request for a path (the data browser, the project picker), made the
// full Windows path the model hands on.

#include "platform/base/CString.h"

#include <optional>

namespace pendrake::window {

// The answer trimmed and made full; nothing for no answer or an empty one. A name that is not
// rooted (no drive, no leading separator) is taken in `folder` when one is given.
std::optional<CString> FullAnswerPath(const std::optional<CString>& answer, const CString& folder);

} // namespace pendrake::window
