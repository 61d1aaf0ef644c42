#pragma once

#include "platform/scene/Behaviour.h"

namespace jp {

class PlayerProfileData;
class CatRoster;

// A development control that wipes the player's profile.
class DeleteProfile : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    CatRoster* roster = nullptr; // scene data: whose records lose their lives

    // Deletes every key of the settings store (not saved here: the next save commits it)
    // and locks every cat of the roster except "ginger" (no lives, not unlimited). The
    // first-launch defaults come back the next time the main scene starts.
    void DeleteAllProfileData();
};

} // namespace jp
