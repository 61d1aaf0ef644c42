#include "cats/CatEntry.h"

#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "profile/PlayerProfileData.h"

namespace jp {

void CatEntry::setLivesLeft(int32_t lives) {
    livesLeft = lives;
    PlayerProfileData::setCatLives(catId, lives);
}

const std::shared_ptr<Sprite>& CatEntry::getCatPic() {
    // Loaded once, even when missing, so a page of cats does not retry a lost file.
    if (!catPicLoaded_ && !catPic) {
        if (!catPicPath.empty()) catPic = Resources::load<Sprite>(catPicPath);
    }
    catPicLoaded_ = true;
    return catPic;
}

const std::shared_ptr<Sprite>& CatEntry::getCatLockedPic() {
    if (!catLockedPicLoaded_ && !catLockedPic) {
        if (!catLockedPicPath.empty()) catLockedPic = Resources::load<Sprite>(catLockedPicPath);
    }
    catLockedPicLoaded_ = true;
    return catLockedPic;
}

} // namespace jp
