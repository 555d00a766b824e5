// The listeners to a user's input.

#include "platform/window/InputListener.h"

#include <algorithm>
#include <vector>

namespace pendrake::window {

namespace {

// The list is a function-local static, so it is built on first use and is ready even when a
// listener registers during static initialization.
std::vector<InputListener*>& Listeners() {
    static std::vector<InputListener*> listeners;
    return listeners;
}

} // namespace

InputListener::~InputListener() {
    // Drops the pointer with its object, so the list cannot keep a destroyed listener.
    RemoveInputListener(this);
}

void AddInputListener(InputListener* listener) {
    auto& listeners = Listeners();
    if (listener != nullptr &&
        std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void RemoveInputListener(InputListener* listener) {
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void NotifyInputListeners(const std::function<void(InputListener&)>& call) {
    // A copy: a listener may remove itself while it is told.
    const std::vector<InputListener*> listeners = Listeners();
    for (InputListener* listener : listeners) {
        // Looks at the live list before each call: a listener that an earlier one removed is
        // skipped, and one added meanwhile waits for the next notification.
        const auto& now = Listeners();
        if (std::find(now.begin(), now.end(), listener) != now.end())
            call(*listener);
    }
}

} // namespace pendrake::window
