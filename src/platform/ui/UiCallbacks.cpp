#include "platform/ui/UiCallbacks.h"

#include "platform/base/Assert.h"

namespace jp {

void UiCallbacks::add(std::function<void()> action) {
    JP_ASSERT(action, "UiCallbacks::add: an empty std::function was added as an action");
    actions_.push_back(std::move(action));
}

void UiCallbacks::invoke() {
    // Indexes, not iterators: an action may add to or clear this list. The count is
    // taken first so that actions added now run on the next event only.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count && i < actions_.size(); ++i) {
        // A copy keeps the running action alive if it clears the list.
        const std::function<void()> action = actions_[i];
        action();
    }
}

} // namespace jp
