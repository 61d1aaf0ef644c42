/*
 * Collects the skins available to a cat model, records its present look as a default skin, and
 * swaps sprite meshes on its body parts. Enabling runs the whole chain: the list is rebuilt, the
 * default is appended, then applied. Later requests by name go through SearchSkin to an index and
 * on to SetSkin, where each skin is validated before the model changes. Skins and body parts are
 * held as Refs, which can become empty when their objects go.
 */
#include "cats/SkinManager.h"

#include <algorithm>

#include "cats/Skin.h"
#include "platform/animation/BodyPart.h"
#include "platform/base/FaultText.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace jp {

std::string SkinManager::CurrentSkinName() const {
    const Skin* skin = currentSkin.get();
    return skin ? skin->skinName : std::string();
}

void SkinManager::onEnable() {
    // The order matters: RefreshSkins clears the list, so the default has to be added after it,
    // and SetSkin needs the default already filled.
    RefreshSkins();
    GetDefSkin();
    SetSkin(defSkin);
}

void SkinManager::RefreshSkins() {
    skins.clear();
    std::vector<std::string> names;

    SceneObject* holder = skinHolder.get();
    std::vector<Skin*> found = (holder ? *holder : sceneObject()).getComponentsInChildren<Skin>();
    // The default skin of an earlier enabling sits on this object: it is not one of the
    // authored skins, and counting it would report its own name as a duplicate.
    std::erase(found, defSkin.get());
    if (found.empty()) {
        Log::warning("SKIN MANAGER: No skin components found in " + sceneObject().name());
    }

    for (Skin* skin : found) {
        if (std::find(names.begin(), names.end(), skin->skinName) != names.end()) {
            Log::error("SKIN MANAGER: 2 or more skins have the same name!");
            // Stops the whole scan, not just this entry: names A, B, A, C leave A and B in the
            // list. GetDefSkin still appends the default afterwards.
            return;
        }
        names.push_back(skin->skinName);
        skins.emplace_back(skin);
    }
}

void SkinManager::GetDefSkin() {
    // One default skin per manager, refreshed at each enabling, rather than a new
    // component every time the object is switched on.
    if (!defSkin) defSkin = sceneObject().addComponent<Skin>();
    Skin& base = *defSkin;
    // An empty name would make IsValidSkin reject the default skin.
    base.skinName = defatulSkinName.empty() ? "_default" : defatulSkinName;
    base.skinParts.clear();
    for (BodyPart* part : sceneObject().getComponentsInChildren<BodyPart>()) {
        base.skinParts.push_back({Ref<BodyPart>(part), part->spriteMesh()});
    }
    // Added last and without a duplicate check, so an authored skin of the same name is the one
    // SearchSkin finds.
    skins.push_back(defSkin);
}

void SkinManager::LoadSkin(Ref<Skin> skinToSet) { SetSkin(skinToSet); }

void SkinManager::SetSkin(Ref<Skin> skinToSet) {
    const Skin* skin = skinToSet.get();
    // The whole skin is checked before the first mesh changes, so a bad part cannot leave the
    // model half dressed.
    if (!IsValidSkin(skin)) return;
    currentSkin = skinToSet;
    for (const SkinPart& part : skin->skinParts) {
        if (BodyPart* body = part.bodyPart.get()) body->setSpriteMesh(part.spriteMesh);
    }
}

void SkinManager::RestoreBaseSkin() {
    // A model without body parts records an empty default; skipping it here avoids the error
    // IsValidSkin would log.
    if (defSkin && !defSkin->skinParts.empty()) SetSkin(defSkin);
}

int SkinManager::SearchSkin(const std::string& skinName) const {
    if (skinName.empty()) return -1;
    for (size_t i = 0; i < skins.size(); ++i) {
        // Entries whose skin has been destroyed are passed over but still count towards the index,
        // which must match the position in skins.
        if (const Skin* skin = skins[i].get(); skin && skin->skinName == skinName) return static_cast<int>(i);
    }
    return -1;
}

bool SkinManager::IsValidSkin(const Skin* skin) const {
    if (!skin) {
        Log::error("ERROR: The skin is not valid, it no longer exists");
        return false;
    }
    if (skin->skinName.empty()) {
        Log::error("ERROR: The skin is not valid, the name is empty");
        return false;
    }
    if (skin->skinParts.empty()) {
        Log::error("ERROR: The skin is not valid, it has no body parts!");
        return false;
    }
    for (const SkinPart& part : skin->skinParts) {
        if (!part.bodyPart) {
            Log::error("ERROR: The skin " + skin->skinName + " is not valid, a body part has a null reference");
            return false;
        }
    }
    return true;
}

void SkinManager::LoadSkinByString(const std::string& skinName) {
    const int index = SearchSkin(skinName);
    if (index < 0) {
        // The name comes from the profile, which may hold anything.
        Log::error("ERROR: The skin with name " + FaultText::quote(skinName) + " could not be found in " +
                   sceneObject().name());
        return;
    }
    SetSkin(skins[static_cast<size_t>(index)]);
}

} // namespace jp
