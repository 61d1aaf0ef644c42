#include "roster/CatEntry.h"

#include <cctype>

#include "platform/pictures/Resources.h"
#include "platform/pictures/Sprite.h"

namespace jp {

std::string CatEntry::displayName() const {
    std::string name = catName;
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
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
