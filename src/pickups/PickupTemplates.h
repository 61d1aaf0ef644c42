#pragma once

#include <string_view>
#include <vector>

#include "pickups/PickupKind.h"
#include "roster/PowerCoinType.h"
#include "platform/engine/Template.h"

namespace jp {

// The pickup vocabulary as templates. A copy of a pickup is an object with the kind's
// name and tag, a sprite renderer showing its first spin frame, a solid circle collider
// (switched off until the pattern's placer has put the pickup in place), a Collectables
// holding the kind's burst template, a spin animator and a ReuseCoinAnimation with the
// kind's coin animation name. Sprites come from Resources ("coins/<coinName>/1x/...")
// when a copy is made; a missing one leaves the pickup undrawn, never broken.
class PickupTemplates {
public:
    PickupTemplates() = delete;

    // The burst effects: a coin's, an open-jaw coin's, a power coin's, a key's.
    enum class Burst { coin, openJaw, power, key };

    static Burst burstOf(PickupKind kind);
    // The pickup kind of a power coin kind (shield .. warp); nullopt for none.
    static std::optional<PickupKind> kindOfPower(PowerCoinType power);

    // A template of one pickup of `kind`. The placeholder's copy carries a Collectables
    // and a RandomPowerCoin holding powerCoins(); nothing to draw or collide with.
    static Template pickup(PickupKind kind);
    // The seven power-coin templates, PowerCoinType k at index k - 1.
    static std::vector<Template> powerCoins();
    // A burst effect: a particle system that plays once when copied.
    static Template burst(Burst kind);

    // Seconds between two spin frames.
    static constexpr float spinFrameTime = 1.0f / 12.0f;
};

} // namespace jp
