#pragma once

// How many QObjects live in the process, counted while a LiveObjectCount exists: the way to
// tell that opening and closing dialogs leaves nothing behind. Counts through Qt's hook table
// for tools; one counter at a time.

#include "ui/qt/Export.h"

#include <cstdint>

namespace pendrake::qt {

class UI_QT_API LiveObjectCount {
public:
    LiveObjectCount();
    ~LiveObjectCount();
    LiveObjectCount(const LiveObjectCount&) = delete;
    LiveObjectCount& operator=(const LiveObjectCount&) = delete;

    // False when this Qt has no hook table of the expected form, a tool holds the hooks, or
    // another counter runs.
    bool Active() const { return m_active; }
    // QObjects made minus QObjects destroyed since this counter was made.
    std::int64_t Balance() const;

private:
    bool m_active = false;
};

} // namespace pendrake::qt
