#pragma once

namespace jp {

class CatRoster;
class SceneObject;
class SkinManager;

// The stand-in for the bone-animated cat model that the title and the cat-selection
// stages show: a "Model" object with two body parts, "Cat Body" (the cat's picture) and
// "Cat Mask" (its silhouette, a little larger behind it, a soft white outline that lifts
// the cat off the backdrop), and under "Skins" one skin per cat of the roster, named by
// its catId and showing the cat's first upward frame. The SkinManager on the model
// dresses it.
class CatModel {
public:
    // Builds the model of `roster`'s cats under `parent`, scaled by `scale`, its body
    // drawn at sorting order `bodyOrder` (the mask one below). Returns the model's skin
    // manager.
    static SkinManager& build(const CatRoster& roster, SceneObject& parent, float scale, int bodyOrder);
};

} // namespace jp
