// A resource scope opened as the host opens one, on the settings file --ini names.

#include "tools/pendrake-host/SettingsScope.h"

#include <cstdlib>
#include <cstring>

namespace pendrake::host {

SettingsScope::SettingsScope(const GlobalOptions& options) {
    CWinApp* app = App();
    if (app == nullptr || options.iniPath.empty())
        return;
    // Another settings file, named the way a host would: the framework's C-heap name.
    const std::string path = WindowsPathArgument(options.iniPath);
    std::free(const_cast<char*>(app->m_pszProfileName));
    app->m_pszProfileName = strdup(path.c_str());
}

std::string SettingsScope::SettingsFile() const {
    const CWinApp* app = App();
    return app != nullptr && app->m_pszProfileName != nullptr ? app->m_pszProfileName : "";
}

} // namespace pendrake::host
