// Random play through every screen (the title, games, the pause, the game over and its
// bars, the settings, the cat selection, the shop), with adverts that finish, are
// skipped or fail at random: after every frame each total and each cat's lives may only
// have moved by the game's rules, each change told by its line in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "roster/CatEntry.h"
#include "roster/CatRoster.h"
#include "core/GameController.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopItem.h"
#include "platform/adverts/AdService.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/base/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/adverts/ScriptedAdService.h"
#include "platform/engine/UiEventSystem.h"
#include "profile/PlayerProfileData.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneFixture.h"
#include "scenes/ShopScene.h"
#include "shop/AdPlayer.h"

namespace jp {
namespace {

constexpr DateTime christmasEve{2026, 12, 24, 7, 0, 0};
constexpr int framesPerSeed = 12000;
enum Currency { coins, gems, inf, currencies };
constexpr const char* currencyNames[] = {"coins", "gems", "inf"};
constexpr std::string_view totalKeys[] = {PlayerProfileData::totalCoinsKey, PlayerProfileData::totalGemsKey,
                                          PlayerProfileData::totalInfKey};

// What the rules watch, read between two frames.
struct Snapshot {
    int64_t totals[currencies] = {};
    std::map<std::string, std::pair<int32_t, bool>> cats; // lives, unlimited
    bool gameOn = false; // a game runs
    std::string scene;
    std::string playing; // the cat of the running game
    std::string nextShowTime;
};

// One change a rule allows in a frame.
struct Change {
    Currency currency;
    int64_t amount;
};

int64_t number(std::string_view text) {
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "total coins was: 5, now: 8" (the gems' line goes on): the currency, 5 and 8.
std::optional<std::pair<Currency, std::pair<int64_t, int64_t>>> totalLine(std::string_view line) {
    for (int c = 0; c < currencies; ++c) {
        const std::string head = std::string("total ") + currencyNames[c] + " was: ";
        if (line.rfind(head, 0) != 0) continue;
        const size_t now = line.find(", now: ");
        if (now == std::string_view::npos) return std::nullopt;
        const int64_t was = number(line.substr(head.size(), now - head.size()));
        return std::make_pair(static_cast<Currency>(c), std::make_pair(was, number(line.substr(now + 7))));
    }
    return std::nullopt;
}

class RandomPlayTest : public test::GameSceneFixture, public ::testing::TestWithParam<unsigned> {
protected:
    RandomPlayTest() : rng(GetParam()) {
        useAdverts(ads);
        Clock::setNowForTesting(christmasEve);
    }
    ~RandomPlayTest() override {
        Clock::setNowForTesting(std::nullopt);
    }

    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }

    Snapshot snapshot() {
        Snapshot s;
        for (int c = 0; c < currencies; ++c) s.totals[c] = store().getInt(totalKeys[c], 0);
        for (const auto& cat : Engine::current().owned<CatRoster>().cats()) s.cats[cat->catId] = {cat->livesLeft, cat->isInfinite};
        s.scene = engine().scene().name();
        // A game runs only in the main scene, once its controller has started (gameOn
        // is true at program start, and the scene's start parks it on the title).
        if (s.scene == GameScene::sceneName && state().gameOn) {
            const SceneObject* object = engine().scene().find("GameController");
            const GameController* controller = object ? object->getComponent<GameController>() : nullptr;
            if (controller && controller->started()) {
                s.gameOn = true;
                if (controller->state->currentCat) s.playing = controller->state->currentCat->catId;
            }
        }
        s.nextShowTime = store().getString(PlayerProfileData::nextShowTimeKey);
        return s;
    }

    // What the monkey's finger can press now: shown, interactable, not covered.
    std::vector<Button*> pressable() {
        std::vector<Button*> buttons;
        for (Button* button : engine().scene().findComponents<Button>()) {
            const RectTransform* rect = button->sceneObject().getComponent<RectTransform>();
            if (!button->isActiveAndEnabled() || !button->interactable() || !rect) continue;
            if (engine().ui().buttonAt(rect->screenRect().centre()) == button) buttons.push_back(button);
        }
        return buttons;
    }

    // The input of the next frame: buttons pressed by a finger (let go a few frames later,
    // now and then with a key in the same frame), taps, keys, swipes, the focus lost.
    void chooseInput(int frame) {
        for (auto up = releases.begin(); up != releases.end();) {
            if (up->frame != frame) {
                ++up;
                continue;
            }
            touchUp(up->at.x, up->at.y, up->finger);
            if (roll(5) == 0) pressKey(roll(2) ? Key::Return : Key::PadSouth);
            up = releases.erase(up);
        }
        for (const Drag& drag : drags) {
            if (frame > drag.from && frame < drag.until) {
                const float t = static_cast<float>(frame - drag.from) / static_cast<float>(drag.until - drag.from);
                touchMove(drag.start.x + (drag.end.x - drag.start.x) * t, drag.start.y + (drag.end.y - drag.start.y) * t,
                          drag.finger);
            }
            if (frame == drag.until) touchUp(drag.end.x, drag.end.y, drag.finger);
        }
        std::erase_if(drags, [frame](const Drag& d) { return d.until <= frame; });

        const int action = roll(100);
        const float w = static_cast<float>(screenWidth);
        const float h = static_cast<float>(screenHeight);
        if (action < 12) {
            const std::vector<Button*> buttons = pressable();
            if (buttons.empty()) return;
            const Vector2 at = buttons[static_cast<size_t>(roll(static_cast<int>(buttons.size())))]
                                   ->sceneObject()
                                   .getComponent<RectTransform>()
                                   ->screenRect()
                                   .centre();
            const int finger = 1 + (nextFinger++ % 8);
            touchDown(at.x, at.y, finger);
            releases.push_back({frame + 1 + roll(3), finger, at});
        } else if (action < 22) {
            tap(static_cast<float>(roll(screenWidth)), static_cast<float>(roll(screenHeight)), 20 + (frame % 2));
        } else if (action < 27) {
            static constexpr Key keys[] = {Key::Return, Key::Escape, Key::Space, Key::Up,       Key::Down,
                                           Key::Left,   Key::Right,  Key::P,     Key::M,        Key::PadSouth,
                                           Key::PadEast, Key::PadStart};
            pressKey(keys[roll(static_cast<int>(std::size(keys)))]);
        } else if (action < 28) {
            InputEvent lost;
            lost.type = InputEvent::Type::FocusLost;
            engine().input().queue(lost);
        } else if (action < 30 && drags.empty()) {
            const Vector2 start{w * 0.5f, h * 0.5f};
            const float sideways = (roll(2) ? 1.0f : -1.0f) * w * 0.4f;
            const Vector2 end{start.x + sideways, start.y + static_cast<float>(roll(400) - 200)};
            touchDown(start.x, start.y, 30);
            drags.push_back({frame, frame + 2 + roll(10), 30, start, end});
        }
    }

    // The world around the game: the clock runs (hours pass now and then, and the gift
    // comes due), adverts are mostly ready and end at random.
    void moveWorld() {
        Clock::setNowForTesting(Clock::now().addSeconds(roll(200) == 0 ? 5 * 3600 : 1));
        ads.setReady(AdPlayer::placement, roll(10) != 0);
        while (ads.queuedResults() < 3) {
            static constexpr ShowResult results[] = {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed};
            ads.queueResult(results[roll(3)]);
        }
    }

    // The frame's lines against the rules. `failures` names each change no rule allows.
    void checkFrame(const Snapshot& before, const Snapshot& after, int frame) {
        const std::string at = "seed " + std::to_string(GetParam()) + ", frame " + std::to_string(frame) + ": ";
        std::vector<Change> expected;
        std::vector<Change> unexplained;
        int64_t livesGranted = 0; // an advert's lives, for one cat
        int64_t current[currencies];
        int nothingSpent[currencies] = {};
        std::copy(std::begin(before.totals), std::end(before.totals), current);
        bool reset = false;

        // A game that ended: its takings, and a life of its cat. A game is never left
        // running, nor dropped with its scene.
        const bool gameEnded = before.gameOn && !state().gameOn;
        if (gameEnded) {
            ++games;
            lastGameCoins = state().coinsCollected;
            expected.push_back({coins, state().coinsCollected});
            expected.push_back({gems, state().gemsCollected});
        }
        if (before.gameOn && after.scene != before.scene && state().gameOn) {
            failures.push_back(at + "the scene went with its game running");
        }

        const auto& lines = log().lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& text = lines[i].text;
            if (const auto total = totalLine(text)) {
                const auto [currency, values] = *total;
                if (values.first != current[currency]) {
                    failures.push_back(at + "the " + currencyNames[currency] + " were " +
                                       std::to_string(current[currency]) + " before the line \"" + text + "\"");
                }
                current[currency] = values.second;
                const int64_t delta = values.second - values.first;
                if (delta == 0) {
                    // A price of nothing: a cat that costs no gems.
                    ++nothingSpent[currency];
                    continue;
                }
                const auto match = std::find_if(expected.begin(), expected.end(), [&](const Change& c) {
                    return c.currency == currency && c.amount == delta;
                });
                if (match != expected.end()) {
                    expected.erase(match);
                } else {
                    unexplained.push_back({currency, delta});
                }
            } else if (text.rfind("attempt to buy ", 0) == 0) {
                const auto item = Engine::current().owned<ShopCatalogue>().find(text.substr(15));
                if (!item) {
                    failures.push_back(at + "no such offer: " + text);
                    continue;
                }
                const bool notReady = i + 1 < lines.size() && lines[i + 1].text == "rewarded video not ready";
                purchase(*item, current, expected, before, notReady, at);
            } else if (text == "The ad was successfully shown.") {
                if (!advert) {
                    failures.push_back(at + "an advert's reward without an advert");
                    continue;
                }
                ++finished;
                switch (advert->goods) {
                case ShopItemTypes::gems: expected.push_back({gems, advert->amount}); break;
                case ShopItemTypes::coins: expected.push_back({coins, advert->amount}); break;
                case ShopItemTypes::lives: livesGranted += advert->amount; break;
                case ShopItemTypes::infCoins: break;
                }
                advert.reset();
            } else if (text == "The ad was skipped before reaching the end." || text == "The ad failed to be shown.") {
                if (!advert) failures.push_back(at + "an advert's end without an advert");
                ++(text == "The ad failed to be shown." ? failed : skipped);
                advert.reset();
            } else if (text.rfind("Progress reset:", 0) == 0) {
                reset = true;
            }
        }
        // A scene that goes takes its advert with it.
        if (after.scene != before.scene || reset) advert.reset();

        if (reset) {
            // Everything of the progress back to a new player's.
            for (int c = 0; c < currencies; ++c) {
                if (after.totals[c] != 0) failures.push_back(at + "a reset left " + currencyNames[c]);
            }
            for (const auto& [id, state] : after.cats) {
                if (id != CatRoster::defaultCatId && (state.first != 0 || state.second)) {
                    failures.push_back(at + "a reset left " + id + " its lives");
                }
            }
            return;
        }

        // The cats: a life lost by the cat of the game that ended, an advert's lives, a
        // cat bought with gems (9 lives) or inf (unlimited), matched to the gems or inf
        // spent that no shop offer explains.
        for (const auto& [id, was] : before.cats) {
            const auto& now = after.cats.at(id);
            if (now == was) continue;
            const auto& cat = *Engine::current().owned<CatRoster>().findById(id);
            if (gameEnded && id == before.playing && !was.second && now.first == was.first - 1 && !now.second) continue;
            if (livesGranted != 0 && now.first == was.first + livesGranted && now.second == was.second) {
                livesGranted = 0;
                continue;
            }
            if (now.first == 9 && now.second == was.second && before.scene == "CatSelectScene") {
                const auto spent = std::find_if(unexplained.begin(), unexplained.end(), [&](const Change& c) {
                    return c.currency == gems && c.amount == -static_cast<int64_t>(cat.gemCost);
                });
                if (spent != unexplained.end()) {
                    unexplained.erase(spent);
                    continue;
                }
                if (cat.gemCost == 0 && nothingSpent[gems] > 0) {
                    --nothingSpent[gems];
                    continue;
                }
            }
            if (now.second && !was.second && now.first == was.first) {
                const auto spent = std::find_if(unexplained.begin(), unexplained.end(), [&](const Change& c) {
                    return c.currency == inf && c.amount == -static_cast<int64_t>(cat.infCost);
                });
                if (spent != unexplained.end() && before.scene == "CatSelectScene") {
                    unexplained.erase(spent);
                    continue;
                }
            }
            failures.push_back(at + id + " went from " + std::to_string(was.first) + (was.second ? " (unlimited)" : "") +
                               " to " + std::to_string(now.first) + (now.second ? " (unlimited)" : "") + " lives");
        }
        if (gameEnded && !before.playing.empty() && !before.cats.at(before.playing).second &&
            after.cats.at(before.playing).first == before.cats.at(before.playing).first) {
            failures.push_back(at + "the game of " + before.playing + " ended without its life");
        }
        if (livesGranted != 0) failures.push_back(at + "an advert's lives went to no cat");
        for (const Change& c : expected) {
            if (c.amount != 0) {
                failures.push_back(at + "owed " + std::to_string(c.amount) + " " + currencyNames[c.currency]);
            }
        }
        for (const Change& c : unexplained) {
            failures.push_back(at + std::to_string(c.amount) + " " + currencyNames[c.currency] + " by no rule");
        }
        for (int c = 0; c < currencies; ++c) {
            if (after.totals[c] != current[c]) {
                failures.push_back(at + "the " + std::string(currencyNames[c]) + " moved without a line: " +
                                   std::to_string(current[c]) + " told, " + std::to_string(after.totals[c]) + " held");
            }
            if (after.totals[c] < 0) failures.push_back(at + "the " + std::string(currencyNames[c]) + " went below 0");
        }
    }

    // What an offer sold through the shop or a game-over bar may change, by its rule.
    void purchase(const ShopItem& item, const int64_t* current, std::vector<Change>& expected, const Snapshot& before,
                  bool notReady, const std::string& at) {
        const int64_t price = item.itemCostOrTier;
        const int64_t quantity = item.quantityForSale;
        if (item.currencyTypeRequired == CurrencyTypes::ads) {
            // One advert at a time; its goods come with its result. The doubling offer
            // gives the coins of the game that ended.
            if (notReady || advert) return;
            const bool doubling = &item == Engine::current().owned<ShopCatalogue>().coinDoubler().get();
            advert = Advert{item.itemForSale, doubling ? lastGameCoins : quantity};
            return;
        }
        if (item.itemForSale == ShopItemTypes::gems && item.currencyTypeRequired == CurrencyTypes::coins) {
            if (current[coins] >= price) {
                expected.push_back({coins, -price});
                expected.push_back({gems, quantity});
                ++bought;
            }
        } else if (item.itemForSale == ShopItemTypes::infCoins && item.currencyTypeRequired == CurrencyTypes::gems) {
            if (current[gems] >= price) {
                expected.push_back({gems, -price});
                expected.push_back({inf, quantity});
                ++bought;
            }
        } else if (item.itemForSale == ShopItemTypes::coins && item.currencyTypeRequired == CurrencyTypes::free) {
            // The gift only when due.
            const auto next = DateTime::parse(before.nextShowTime);
            if (next && !(*next < Clock::now())) failures.push_back(at + "the free coins before their time");
            expected.push_back({coins, quantity});
        }
    }

    // Plays the seed's frames, checking each; returns the screens it went through.
    std::set<std::string> play() {
        std::set<std::string> seen;
        for (int frame = 1; frame <= framesPerSeed; ++frame) {
            moveWorld();
            chooseInput(static_cast<int>(engine().frameCount()) + 1);
            const Snapshot before = snapshot();
            log().clear();
            step();
            const Snapshot after = snapshot();
            checkFrame(before, after, frame);
            if (failures.size() > 20) break;
            seen.insert(after.scene);
            if (after.scene == GameScene::sceneName) {
                seen.insert(component<Animator>("Screens").currentStateName());
                if (engine().paused()) seen.insert("Pause");
                if (SceneObject* settings = engine().scene().find("Settings Screen")) {
                    if (settings->activeInHierarchy()) seen.insert("Settings");
                }
                if (SceneObject* table = engine().scene().find("Best Games")) {
                    if (table->activeInHierarchy()) seen.insert("Best Games");
                }
            }
        }
        return seen;
    }

    struct Release {
        int frame;
        int finger;
        Vector2 at;
    };
    struct Drag {
        int from;
        int until;
        int finger;
        Vector2 start;
        Vector2 end;
    };
    struct Advert {
        ShopItemTypes goods;
        int64_t amount;
    };

    ScriptedAdService ads;
    std::mt19937 rng;
    std::vector<Release> releases;
    std::vector<Drag> drags;
    int nextFinger = 0;
    std::optional<Advert> advert; // asked for and not yet answered
    int64_t lastGameCoins = 0;
    int finished = 0, skipped = 0, failed = 0, bought = 0, games = 0;
    std::vector<std::string> failures;
};

TEST_P(RandomPlayTest, NoTotalAndNoCatsLivesMoveButByTheGamesRules) {
    // A player with something to spend, some cats bought, the tutorial done or not.
    store().setInt(PlayerProfileData::totalCoinsKey, 1500);
    store().setInt(PlayerProfileData::totalGemsKey, 90);
    store().setInt(PlayerProfileData::totalInfKey, 1);
    store().setString(PlayerProfileData::tutorialCompletedKey, GetParam() % 2 ? "true" : "false");
    store().setString(PlayerProfileData::catLivesKey, "tabby:2;siamese:7;");
    store().setString(PlayerProfileData::catSkinkey, "tabby");
    ASSERT_TRUE(open());
    ShopScene::registerScene(services());

    std::set<std::string> seen = play();
    // The run ends where it stands: a game still running ends as a loss first.
    const Snapshot before = snapshot();
    log().clear();
    GameScene::endRunningGame(engine());
    checkFrame(before, snapshot(), framesPerSeed + 1);

    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    // It went everywhere, and the adverts ended every way.
    for (const char* place :
         {"GameScene", "CatSelectScene", "ShopScene", "Title", "Game", "GameOver", "Pause", "Settings", "Best Games"}) {
        EXPECT_TRUE(seen.count(place)) << place;
    }
    EXPECT_GT(finished, 0);
    EXPECT_GT(skipped, 0);
    EXPECT_GT(failed, 0);
    EXPECT_GT(bought, 0);
    EXPECT_GT(games, 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
} // namespace jp
