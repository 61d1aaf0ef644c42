#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "roster/PowerEnhanceType.h"
#include "roster/PowerCoinType.h"

namespace jp {

class Sprite;

// One cat of the roster: authored content plus two values that change at run time,
// livesLeft and isInfinite. Every scene shares the same record (std::shared_ptr, held by
// CatRoster for the life of the process), so a change made in one scene is seen by all.
class CatEntry {
public:
    std::shared_ptr<Sprite> catPic;       // the playable picture; see getCatPic()
    std::shared_ptr<Sprite> catLockedPic; // the locked picture; see getCatLockedPic()
    int32_t sceneryNo = 0;                // index into the cat-select stage sprites
    std::string catName;                  // display name and frame-animation folder name
    std::string catId;                    // stored as the chosen cat; also the skin's name
    int32_t gemCost = 0;                  // gems for a fresh set of 9 lives
    PowerCoinType power = PowerCoinType::none;
    PowerEnhanceType enchanceType = PowerEnhanceType::none;
    int32_t livesLeft = 0; // changed with its entry in the profile (by the profile: its setLivesLeft, a purchase, a game over)
    bool isInfinite = false;
    std::string otherPowerText; // the ability text when enchanceType is other
    int32_t infCost = 1;        // inf for unlimited lives
    bool isDog = false;         // picks the dog variants of two sounds

    // The record's own name in the content, used in log lines and in "infCats"; neither
    // catName nor catId.
    std::string objectName;
    // Resource paths of the two pictures ("cats/ginger/face@4x"), loaded on first use.
    std::string catPicPath;
    std::string catLockedPicPath;

    // catName as a player reads it in a sentence: the roster writes names in lower case
    // because they double as folder names ("tabby" -> "Tabby").
    std::string displayName() const;

    // Lives above 0 or unlimited lives: the one test of whether the cat can be played.
    bool isPlayable() const { return livesLeft > 0 || isInfinite; }

    // catPic, loaded from catPicPath on the first call (nullptr when the path is empty or
    // the picture is missing; the loader says which). Shared with the resource cache.
    const std::shared_ptr<Sprite>& getCatPic();
    // catLockedPic, loaded from catLockedPicPath in the same way.
    const std::shared_ptr<Sprite>& getCatLockedPic();

private:
    bool catPicLoaded_ = false;
    bool catLockedPicLoaded_ = false;
};

} // namespace jp
