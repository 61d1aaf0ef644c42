/*
 * Credits the player's profile with coins when the component awakes.
 */
#include "shop/debugShop.h"

#include "profile/PlayerProfileData.h"

namespace jp {

void debugShop::awake() { PlayerProfileData::increaseCoins(500); }

} // namespace jp
