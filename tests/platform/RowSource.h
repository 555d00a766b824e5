#pragma once

// Where a table row's expectation comes from. A row that says nothing claims what Windows
// answers, and the oracle (tests/oracle, the real API under Wine) checks that it does; a row
// that Wine answers otherwise names why: a known Wine deviation from Windows, an expectation
// inferred without a Windows implementation to ask, or a place where our layer knowingly
// answers otherwise than Windows. The oracle checks the marks both ways, so a mark that no
// longer holds is found too.
//
// Both our GoogleTest programs and the oracle, a Windows program, include the tables: this
// header and the row headers use only the standard library.

namespace pendrake::rows {

enum class Origin { Oracle, WineDeviates, Inferred, OursDiffers };

struct Source {
    Origin origin = Origin::Oracle;
    const char* reason = "";
};

// Windows does this, and Wine does not: why, and where it is seen.
constexpr Source WineDeviates(const char* reason) {
    return {Origin::WineDeviates, reason};
}

// No Windows implementation confirms this (Wine answers otherwise, or cannot be asked): why
// it is expected all the same.
constexpr Source Inferred(const char* reason) {
    return {Origin::Inferred, reason};
}

// Windows answers otherwise and our layer does not follow it: on purpose (why), or not yet.
constexpr Source OursDiffers(const char* reason) {
    return {Origin::OursDiffers, reason};
}

} // namespace pendrake::rows
