#pragma once

#include <functional>
#include <vector>

namespace jp {

// An ordered list of actions a widget runs on one kind of event (a button's click).
// Actions run in the order they were added. An action may add or clear actions of
// the same list while it runs: added ones wait for the next event, cleared ones stop.
class UiCallbacks {
public:
    void add(std::function<void()> action);
    void clear() { actions_.clear(); }
    size_t size() const { return actions_.size(); }
    bool empty() const { return actions_.empty(); }
    void invoke();

private:
    std::vector<std::function<void()>> actions_;
};

} // namespace jp
