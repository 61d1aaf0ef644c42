#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class SceneObject;
class Skin;

// Dresses the bone-animated cat model in a skin: every body part a skin names shows
// that skin's sprite mesh. The skins are the Skin components under skinHolder (or
// under the manager itself); a default skin records how the model looked when the
// manager was enabled. Errors are logged and leave the model as it was.
class SkinManager : public Behaviour {
public:
    std::vector<Ref<Skin>> skins;             // rebuilt at every enabling
    std::string defatulSkinName = "_default"; // name of the default skin
    Ref<Skin> defSkin;                        // the default skin, on the manager's object
    Ref<Skin> currentSkin;                    // the skin last applied
    Ref<SceneObject> skinHolder;              // whose children carry the skins; may be unset

    // currentSkin's skinName; "" before any skin was applied.
    std::string CurrentSkinName() const;

    // RefreshSkins, GetDefSkin, then SetSkin(defSkin); first when the object is created.
    void onEnable() override;

    // Applies the first skin named `skinName`; an unknown name logs an error and keeps
    // the current skin.
    void LoadSkinByString(const std::string& skinName);
    // Same as SetSkin.
    void LoadSkin(Ref<Skin> skinToSet);
    // Applies a valid skin: its live body parts show its meshes, the others keep what
    // they show; an invalid one changes nothing.
    void SetSkin(Ref<Skin> skinToSet);
    // Back to the default skin, when it records at least one part.
    void RestoreBaseSkin();
    // Index in skins of the first skin with exactly that name; -1 when none or "".
    int SearchSkin(const std::string& skinName) const;
    // Logs why a skin cannot be applied (no name, no parts, a missing body part).
    bool IsValidSkin(const Skin* skin) const;
    // skins := the skins under the holder (or the manager), in scene order, up to the
    // first duplicate name.
    void RefreshSkins();
    // Builds defSkin from what every body part under the manager shows now and appends
    // it to skins.
    void GetDefSkin();
};

} // namespace jp
