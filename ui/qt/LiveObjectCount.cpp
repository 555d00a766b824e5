#include "ui/qt/LiveObjectCount.h"

#include <QObject>
#include <QtGlobal>

#include <atomic>

// Qt's table of hooks for tools (debuggers, inspectors): QObject's constructor and destructor
// call the functions in slots 3 and 4 when they are set. Slot 1 holds the table's size and
// slot 2 the Qt version, which are checked before anything is set.
extern "C" Q_DECL_IMPORT quintptr qtHookData[];

namespace pendrake::qt {
namespace {

constexpr int kHookDataSize = 1;
constexpr int kQtVersion = 2;
constexpr int kAddObject = 3;
constexpr int kRemoveObject = 4;

std::atomic<std::int64_t> g_balance{0};
std::atomic<bool> g_counting{false};

void Added(QObject*) {
    g_balance.fetch_add(1, std::memory_order_relaxed);
}
void Removed(QObject*) {
    g_balance.fetch_sub(1, std::memory_order_relaxed);
}

} // namespace

LiveObjectCount::LiveObjectCount() {
    if (qtHookData[kHookDataSize] <= kRemoveObject || qtHookData[kQtVersion] != QT_VERSION)
        return;
    // A tool that set the hooks keeps them.
    if (qtHookData[kAddObject] != 0 || qtHookData[kRemoveObject] != 0)
        return;
    if (g_counting.exchange(true))
        return;
    g_balance = 0;
    qtHookData[kAddObject] = reinterpret_cast<quintptr>(&Added);
    qtHookData[kRemoveObject] = reinterpret_cast<quintptr>(&Removed);
    m_active = true;
}

LiveObjectCount::~LiveObjectCount() {
    if (!m_active)
        return;
    qtHookData[kAddObject] = 0;
    qtHookData[kRemoveObject] = 0;
    g_counting = false;
}

std::int64_t LiveObjectCount::Balance() const {
    return m_active ? g_balance.load(std::memory_order_relaxed) : 0;
}

} // namespace pendrake::qt
