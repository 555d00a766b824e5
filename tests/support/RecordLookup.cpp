/*
 * Searches a snapshot for the first control with exactly the given id; a miss records a failure
 * but lets the test continue.
 */
#include "tests/support/RecordLookup.h"

#include <gtest/gtest.h>

namespace pendrake::test {

const pendrake::headless::ControlState&
ControlOf(const std::vector<pendrake::headless::ControlState>& controls, int id) {
    for (const auto& control : controls)
        if (control.id == id)
            return control;
    ADD_FAILURE() << "no control " << id;
    // Static, so the returned reference stays valid after the call.
    static const pendrake::headless::ControlState missing;
    return missing;
}

} // namespace pendrake::test
