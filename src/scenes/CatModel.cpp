/*
 * Builds the cat model out of plain sprites. Two body parts are made first, the cat's picture and
 * its mask. Then each cat of the roster gets a skin that pairs both parts with that cat's own
 * pictures. The skin manager comes last and is handed the object holding the skins.
 */
#include "scenes/CatModel.h"

#include <memory>
#include <string>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "cats/Skin.h"
#include "cats/SkinManager.h"
#include "cats/SpriteQuality.h"
#include "platform/animation/BodyPart.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"

namespace jp {

namespace {

constexpr Colour silhouette{1.0f, 1.0f, 1.0f, 0.6f};

// The first sprite of `folder` made for quality `quality`, or nullptr. Only that one is
// decoded: a model needs one picture of every cat, not their whole animations.
std::shared_ptr<Sprite> firstFor(const std::string& folder, const std::string& quality) {
    // The first match in the folder's listing order wins. The picture is loaded by its path
    // without ".png".
    for (const auto& file : Resources::listFolder(folder, ".png")) {
        const std::string stem = file.stem().string();
        if (SpriteQuality::isForQuality(stem, quality)) return Resources::load<Sprite>(folder + "/" + stem);
    }
    return nullptr;
}

// The renderer is needed on the part: build fetches the mask's again to tint it.
BodyPart& part(SceneObject& model, const char* name, int order) {
    SceneObject& object = SceneObject::create(name, &model);
    object.addComponent<SpriteRenderer>().setSortingOrder(order);
    return object.addComponent<BodyPart>();
}

} // namespace

SkinManager& CatModel::build(const CatRoster& roster, SceneObject& parent, float scale, int bodyOrder) {
    SceneObject& model = SceneObject::create("Model", &parent);
    model.transform().setLocalScale({scale, scale, 1.0f});
    BodyPart& body = part(model, "Cat Body", bodyOrder);
    BodyPart& mask = part(model, "Cat Mask", bodyOrder - 1);
    // At 1.08 times the body's size, the mask's rim shows around the picture while its lower order
    // hides the rest.
    mask.transform().setLocalScale({1.08f, 1.08f, 1.0f});
    mask.sceneObject().getComponent<SpriteRenderer>()->setColour(silhouette);

    SceneObject& skins = SceneObject::create("Skins", &model);
    // The returned quality, not "4x" itself, names the body's folder and filters both pictures.
    const std::string quality = SpriteQuality::setAssetSize("4x");
    for (const auto& cat : roster.cats()) {
        // Folders go by catName but skins by catId; the two must not be swapped.
        const std::string folder = "player_cat_animations/" + cat->catName;
        Skin& skin = SceneObject::create("Skin " + cat->catId, &skins).addComponent<Skin>();
        skin.skinName = cat->catId;
        // A picture that isn't found leaves a null sprite here, but the skin still lists both
        // parts.
        skin.skinParts.push_back({body, firstFor(folder + "/cat_up/" + quality, quality)});
        skin.skinParts.push_back({mask, firstFor(folder + "/cat_up/mask", quality)});
    }
    SkinManager& manager = model.addComponent<SkinManager>();
    manager.skinHolder = skins;
    return manager;
}

} // namespace jp
