#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "app/AutoplayerGameRecord.h"
#include "app/AutoplayerView.h"
#include "platform/physics/Collider.h"
#include "platform/base/Ref.h"

namespace jp {

class Collectables;
class GameController;
class GameState;

// The bot's eyes. Every frame it reads what a player sees: the pickups of the patterns
// on screen, the cat, the jaws and how they move; with that it tells what the cat is
// about to take (the pickups touching it now, which the next frame's contacts take)
// and, when the bot looks, fills an AutoplayerView to plan on. It reads the game and
// never changes it. Fixed pools: nothing is allocated once the scene has run.
class AutoplayerSight {
public:
    using Pickup = AutoplayerGameRecord::Pickup;
    // What each kind of pickup is worth to the bot with a full tank, and what fuel adds.
    struct Worths {
        std::array<float, AutoplayerGameRecord::pickupKinds> base{};
        float perFuel = 8.0f; // worth of a full tank's fuel when the tank is empty
    };

    static constexpr int maxSeen = 512;

    // Reads the frame the game has just run. `frame` is the coming frame's number.
    void observe(const GameController& game, int frame);

    // The bot taps in frame `frame`: the jaw ahead of the cat is sent after it (unless
    // frozen), even where its target stays the same number.
    void tapping(const GameController& game, int frame);

    // The pickups, by kind, that touch the cat now.
    const std::array<int, AutoplayerGameRecord::pickupKinds>& touching() const { return touching_; }

    // The moment as the bot plans on it: heights seen `sightError` off at most (the same
    // for a pickup each time it is seen, by `seed`), the pickups of the nearest
    // `lookAhead` share of the screen ahead, worths for the tank as it is.
    // `misjudgeFrames` is added to the frames the bot thinks it has before the jaw.
    // `slowFrames`: frames the tutorial's slow-down still lasts at the least, as the bot
    // knows from its own taps (after them the game may be back at full speed).
    void fill(AutoplayerView& view, const GameController& game, const Worths& worths, float sightError,
              float lookAhead, int misjudgeFrames, int slowFrames, uint64_t seed) const;

private:
    struct Seen {
        float x = 0.0f, y = 0.0f, radius = 0.0f;
        Pickup kind = Pickup::coin;
        uint64_t identity = 0; // the pickup's object, for its steady sighting error
        bool magnetized = false;
    };
    struct KindCache {
        uint32_t index = 0, serial = 0;
        int8_t kind = -1; // -1: not a pickup (a placeholder, a taken key)
    };

    void trackJaws(const GameController& game, int frame);
    static int easeFrames(const GameController& game);
    void see(const Collectables& pickup, const CircleCollider* cat);
    std::optional<Pickup> kindOf(const Collectables& pickup);
    // Jaw edges the cat's edge must not pass, a jaw still closing in taken at its target.
    float topEdge(const GameState& state, int frame) const;
    float bottomEdge(const GameState& state, int frame) const;

    Ref<CircleCollider> catBody_;
    const GameController* bodyOf_ = nullptr;
    std::array<Seen, maxSeen> seen_{};
    int seenCount_ = 0;
    std::array<int, AutoplayerGameRecord::pickupKinds> touching_{};
    std::array<KindCache, 1024> kinds_{};
    float catX_ = 0.0f;
    float catRadius_ = 0.0f;
    // The speed modifier a frame ago: whether an ease is raising it.
    float lastModifier_ = 0.0f;
    float modifierRise_ = 0.0f;
    float topTarget_ = 0.0f, bottomTarget_ = 0.0f;
    int topClosingUntil_ = -1, bottomClosingUntil_ = -1;
    int frame_ = 0;
    bool tracking_ = false;
};

} // namespace jp
