#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class CatEntry;
class CatRoster;
class GameState;
class Image;
class Text;

// The title screen's cat: its face and lives. It also decides which cat record is the
// main scene's current cat: the one whose catId the profile stores as chosen.
class catDisplayHomeScreen : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    std::vector<std::shared_ptr<CatEntry>> CatEntries; // every cat record, taken at creation
    GameState* state = nullptr;                        // scene data
    Ref<Image> catFace;                                // scene data
    Ref<Text> livesDisplay;                            // scene data
    const CatRoster* roster = nullptr;                 // scene data

    // Takes the roster's cats and runs updateCatLives.
    void awake() override;

    // The record whose catId is stored as chosen becomes the state's currentCat
    // (no match: it stays as it was); the current cat's face and lives are shown.
    void updateCatLives();

    // "☥" followed by the lives as a decimal number; "" for unlimited lives.
    static std::string livesText(const CatEntry& cat);
};

} // namespace jp
