/*
 * Routes trace lines either to the innermost capture or, filtered by area, to standard error. One
 * process-wide state, guarded by a mutex, holds the area list and the current capture. The
 * environment variable is parsed lazily, when an area is first looked up with no capture on.
 * Captures form a stack through their m_previous links.
 */
#include "platform/base/TraceOutput.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace pendrake::trace {
namespace {

// The members are read and changed only with the mutex held. sink points into the object that
// capture points to, so the two change together and are both null when no capture is on.
struct State {
    std::mutex mutex;
    bool loaded = false;
    bool all = false;
    std::vector<std::string> areas;
    ScopedCapture* capture = nullptr;
    std::function<void(std::string_view, std::string_view)>* sink = nullptr;
};

// Never destroyed: objects destroyed at exit (afxDump) may still write a last line.
State& TheState() {
    static State* state = new State;
    return *state;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The caller must already hold the mutex, which is not recursive; the same goes for NamedLocked.
void LoadLocked(State& state) {
    if (state.loaded)
        return;
    state.loaded = true;
    state.all = false;
    state.areas.clear();
    const char* setting = std::getenv("PENDRAKE_DEBUG");
    std::string_view rest = setting ? setting : "";
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // Without a comma, substr takes the whole rest. "module, ,object" yields "module" and
        // "object": blanks are trimmed and empty parts dropped. Names are case-sensitive.
        const std::string_view area = Trimmed(rest.substr(0, comma));
        if (area == "all" || area == "*")
            state.all = true;
        else if (!area.empty())
            state.areas.emplace_back(area);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
}

bool NamedLocked(State& state, std::string_view area) {
    LoadLocked(state);
    if (state.all)
        return true;
    for (const std::string& named : state.areas) {
        if (named == area)
            return true;
    }
    return false;
}

} // namespace

bool Enabled(std::string_view area) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.sink != nullptr || NamedLocked(state, area);
}

void Write(std::string_view area, std::string_view text) {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    if (state.sink != nullptr) {
        // The sink runs outside the lock, so that it may trace or test Enabled itself.
        auto sink = *state.sink;
        lock.unlock();
        sink(area, text);
        return;
    }
    if (!NamedLocked(state, area))
        return;
    std::string line = "pendrake[";
    line.append(area);
    line += "]: ";
    line.append(text);
    line += '\n';
    // The finished line goes out in one call under the lock, so lines from several threads do not
    // mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void ReloadSettings() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
    LoadLocked(state);
}

// Publishes the address of m_sink, which is why a capture cannot be copied. It takes lines from
// all threads, not just its own.
ScopedCapture::ScopedCapture(Sink sink) : m_sink(std::move(sink)) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    m_previous = state.capture;
    state.capture = this;
    state.sink = &m_sink;
}

// Restores the predecessor unconditionally, so nested captures must end in the reverse order of
// their creation.
ScopedCapture::~ScopedCapture() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.capture = m_previous;
    state.sink = m_previous ? &m_previous->m_sink : nullptr;
}

} // namespace pendrake::trace
