/*
 * Checks how SkinManager dresses a model by swapping the meshes of its BodyPart components. Tests
 * first call build, which creates the model, its parts and the skins, and sets the pointers that
 * the other helpers dereference. They then load, restore or reject skins through the manager, or
 * in the last suite through testSwapSkin and a key press. Results are read back from the mesh
 * names on the parts, from the manager's list of skins and from the scene's log.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cats/Skin.h"
#include "cats/SkinManager.h"
#include "cats/testSwapSkin.h"
#include "core/GameController.h"
#include "platform/animation/BodyPart.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

std::shared_ptr<Sprite> mesh(const std::string& name) {
    return std::make_shared<Sprite>(name, test::solidBitmap(2, 2, Colour::white()), 100.0f);
}

// A bone model "catModel" with three body parts (head, body, tail showing head0, body0,
// tail0) and a holder whose children carry the skins, each given as part -> mesh.
using SkinSpec = std::pair<std::string, std::map<std::string, std::string>>;

class SkinManagerTest : public ::testing::Test {
protected:

    // The creation call lives until the function returns, so the parts, the skins and skinHolder
    // are all set inside its scope. Every pointer the fixture keeps is null or absent before this
    // has run.
    void build(const std::vector<SkinSpec>& skins, bool withHolder = true) {
        Engine::CreationCall building(scene_.engine());
        model_ = &scene_.object("catModel");
        for (const char* name : {"head", "body", "tail"}) {
            SceneObject& part = scene_.object(name, model_);
            part.addComponent<SpriteRenderer>();
            parts_[name] = &part.addComponent<BodyPart>(mesh(std::string(name) + "0"));
        }
        // Without a holder the "skins" object becomes a root beside the model and skinHolder stays
        // unset, so nothing under the model carries a skin.
        SceneObject& holder = scene_.object("skins", withHolder ? model_ : nullptr);
        for (const auto& [skinName, meshes] : skins) {
            Skin& skin = scene_.object(skinName, &holder).addComponent<Skin>();
            skin.skinName = skinName;
            // Part names must be head, body or tail: operator[] would add a null pointer for
            // another name, and the skin would then refer to no part.
            for (const auto& [part, meshName] : meshes) skin.skinParts.push_back({parts_[part], mesh(meshName)});
        }
        manager_ = &model_->addComponent<SkinManager>();
        if (withHolder) manager_->skinHolder = holder;
    }

    std::string showing(const std::string& part) { return parts_[part]->spriteMesh()->name(); }

    // A reference whose skin has been destroyed is listed as "(gone)", so a stale entry fails the
    // comparison instead of being dereferenced.
    std::vector<std::string> skinNames() const {
        std::vector<std::string> names;
        for (const auto& skin : manager_->skins) names.push_back(skin ? skin->skinName : "(gone)");
        return names;
    }

    test::SceneFixture scene_;
    SceneObject* model_ = nullptr;
    std::map<std::string, BodyPart*> parts_;
    SkinManager* manager_ = nullptr;
};

// The two skins overlap on the head only, ginger alone covers the body and neither covers the
// tail, so a test can tell which skin last touched a part.
const std::vector<SkinSpec> twoCats{
    {"ginger", {{"head", "headG"}, {"body", "bodyG"}}},
    {"tabby", {{"head", "headT"}}},
};

TEST_F(SkinManagerTest, EnablingCollectsTheSkinsAndRecordsTheBaseLook) {
    build(twoCats);

    EXPECT_EQ(skinNames(), (std::vector<std::string>{"ginger", "tabby", "_default"}));
    EXPECT_EQ(manager_->CurrentSkinName(), "_default");
    ASSERT_TRUE(manager_->defSkin);
    // The recorded look has an entry for each body part of the model, the tail included, although
    // no cat skin names it. That is why restoring it can undo any mix of skins.
    EXPECT_EQ(manager_->defSkin->skinParts.size(), 3u);
    EXPECT_EQ(showing("head"), "head0");
    EXPECT_EQ(scene_.log().count(LogLevel::Error), 0u);
}

TEST_F(SkinManagerTest, ASkinDressesItsPartsAndLeavesTheOthersAsTheyAre) {
    build(twoCats);

    manager_->LoadSkinByString("ginger");
    EXPECT_EQ(showing("head"), "headG");
    EXPECT_EQ(showing("body"), "bodyG");
    EXPECT_EQ(showing("tail"), "tail0");

    // Loading a skin does not go through the base look first. Tabby names only the head, so the
    // body keeps bodyG from ginger.
    manager_->LoadSkinByString("tabby");
    EXPECT_EQ(showing("head"), "headT");
    EXPECT_EQ(showing("body"), "bodyG");
    EXPECT_EQ(manager_->CurrentSkinName(), "tabby");

    manager_->RestoreBaseSkin();
    EXPECT_EQ(showing("head"), "head0");
    EXPECT_EQ(showing("body"), "body0");
}

// The third skin repeats "ginger", so collection ends after two. Calico is left out too although
// its own name is unique, and "_default" is still appended to the shortened list.
TEST_F(SkinManagerTest, ADuplicateNameStopsTheListBeforeIt) {
    build({{"ginger", {{"head", "headG"}}},
           {"tabby", {{"head", "headT"}}},
           {"ginger", {{"head", "headG2"}}},
           {"calico", {{"head", "headC"}}}});

    EXPECT_TRUE(scene_.log().has(LogLevel::Error, "SKIN MANAGER: 2 or more skins have the same name!"));
    EXPECT_EQ(skinNames(), (std::vector<std::string>{"ginger", "tabby", "_default"}));
    EXPECT_EQ(manager_->SearchSkin("calico"), -1);
}

struct MissingNameCase {
    const char* name;
    const char* error;
};

class SkinManagerMissingTest : public SkinManagerTest, public ::testing::WithParamInterface<MissingNameCase> {};

TEST_P(SkinManagerMissingTest, AnUnknownNameIsReportedAndKeepsTheCurrentSkin) {
    build(twoCats);
    // Tabby is worn first so that a fall back to the base look would show up as head0 and
    // "_default".
    manager_->LoadSkinByString("tabby");

    manager_->LoadSkinByString(GetParam().name);

    EXPECT_TRUE(scene_.log().has(LogLevel::Error, GetParam().error));
    EXPECT_EQ(manager_->CurrentSkinName(), "tabby");
    EXPECT_EQ(showing("head"), "headT");
}

INSTANTIATE_TEST_SUITE_P(
    Names, SkinManagerMissingTest,
    ::testing::Values(MissingNameCase{"", "ERROR: The skin with name  could not be found in catModel"},
                      MissingNameCase{"siamese", "ERROR: The skin with name siamese could not be found in catModel"}));

// The flag partGone counts only together with withPart, because a part has to be added before it
// can be destroyed.
struct InvalidCase {
    const char* skinName;
    bool withPart;
    bool partGone;
    const char* error;
};

class SkinManagerInvalidTest : public SkinManagerTest, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(SkinManagerInvalidTest, AnInvalidSkinChangesNothing) {
    build(twoCats);
    manager_->LoadSkinByString("ginger");
    // This skin is created after build and handed straight to SetSkin, so it is judged by its own
    // contents and not by a lookup in the list.
    Skin& odd = scene_.object("odd").addComponent<Skin>();
    odd.skinName = GetParam().skinName;
    if (GetParam().withPart) {
        SceneObject& spare = scene_.object("spare");
        odd.skinParts.push_back({spare.addComponent<BodyPart>(), mesh("spareMesh")});
        // The part is destroyed after the skin has taken its reference, and a frame passes before
        // SetSkin, which leaves an entry in skinParts that refers to nothing.
        if (GetParam().partGone) spare.destroy();
        scene_.step(1);
    }

    manager_->SetSkin(odd);

    EXPECT_TRUE(scene_.log().has(LogLevel::Error, GetParam().error));
    EXPECT_EQ(manager_->CurrentSkinName(), "ginger");
    EXPECT_EQ(showing("head"), "headG");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SkinManagerInvalidTest,
    ::testing::Values(InvalidCase{"", true, false, "ERROR: The skin is not valid, the name is empty"},
                      InvalidCase{"bare", false, false, "ERROR: The skin is not valid, it has no body parts!"},
                      InvalidCase{"broken", true, true,
                                  "ERROR: The skin broken is not valid, a body part has a null reference"}));

TEST_F(SkinManagerTest, WithoutAHolderTheSkinsComeFromTheManagersOwnTree) {
    build({}, false);

    EXPECT_TRUE(scene_.log().has(LogLevel::Warning, "SKIN MANAGER: No skin components found in catModel"));
    EXPECT_EQ(skinNames(), std::vector<std::string>{"_default"});
}

TEST_F(SkinManagerTest, EnablingAgainKeepsOneDefaultSkinAndReportsNoDuplicate) {
    build(twoCats);
    manager_->LoadSkinByString("ginger");

    model_->setActive(false);
    model_->setActive(true);

    EXPECT_EQ(scene_.log().count(LogLevel::Error), 0u);
    EXPECT_EQ(skinNames(), (std::vector<std::string>{"ginger", "tabby", "_default"}));
    size_t skinsOnModel = 0;
    // The cat skins sit on children of the holder, so a Skin on the model itself is the recorded
    // default. A second one here would mean that enabling again had added another.
    for (const auto& component : model_->components()) skinsOnModel += dynamic_cast<Skin*>(component.get()) ? 1 : 0;
    EXPECT_EQ(skinsOnModel, 1u);
    // The default now records the look at this enabling, as it does at the first.
    manager_->LoadSkinByString("tabby");
    manager_->RestoreBaseSkin();
    // Ginger was worn when the model was switched off and on, so the default holds bodyG. The look
    // recorded at the first enabling would give body0 here.
    EXPECT_EQ(showing("body"), "bodyG");
}

class TestSwapSkinTest : public SkinManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TestSwapSkinTest, SpaceSwapsToCat04OnlyInADevelopmentRun) {
    build({{"cat_04", {{"tail", "tail4"}}}});
    model_->addComponent<testSwapSkin>().state = &scene_.state();
    // The flag is set before the first frame and the key goes down after it. With the flag on, the
    // tail changes from tail0 to tail4; with it off, the same key press leaves tail0.
    scene_.state().developmentKeysEnabled = GetParam();
    scene_.step(1);

    scene_.pressKey(Key::Space);
    scene_.step(1);

    EXPECT_EQ(showing("tail"), GetParam() ? "tail4" : "tail0");
}

INSTANTIATE_TEST_SUITE_P(DevelopmentKeys, TestSwapSkinTest, ::testing::Bool());

} // namespace
} // namespace jp
