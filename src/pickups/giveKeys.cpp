/*
 * Tops up the player's profile by a fixed amount on start.
 */
#include "pickups/giveKeys.h"

#include "profile/PlayerProfileData.h"

namespace jp {

void giveKeys::start() { PlayerProfileData::increaseInf(100); }

} // namespace jp
