#pragma once

#include <functional>
#include <string_view>

namespace jp {

// How a shown advert ended.
enum class ShowResult { Failed, Skipped, Finished };

// The rewarded-video advertising service the game asks for adverts. The app makes one
// for a run and hands it to the scenes; a game without one uses none().
class AdService {
public:
    // Receives the result once, on the main thread.
    using ResultCallback = std::function<void(ShowResult)>;

    AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
    virtual ~AdService() = default;

    // Whether an advert for `placement` ("rewardedVideo") can be shown now.
    virtual bool isReady(std::string_view placement) const = 0;
    // Shows an advert for `placement`; `callback` gets its result in a later frame
    // (Engine::postToNextFrame), never inside this call. Not ready: Failed. The callback
    // may run after its caller is gone: capture a Ref, not a pointer.
    virtual void show(std::string_view placement, ResultCallback callback) = 0;

    // No advertising at all: nothing is ever ready, so every show fails. Lives as long
    // as the process.
    static AdService& none();
};

} // namespace jp
