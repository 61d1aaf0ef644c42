#include "platform/adverts/AdService.h"

#include "platform/engine/Engine.h"

namespace jp {

namespace {

// No advertising at all: nothing is ever ready, so every show fails.
class NoAdService final : public AdService {
public:
    bool isReady(std::string_view) const override { return false; }
    void show(std::string_view, ResultCallback callback) override {
        if (!callback) return;
        Engine::current().postToNextFrame([done = std::move(callback)] { done(ShowResult::Failed); });
    }
};

} // namespace

AdService& AdService::none() {
    static NoAdService service;
    return service;
}

} // namespace jp
