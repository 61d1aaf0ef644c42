/*
 * Checks that a BodyPart and the SpriteRenderer on the same object agree on the sprite shown. The
 * sprite may come from the renderer, from the part's constructor or from a later setSpriteMesh(),
 * and the tests follow it from one to the other. The fixture builds a small cat model that covers
 * a part with a renderer, one without and one switched off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/animation/BodyPart.h"
#include "platform/scene/SceneObject.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

std::shared_ptr<Sprite> mesh(std::string name) {
    // A 2 by 2 picture at four bytes a pixel needs 16 bytes; the tests tell sprites apart by name
    // or pointer, so the pixels don't matter.
    Bitmap pixels{2, 2, std::vector<uint8_t>(16, 255)};
    return std::make_shared<Sprite>(std::move(name), std::move(pixels), 100.0f);
}

class BodyPartTest : public ::testing::Test, public test::SceneFixture {
protected:
    // A model: a head drawn by a renderer, a tail without one, an ear switched off.
    BodyPartTest() : model(object("catModel")) {
        SceneObject& head = object("head", &model);
        headRenderer = &head.addComponent<SpriteRenderer>();
        // The sprite must be set before the part is added below, because a part made without a
        // mesh takes the one its renderer shows.
        headRenderer->setSprite(mesh("head_ginger"));
        // The tail's part is added before the head's, yet the search must list the head first: the
        // order comes from the scene tree, not from when components were added.
        object("tail", &model).addComponent<BodyPart>(mesh("tail_ginger"));
        head.addComponent<BodyPart>();
        SceneObject& ear = object("ear", &head);
        ear.addComponent<BodyPart>(mesh("ear_ginger"));
        ear.setActive(false);
    }

    SceneObject& model;
    SpriteRenderer* headRenderer = nullptr;
};

TEST_F(BodyPartTest, PartsAreFoundInSceneOrderWithTheMeshTheyShow) {
    const auto parts = model.getComponentsInChildren<BodyPart>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->spriteMesh()->name(), "head_ginger"); // taken from its renderer
    EXPECT_EQ(parts[1]->spriteMesh()->name(), "tail_ginger");
    // Passing true also counts the ear, whose object is inactive.
    EXPECT_EQ(model.getComponentsInChildren<BodyPart>(true).size(), 3u);
}

TEST_F(BodyPartTest, ReplacingAMeshChangesWhatIsDrawn) {
    BodyPart* head = model.findChild("head")->getComponent<BodyPart>();
    auto tabby = mesh("head_tabby");
    head->setSpriteMesh(tabby);
    EXPECT_EQ(head->spriteMesh(), tabby);
    EXPECT_EQ(headRenderer->sprite(), tabby);

    // Null is passed on as well, and leaves the renderer with nothing to draw.
    head->setSpriteMesh(nullptr);
    EXPECT_EQ(headRenderer->sprite(), nullptr);

    BodyPart* tail = model.findChild("tail")->getComponent<BodyPart>();
    tail->setSpriteMesh(mesh("tail_tabby")); // no renderer: the part still says what it shows
    EXPECT_EQ(tail->spriteMesh()->name(), "tail_tabby");
}

TEST_F(BodyPartTest, AMeshGivenToThePartIsShownByItsRenderer) {
    SceneObject& paw = object("paw", &model);
    SpriteRenderer& renderer = paw.addComponent<SpriteRenderer>();
    auto pawMesh = mesh("paw_ginger");
    // The renderer is already there, so the mesh given at construction reaches it at once.
    paw.addComponent<BodyPart>(pawMesh);
    EXPECT_EQ(renderer.sprite(), pawMesh);
}

} // namespace
} // namespace jp
