#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adverts/AdService.h"

namespace jp {

// An advertising service driven by a test: readiness is set per placement and each
// show of a ready placement takes the next queued result (Finished when none is
// queued). Results arrive in a later frame, like a real advert's.
class ScriptedAdService final : public AdService {
public:
    // Placements start not ready.
    void setReady(std::string_view placement, bool ready);
    void queueResult(ShowResult result);

    bool isReady(std::string_view placement) const override;
    // A placement that is not ready fails without using a queued result.
    void show(std::string_view placement, ResultCallback callback) override;

    // Every placement show() was asked for, in order, ready or not.
    const std::vector<std::string>& shown() const { return shown_; }
    size_t queuedResults() const { return results_.size(); }

private:
    std::vector<std::string> ready_;
    std::deque<ShowResult> results_;
    std::vector<std::string> shown_;
};

} // namespace jp
