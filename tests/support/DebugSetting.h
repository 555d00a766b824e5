#pragma once

// PENDRAKE_DEBUG set to a value for as long as the object lives, then put back as it was; the
// trace output reads it again both times.

#include "platform/base/TraceOutput.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace pendrake::test {

class DebugSetting {
public:
    explicit DebugSetting(const char* value) {
        if (const char* saved = std::getenv("PENDRAKE_DEBUG"))
            m_saved = saved;
        Set(value);
    }
    ~DebugSetting() {
        if (m_saved)
            setenv("PENDRAKE_DEBUG", m_saved->c_str(), 1);
        else
            unsetenv("PENDRAKE_DEBUG");
        pendrake::trace::ReloadSettings();
    }
    DebugSetting(const DebugSetting&) = delete;
    DebugSetting& operator=(const DebugSetting&) = delete;

    void Set(const char* value) {
        setenv("PENDRAKE_DEBUG", value, 1);
        pendrake::trace::ReloadSettings();
    }

private:
    std::optional<std::string> m_saved;
};

} // namespace pendrake::test
