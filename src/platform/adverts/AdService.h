#pragma once

#include <functional>
#include <string_view>

namespace jp {

// How a shown advert ended.
enum class ShowResult { Failed, Skipped, Finished };

// The rewarded-video advertising service the game asks for adverts. One is current per
// process; until one is set, none is ever ready (and a show fails).
class AdService {
public:
    // Receives the result once, on the main thread.
    using ResultCallback = std::function<void(ShowResult)>;

    AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
    // A current service being destroyed hands over to the default one.
    virtual ~AdService();

    // Whether an advert for `placement` ("rewardedVideo") can be shown now.
    virtual bool isReady(std::string_view placement) const = 0;
    // Shows an advert for `placement`; `callback` gets its result in a later frame
    // (Engine::postToNextFrame), never inside this call. Not ready: Failed. The callback
    // may run after its caller is gone: capture a Ref, not a pointer.
    virtual void show(std::string_view placement, ResultCallback callback) = 0;

    static AdService& current();
    // Not owned; it must outlive its use. nullptr goes back to the default service.
    static void setCurrent(AdService* service);
};

} // namespace jp
