#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppPaths.h"
#include "core/GameController.h"
#include "pickups/CoinPatterns.h"
#include "pickups/Collectables.h"
#include "platform/content/Translations.h"
#include "platform/physics/Collider.h"
#include "platform/pictures/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "support/SceneFixture.h"
#include "profile/PlayerProfileData.h"

namespace jp::test {

// A fresh engine and profile, the game's values as a per-game reset
// leaves them, empty placer registries and the built assets.
class PickupsFixture : public ::testing::Test, public SceneFixture {
protected:
    void SetUp() override {
        Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));

        state().cameraWidth = 3.375f;
        state().topCollider = 4.0f;
        state().bottomCollider = -4.0f;
        state().gameXSpeed = GameController::START_gameXSpeed;
        state().gameOn = false;
        state().playerPositionX = -1.5f;
        state().playerPositionY = 0.0f;
    }

    void TearDown() override {
    }

    // A GameController that holds values for the pickups to read and does nothing of
    // its own (disabled: no start, no frame step).
    GameController& idleController(SceneObject& host) {
        GameController* game = nullptr;
        {
            // Its language set before it awakes.
            Engine::CreationCall building(host.scene().engine());
            game = &host.addComponent<GameController>();
            game->translations = &host.scene().engine().owned<Translations>();
            game->state = &state();
            game->profile = &profile_;
        }
        game->setEnabled(false);
        return *game;
    }

    // A pickup at a world position: tagged, with a solid circle collider and a
    // Collectables at `percent` of the band.
    Collectables& pickup(const std::string& tag, Vector3 at, SceneObject* parent = nullptr, float percent = 0.0f) {
        SceneObject& o = object(tag, parent);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<CircleCollider>().radius = 0.25f;
        Collectables& c = o.addComponent<Collectables>();
        c.state = &state();
        c.percentageOfHeightInPattern = percent;
        return c;
    }

    // A pattern root at a world position with CoinPatterns listing `pickups` (made by
    // the caller below the root).
    CoinPatterns& patternRoot(const std::string& name, Vector3 at, SceneObject* parent = nullptr) {
        SceneObject& root = object(name, parent);
        root.transform().setPosition(at);
        CoinPatterns& pattern = root.addComponent<CoinPatterns>();
        pattern.state = &state();
        return pattern;
    }

    static Vector3 worldOf(const Component& c) { return c.transform().position(); }

private:
    std::unique_ptr<SettingsStore> store_ = SettingsStore::openInMemory();
    PlayerProfileData profile_{*store_};
};

} // namespace jp::test
