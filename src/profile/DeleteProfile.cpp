#include "profile/DeleteProfile.h"

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"

namespace jp {

void DeleteProfile::DeleteAllProfileData() {
    profile->store().deleteAll();
    // The wiped store holds no "catLives" any more, so the fields are set directly:
    // writing them back would only recreate what was just deleted.
    for (const std::shared_ptr<CatEntry>& cat : roster->cats()) {
        if (cat->catId == CatRoster::defaultCatId) continue;
        cat->livesLeft = 0;
        cat->isInfinite = false;
    }
}

} // namespace jp
