/*
 * Checks that the title screen display turns the stored cat id into the current cat and shows that
 * cat's face and remaining lives. The roster is filled in SetUp, then createDisplay stores the id
 * and builds the controller and the display around one shared game state and profile. The tests
 * read the result from the image and text components, some after a further call to updateCatLives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "cats/catDisplayHomeScreen.h"
#include "core/GameController.h"
#include "platform/content/Translations.h"
#include "platform/ui/Image.h"
#include "platform/store/SettingsStore.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/Text.h"
#include "profile/PlayerProfileData.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// Each cat gets a Sprite of its own, so comparing the face by pointer identifies the cat.
std::shared_ptr<CatEntry> cat(const std::string& id, int lives, bool infinite) {
    auto made = std::make_shared<CatEntry>();
    made->catId = id;
    made->catName = id;
    made->objectName = "Cat_" + id;
    made->livesLeft = lives;
    made->isInfinite = infinite;
    made->catPic = std::make_shared<Sprite>(id + "_face", test::solidBitmap(2, 2, Colour::white()), 100.0f);
    return made;
}

// A title screen over a roster of three cats; the chosen cat is stored before the
// display is created, as a profile from an earlier run would have it.
class catDisplayHomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::current().owned<CatRoster>().setCats(roster_); }

    void createDisplay(const std::string& storedCat) {
        profile_.setCatSkin(storedCat);
        // The display's references are assigned after addComponent, so they have to be set before
        // this creation call ends with the function.
        Engine::CreationCall building(scene_.engine());
        SceneObject& game = scene_.object("GameController");
        controller_ = &game.addComponent<GameController>();
        controller_->translations = &scene_.engine().owned<Translations>();
        controller_->profile = &profile_;
        controller_->state = &scene_.state();
        // Ginger is both default and current at first, so a stored tabby shows up as a real change
        // of the current cat.
        controller_->state->defaultCat = roster_[0];
        controller_->state->currentCat = roster_[0];
        SceneObject& title = scene_.object("catDisplay");
        face_ = &scene_.object("face", &title).addComponent<Image>();
        lives_ = &scene_.object("lives", &title).addComponent<Text>();
        display_ = &title.addComponent<catDisplayHomeScreen>();
        display_->state = &scene_.state();
        display_->profile = &profile_;
        display_->roster = &scene_.engine().owned<CatRoster>();
        display_->catFace = face_;
        display_->livesDisplay = lives_;
    }

    // Members are initialised in the order of declaration, and profile_ is built from *store_, so
    // store_ has to stay above it.
    std::unique_ptr<SettingsStore> store_ = SettingsStore::openInMemory();
    PlayerProfileData profile_{*store_};
    // Ginger is unlimited with a count of 0, so its empty text comes from isInfinite and not from
    // the number.
    std::vector<std::shared_ptr<CatEntry>> roster_{cat("ginger", 0, true), cat("tabby", 9, false),
                                                   cat("tuxedo", 3, false)};
    test::SceneFixture scene_;
    GameController* controller_ = nullptr;
    Image* face_ = nullptr;
    Text* lives_ = nullptr;
    catDisplayHomeScreen* display_ = nullptr;
};

TEST_F(catDisplayHomeScreenTest, TheStoredCatBecomesCurrentAndShowsItsFaceAndLives) {
    createDisplay("tabby");

    EXPECT_EQ(display_->CatEntries.size(), 3u);
    EXPECT_EQ(controller_->state->currentCat, roster_[1]);
    EXPECT_EQ(face_->sprite(), roster_[1]->catPic);
    EXPECT_EQ(lives_->text(), "\u26259");
}

TEST_F(catDisplayHomeScreenTest, AnUnlimitedCatShowsNoLives) {
    createDisplay("ginger");

    EXPECT_EQ(controller_->state->currentCat, roster_[0]);
    EXPECT_EQ(face_->sprite(), roster_[0]->catPic);
    EXPECT_EQ(lives_->text(), "");
}

TEST_F(catDisplayHomeScreenTest, AStoredCatThatMatchesNoRecordLeavesTheCurrentCat) {
    createDisplay("nobody");
    // The current cat is set by hand after creation. The lookup of "nobody" must neither replace
    // it nor stop its 3 lives from being shown.
    controller_->state->currentCat = roster_[2];

    display_->updateCatLives();

    EXPECT_EQ(controller_->state->currentCat, roster_[2]);
    EXPECT_EQ(lives_->text(), "\u26253");
}

TEST_F(catDisplayHomeScreenTest, LivesChangedByAGameShowOnTheNextUpdate) {
    createDisplay("tuxedo");
    // The count drops from 3 to 2 through the profile, and the text is checked only after the
    // display has been told to update.
    profile_.setLivesLeft(*roster_[2], 2);

    display_->updateCatLives();

    EXPECT_EQ(lives_->text(), "\u26252");
}

} // namespace
} // namespace jp
