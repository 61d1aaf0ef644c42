#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adverts/AdService.h"
#include "platform/base/Ref.h"

namespace jp {

class HouseAdvertOverlay;

// The advertising service of the desktop build, which has no advert network: "house
// adverts" of our own. An advert is ready after a short cool-down (from the service's
// start and from the end of the last advert); showing one covers the screen with a card
// (a tip beside a picture) and a countdown. Watching to the end reports Finished,
// closing early (the close button or Esc) reports Skipped, and an advert whose overlay
// goes away with its scene reports Skipped too: every show gets exactly one result,
// posted to a later frame on the main thread. The countdown runs on game time, which
// the app keeps stepping while the window is in the background, so no advert waits
// forever.
//
// The forced modes answer at once instead, for tests and demos: Ready (always ready,
// every advert finishes), Never (never ready), Skip and Fail (always ready, every
// advert is skipped or fails); each result still arrives in the next frame.
// Timing reads Time::time(): create the service while an engine is current.
class HouseAdService final : public AdService {
public:
    enum class Mode { House, Ready, Never, Skip, Fail };

    struct Card {
        std::string tip;
        std::string picturePath; // a sprite's resource path; empty for none
    };
    struct Settings {
        Mode mode = Mode::House;
        float coolDownSeconds = 3.0f;
        float countdownSeconds = 5.0f;
        // Shown in turn, one per advert; at least one for House.
        std::vector<Card> cards;
        // The card's backing and the close button's face (resource paths).
        std::string cardPicturePath;
        std::string closeButtonPath;
    };

    explicit HouseAdService(Settings settings);
    ~HouseAdService() override;

    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement, ResultCallback callback) override;

    // Whether a house advert is on screen now.
    bool showing() const { return static_cast<bool>(pending_); }
    const Settings& settings() const { return settings_; }

    // "house", "ready", "never", "skip", "fail".
    static std::optional<Mode> parseMode(std::string_view name);
    static const char* modeName(Mode mode);

    // Overlay use: the advert ended with `result`. Only the first call of an advert
    // counts; later ones are ignored.
    void finish(ShowResult result);

private:
    static float now();
    // Posts `result` to `callback` in the next frame.
    static void post(ResultCallback callback, ShowResult result);

    Settings settings_;
    ResultCallback pending_; // the callback of the advert on screen
    float readyAt_ = 0.0f;
    size_t nextCard_ = 0;
    Ref<HouseAdvertOverlay> overlay_;
};

} // namespace jp
