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

AdService* installed = nullptr;

NoAdService& noAdService() {
    static NoAdService service;
    return service;
}

} // namespace

AdService::~AdService() {
    if (installed == this) installed = nullptr;
}

AdService& AdService::current() { return installed ? *installed : noAdService(); }

void AdService::setCurrent(AdService* service) { installed = service; }

} // namespace jp
