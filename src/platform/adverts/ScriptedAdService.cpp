/*
 * Answers show() from a script: it logs the placement, picks a result from readiness and the
 * queue, and posts it to the next frame.
 */
#include "platform/adverts/ScriptedAdService.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace jp {

void ScriptedAdService::setReady(std::string_view placement, bool ready) {
    const auto at = std::find(ready_.begin(), ready_.end(), placement);
    // Adding only when absent keeps each placement in the list once, so a single erase is enough
    // to make it not ready.
    if (ready && at == ready_.end()) ready_.emplace_back(placement);
    if (!ready && at != ready_.end()) ready_.erase(at);
}

void ScriptedAdService::queueResult(ShowResult result) { results_.push_back(result); }

bool ScriptedAdService::isReady(std::string_view placement) const {
    return std::find(ready_.begin(), ready_.end(), placement) != ready_.end();
}

void ScriptedAdService::show(std::string_view placement, ResultCallback callback) {
    shown_.emplace_back(placement);
    ShowResult result = ShowResult::Failed;
    if (isReady(placement)) {
        result = ShowResult::Finished;
        if (!results_.empty()) {
            // Taken even when there is no callback. With only Skipped queued, two ready shows give
            // Skipped, then Finished.
            result = results_.front();
            results_.pop_front();
        }
    }
    if (!callback) return;
    Engine::current().postToNextFrame([done = std::move(callback), result] { done(result); });
}

} // namespace jp
