/*
 * Steps an engine, its scene and a bot frame by frame and hands each finished or cut game to a
 * callback. The profile and player data live as long as the session, while engine and harness are
 * replaced together whenever a scene starts. One seed feeds both the game's random numbers and the
 * bot.
 */
#include "BalanceSession.h"

#include <cstdlib>
#include <iostream>

#include "app/AppPaths.h"
#include "app/GameContent.h"
#include "app/Options.h"
#include "app/SessionHarness.h"
#include "pickups/CoinPatternSpawner.h"
#include "platform/engine/Engine.h"
#include "platform/drawing/Letterbox.h"
#include "platform/scene/Random.h"
#include "platform/pictures/Resources.h"
#include "platform/store/SettingsStore.h"
#include "platform/adverts/AdService.h"
#include "scenes/GameScene.h"
#include "scenes/GameServices.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

} // namespace

BalanceSession::BalanceSession(float skill, uint64_t seed, bool tutorialDone)
    : skill_(skill), seed_(seed), profile_(SettingsStore::openInMemory()), player_(*profile_) {
    // The build tree's assets, as the build tree's game reads them.
    Resources::setRoot(AppPaths::assetRoot(std::getenv("JETPURR_ASSET_DIR"), JETPURR_ASSET_DIR, ""));
    // Written before the scene starts, so that its first game already finds the tutorial done.
    if (tutorialDone) profile_->setString("tutorialCompleted", "true");
    startScene();
}

BalanceSession::~BalanceSession() {
    // The harness goes before the engine it was begun on, here as in startScene.
    harness_.reset();
    engine_.reset();
}

void BalanceSession::startScene() {
    harness_.reset();
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    // Seeded before content and scene load, so that random numbers drawn while loading also follow
    // from the seed.
    Random::seed(seed_);
    // The engine holds the content; the cats' state comes from the profile, so the
    // content loads after it.
    for (const std::string& fault : GameContent::load(*engine_, JETPURR_CONTENT_DIR, &player_)) std::cerr << fault << '\n';
    const Letterbox area(Options::defaultWindowWidth, Options::defaultWindowHeight);
    engine_->setScreenSize(area.width(), area.height());
    GameScene::registerScene(GameServices::of(*engine_, AdService::none(), player_), {});
    engine_->loadSceneNow(GameScene::sceneName);
    harness_ = std::make_unique<SessionHarness>();
    Options options;
    options.autoplay = true;
    options.autoplaySkill = skill_;
    harness_->open(options, std::cerr);
    harness_->seedBot(seed_);
    harness_->begin(*engine_);
}

void BalanceSession::play(int games, int capFrames, const std::function<bool(const Game&)>& done) {
    int played = 0;
    uint64_t ended = 0;
    while (played < games) {
        harness_->beforeFrame(*engine_);
        engine_->step(frameSeconds);
        harness_->afterFrame(*engine_, profile_.get(), {});
        // Stays at its last value, 0 at first, while there is no spawner.
        if (const CoinPatternSpawner* spawner = engine_->owned<GameState>().coinPatternSpawner.get()) {
            definitions_ = static_cast<int>(spawner->levels.size());
        }
        const Autoplayer& bot = harness_->bot();
        // Tested before the cap, so a game that ends on the very frame it reaches the cap counts
        // as ended, not cut.
        if (bot.gamesFinished() != ended) {
            ended = bot.gamesFinished();
            ++played;
            if (!done(Game{bot.lastGame(), false})) return;
        } else if (bot.inGame() && bot.currentGame().frames >= capFrames) {
            ++played;
            if (!done(Game{bot.currentGame(), true})) return;
            // On in a fresh scene, with the next seed.
            ++seed_;
            // The new harness brings a new bot, whose count of finished games starts over.
            ended = 0;
            startScene();
        }
    }
}


} // namespace jp
