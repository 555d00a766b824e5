#pragma once

// Opens the host program's window module (the Qt view) when the program is about to show
// windows: beside the program in its build folder, else in the package's library folder.

#include "tools/pendrake-host/qt/QtModule.h"

#include <string>
#include <utility>
#include <vector>

namespace pendrake::host {

// The module's functions, or null with the reason in `problem` (not installed, not loadable,
// of another version). The module stays loaded for the rest of the process.
const QtModuleInterface* LoadQtModule(std::string& problem);

// A view the module installed, uninstalled when this goes; empty when none was.
class InstalledQtView {
public:
    InstalledQtView() = default;
    InstalledQtView(const QtModuleInterface* module, void* view) : m_module(module), m_view(view) {}
    ~InstalledQtView() { Reset(); }
    InstalledQtView(const InstalledQtView&) = delete;
    InstalledQtView& operator=(const InstalledQtView&) = delete;
    InstalledQtView& operator=(InstalledQtView&& other) noexcept {
        if (this != &other) {
            Reset();
            m_module = std::exchange(other.m_module, nullptr);
            m_view = std::exchange(other.m_view, nullptr);
        }
        return *this;
    }

    explicit operator bool() const { return m_view != nullptr; }
    std::vector<std::string> Problems() const {
        return m_view ? m_module->problems(m_view) : std::vector<std::string>{};
    }
    void Reset() {
        if (m_view)
            m_module->uninstall(std::exchange(m_view, nullptr));
    }

private:
    const QtModuleInterface* m_module = nullptr;
    void* m_view = nullptr; // the module's; ended only through m_module->uninstall
};

} // namespace pendrake::host
