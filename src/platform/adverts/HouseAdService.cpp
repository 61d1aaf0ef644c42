/*
 * Runs at most one house advert at a time. show() parks the callback in pending_ and opens an
 * overlay; the overlay calls finish(), which takes the callback back, restarts the cool-down and
 * posts the result to the next frame. The forced modes skip the overlay and post a fixed result.
 * pending_ doubles as the flag that an advert is on screen.
 */
#include "platform/adverts/HouseAdService.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/adverts/HouseAdvertOverlay.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace jp {

namespace {

constexpr std::pair<HouseAdService::Mode, const char*> modeNames[] = {
    {HouseAdService::Mode::House, "house"}, {HouseAdService::Mode::Ready, "ready"},
    {HouseAdService::Mode::Never, "never"}, {HouseAdService::Mode::Skip, "skip"},
    {HouseAdService::Mode::Fail, "fail"}};

} // namespace

HouseAdService::HouseAdService(Settings settings) : settings_(std::move(settings)) {
    readyAt_ = now() + settings_.coolDownSeconds;
}

HouseAdService::~HouseAdService() {
    // An overlay outliving its service reports to nobody.
    if (HouseAdvertOverlay* overlay = overlay_.get()) overlay->service = nullptr;
}

float HouseAdService::now() { return Engine::exists() ? Time::time() : 0.0f; }

void HouseAdService::post(ResultCallback callback, ShowResult result) {
    // Without an engine there is no next frame to post to, so the result is dropped.
    if (!callback || !Engine::exists()) return;
    Engine::current().postToNextFrame([done = std::move(callback), result] { done(result); });
}

bool HouseAdService::isReady(std::string_view) const {
    switch (settings_.mode) {
    case Mode::House: return !pending_ && !settings_.cards.empty() && now() >= readyAt_;
    case Mode::Never: return false;
    case Mode::Ready:
    case Mode::Skip:
    case Mode::Fail: return true;
    }
    return false;
}

void HouseAdService::show(std::string_view placement, ResultCallback callback) {
    if (!isReady(placement)) {
        post(std::move(callback), ShowResult::Failed);
        return;
    }
    switch (settings_.mode) {
    case Mode::Ready: post(std::move(callback), ShowResult::Finished); return;
    case Mode::Skip: post(std::move(callback), ShowResult::Skipped); return;
    case Mode::Fail:
    case Mode::Never: post(std::move(callback), ShowResult::Failed); return;
    case Mode::House: break;
    }
    // A callback-less show still runs its advert: "ready" must mean one can be watched.
    pending_ = callback ? std::move(callback) : [](ShowResult) {};
    // The index wraps: with three cards, a nextCard_ of 4 picks card 1. isReady() has already
    // refused an empty list, so the remainder never divides by zero.
    const Card& card = settings_.cards[nextCard_ % settings_.cards.size()];
    ++nextCard_;
    overlay_ = HouseAdvertOverlay::open(*this, card, now() + settings_.countdownSeconds);
}

void HouseAdService::finish(ShowResult result) {
    if (!pending_) return;
    ResultCallback done = std::move(pending_);
    // A moved-from std::function may still hold something, and isReady() and showing() test this
    // one, so it is cleared by hand.
    pending_ = nullptr;
    overlay_ = nullptr;
    // The wait counts from the advert's end: finished at 20 s with a 3 s cool-down, the next is
    // ready at 23 s.
    readyAt_ = now() + settings_.coolDownSeconds;
    post(std::move(done), result);
}

std::optional<HouseAdService::Mode> HouseAdService::parseMode(std::string_view name) {
    for (const auto& [mode, text] : modeNames) {
        if (name == text) return mode;
    }
    return std::nullopt;
}

const char* HouseAdService::modeName(Mode mode) {
    for (const auto& [member, text] : modeNames) {
        if (member == mode) return text;
    }
    // Reached only by a value that has no row in modeNames.
    return "";
}

} // namespace jp
