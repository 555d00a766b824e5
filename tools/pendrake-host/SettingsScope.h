#pragma once

// A resource scope opened exactly as the host opens one, pointed at the settings file --ini
// names when it was given.

#include "tools/pendrake-host/Commands.h"

#include "module/PendrakeResource.h"
#include "platform/module/AfxModule.h"

#include <string>

namespace pendrake::host {

class SettingsScope {
public:
    explicit SettingsScope(const GlobalOptions& options);

    // The current application object inside the scope: the library's.
    CWinApp* App() const { return AfxGetApp(); }
    // The Windows path of the settings file the profile functions use now.
    std::string SettingsFile() const;

private:
    CPendrakeResource m_scope;
};

} // namespace pendrake::host
