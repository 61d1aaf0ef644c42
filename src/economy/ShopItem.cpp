#include "economy/ShopItem.h"

#include "platform/pictures/Resources.h"
#include "platform/pictures/Sprite.h"

namespace jp {

const std::shared_ptr<Sprite>& ShopItem::itemImage() {
    // Tried once, even when missing, so that a list of offers does not retry a lost file.
    if (!itemImageLoaded_ && !itemImagePath.empty()) itemImage_ = Resources::load<Sprite>(itemImagePath);
    itemImageLoaded_ = true;
    return itemImage_;
}

} // namespace jp
