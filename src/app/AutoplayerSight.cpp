#include "app/AutoplayerSight.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/GameController.h"
#include "pickups/CoinPatterns.h"
#include "pickups/CoinYPositionAdjuster.h"
#include "pickups/Collectables.h"
#include "pickups/StickCoinsToCentre.h"
#include "pickups/StickCoinsToJaws.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "state/GameState.h"

namespace jp {

namespace {

using Pickup = AutoplayerGameRecord::Pickup;

// A couple of frames more than a jaw ease lasts cover the frame it starts in and the one
// it ends in.
constexpr int jawEaseSlackFrames = 2;
// Where an open-jaw coin sends the edges.
constexpr float openEdge = 4.0f;
// Flights longer than this count as "far from the jaw" alike.
constexpr int longestFlightFrames = 600;
// How far beyond the screen's right edge a pickup shows.
constexpr float visibleBeyondEdge = 0.3f;

std::optional<Pickup> pickupOfTag(std::string_view tag) {
    struct Entry {
        std::string_view tag;
        Pickup kind;
    };
    static constexpr Entry entries[] = {
        {"coin", Pickup::coin},           {"10coins", Pickup::gem},         {"openJawCoin", Pickup::openJaw},
        {"objectiveCoin", Pickup::key},   {"bubbleShieldCoin", Pickup::shield}, {"slowDownCoin", Pickup::slow},
        {"speedBurstCoin", Pickup::speed}, {"magnetCoin", Pickup::magnet},  {"freezeCoin", Pickup::freeze},
        {"coinWarpCoin", Pickup::warp},
    };
    for (const Entry& e : entries) {
        if (e.tag == tag) return e.kind;
    }
    return std::nullopt;
}

// The fuel each pickup puts in the tank.
float fuelOf(Pickup kind) {
    switch (kind) {
    case Pickup::coin: return 0.075f;
    case Pickup::gem: return 0.5f;
    case Pickup::openJaw: return 1.0f;
    default: return 0.0f;
    }
}

// A steady number in -1..1 for one pickup and one bot.
float steadyNoise(uint64_t identity, uint64_t seed) {
    uint64_t z = identity * 0x9E3779B97F4A7C15ull ^ seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

template <class Placer, class PatternOf, class See>
void walk(const std::vector<Ref<Placer>>& placers, PatternOf patternOf, See see) {
    for (const Ref<Placer>& placer : placers) {
        const Placer* p = placer.get();
        const CoinPatterns* pattern = p ? patternOf(*p).get() : nullptr;
        if (!pattern || !pattern->coinsInPattern) continue;
        for (const Ref<Collectables>& pickup : *pattern->coinsInPattern) {
            if (const Collectables* c = pickup.get()) see(*c);
        }
    }
}

} // namespace

void AutoplayerSight::observe(const GameController& game, int frame) {
    frame_ = frame;
    if (bodyOf_ != &game || !catBody_) {
        bodyOf_ = &game;
        catBody_.reset(game.player ? game.player->sceneObject().getComponent<CircleCollider>() : nullptr);
    }
    const CircleCollider* cat = catBody_.get();
    catX_ = cat ? cat->worldCentre().x : game.state->playerPositionX;
    catRadius_ = cat ? cat->worldRadius() : 0.0f;
    trackJaws(game, frame);

    seenCount_ = 0;
    touching_.fill(0);
    auto seeOne = [this, cat](const Collectables& c) { see(c, cat); };
    walk(game.state->yPosManagers, [](const CoinYPositionAdjuster& p) { return p.coinPattern; }, seeOne);
    walk(game.state->jawStickPosManagers, [](const StickCoinsToJaws& p) { return p.theCoinPattern; },
         seeOne);
    walk(game.state->centreStickPosManagers,
         [](const StickCoinsToCentre& p) { return p.theCoinPattern; }, seeOne);
}

void AutoplayerSight::trackJaws(const GameController& game, int frame) {
    const float modifierNow = game.state->gameSpeedModifier;
    modifierRise_ = modifierNow - lastModifier_;
    lastModifier_ = modifierNow;
    if (!game.state->gameOn) {
        tracking_ = false;
        return;
    }
    if (!tracking_) {
        // A new game: the reset put the targets where no tap sent them.
        tracking_ = true;
        topTarget_ = game.state->topColliderTarget;
        bottomTarget_ = game.state->bottomColliderTarget;
        topClosingUntil_ = bottomClosingUntil_ = -1;
        modifierRise_ = 0.0f;
        return;
    }
    // A tap (or a shield bounce) sends a jaw by giving it a new target.
    if (game.state->topColliderTarget != topTarget_) {
        topTarget_ = game.state->topColliderTarget;
        topClosingUntil_ = std::max(topClosingUntil_, frame + easeFrames(game));
    }
    if (game.state->bottomColliderTarget != bottomTarget_) {
        bottomTarget_ = game.state->bottomColliderTarget;
        bottomClosingUntil_ = std::max(bottomClosingUntil_, frame + easeFrames(game));
    }
}

int AutoplayerSight::easeFrames(const GameController& game) {
    return static_cast<int>(std::ceil(game.jawEaseDuration() * 60.0f)) + jawEaseSlackFrames;
}

void AutoplayerSight::tapping(const GameController& game, int frame) {
    if (game.jawsFrozen) return;
    // A new ease starts where the jaw is, over its whole time: a slow-starting ease sent
    // again and again may not have moved yet, but it will.
    if (game.state->movingDown) bottomClosingUntil_ = frame + easeFrames(game);
    else topClosingUntil_ = frame + easeFrames(game);
}

float AutoplayerSight::topEdge(const GameState& state, int frame) const {
    const bool closing = frame <= topClosingUntil_ && topTarget_ < state.topCollider;
    return closing ? topTarget_ : state.topCollider;
}

float AutoplayerSight::bottomEdge(const GameState& state, int frame) const {
    const bool closing = frame <= bottomClosingUntil_ && bottomTarget_ > state.bottomCollider;
    return closing ? bottomTarget_ : state.bottomCollider;
}

std::optional<Pickup> AutoplayerSight::kindOf(const Collectables& pickup) {
    const ObjectHandle handle = pickup.sceneObject().handle();
    KindCache& slot = kinds_[handle.index % kinds_.size()];
    if (slot.index != handle.index || slot.serial != handle.serial) {
        slot.index = handle.index;
        slot.serial = handle.serial;
        const std::optional<Pickup> kind = pickupOfTag(pickup.sceneObject().tag());
        slot.kind = kind ? static_cast<int8_t>(*kind) : int8_t{-1};
    }
    if (slot.kind < 0) return std::nullopt;
    return static_cast<Pickup>(slot.kind);
}

void AutoplayerSight::see(const Collectables& pickup, const CircleCollider* cat) {
    const CircleCollider* body = pickup.coll2D.get();
    // Not yet placed, caught by a jaw, a key already touched, or on its way out.
    if (!body || !body->isActiveAndEnabled() || pickup.pingBouncer || pickup.sceneObject().isDestroying()) return;
    const std::optional<Pickup> kind = kindOf(pickup);
    if (!kind) return;
    if (cat && cat->isActiveAndEnabled() && cat->overlaps(*body)) ++touching_[static_cast<size_t>(*kind)];
    if (seenCount_ >= maxSeen) return;
    const Vector2 centre = body->worldCentre();
    const ObjectHandle handle = pickup.sceneObject().handle();
    Seen& s = seen_[static_cast<size_t>(seenCount_++)];
    s.x = centre.x;
    s.y = centre.y;
    s.radius = body->worldRadius();
    s.kind = *kind;
    s.identity = (static_cast<uint64_t>(handle.serial) << 32) | handle.index;
    s.magnetized = pickup.magnetized;
}

void AutoplayerSight::fill(AutoplayerView& view, const GameController& game, const Worths& worths, float sightError,
                           float lookAhead, int misjudgeFrames, int slowFrames, uint64_t seed) const {
    const float dt = Time::deltaTime() > 0.0f ? Time::deltaTime() : 1.0f / 60.0f;
    const float h = game.state->playerCollisionOffset;
    const PlayerCatController* cat = game.player.get();
    const float modifier = game.state->gameSpeedModifier;
    float ySpeed = game.state->ySpeedIncrement;
    float xSpeed = game.state->xSpeedIncrement;
    // A gem touching the cat now raises the level before the coming frame moves it.
    if (touching_[static_cast<size_t>(Pickup::gem)] > 0 && game.state->gameLevel < 29) {
        ySpeed += game.gameDifficultyIncreaseRate * 50.0f;
        xSpeed += game.gameDifficultyIncreaseRate * 50.0f;
    }
    // The coming frame's move, worked out as the game does.
    const float d = dt * (ySpeed + modifier);
    const bool up = !game.state->movingDown;
    const float y = up ? game.state->playerPositionY + d : game.state->playerPositionY - d;

    // Later frames may be faster: the tutorial's slow-down can end, a speed burst rises.
    float modifierBound = std::max(modifier, 0.0f);
    const bool burst = (cat && cat->boosting) || touching_[static_cast<size_t>(Pickup::speed)] > 0;
    if (burst && cat) modifierBound = std::max(modifierBound, cat->burstSpeed);
    if (modifierRise_ > 0.0f) modifierBound = std::max(modifierBound, modifier + 3.0f * modifierRise_);
    const float dNext = dt * (ySpeed + modifierBound);
    // While the tutorial's slow-down surely lasts, frames go at its pace.
    const float dSlow = modifier < 0.0f ? d : dNext;
    const float top = topEdge(*game.state, frame_);
    const float bottom = bottomEdge(*game.state, frame_);
    int frames = 0;
    for (float at = y; frames < longestFlightFrames; ++frames) {
        const float step = frames < slowFrames ? dSlow : dNext;
        const float next = up ? at + step : at - step;
        if (up ? next + h > top : next - h < bottom) break;
        at = next;
    }

    view.y = y;
    view.direction = up ? 1 : -1;
    view.scroll = std::max(dt * (xSpeed + modifier), 1.0e-4f);
    view.climb = std::max(d, 1.0e-4f);
    view.framesToLimit = std::max(0, frames + misjudgeFrames);
    view.upper = top - h;
    view.lower = bottom + h;
    view.openUpper = openEdge - h;
    view.openLower = -openEdge + h;
    view.jawsFrozen = game.jawsFrozen;
    const float ahead = (game.state->cameraWidth + visibleBeyondEdge - catX_) * std::clamp(lookAhead, 0.0f, 1.0f);
    view.horizon = ahead / view.scroll;

    const float fuel = game.fuelMeter ? std::clamp(game.fuelMeter->fuelLeft, 0.0f, 1.0f) : 1.0f;
    const float urgency = 1.0f + 3.0f * std::max(0.0f, 0.5f - fuel) / 0.5f;
    const CircleCollider* magnet = cat ? cat->theMagnet.get() : nullptr;
    const float magnetReach = magnet && magnet->isActiveAndEnabled() ? magnet->worldRadius() : 0.0f;
    view.pickupCount = 0;
    for (int i = 0; i < seenCount_; ++i) {
        const Seen& s = seen_[static_cast<size_t>(i)];
        // A pickup the magnet has caught comes to the cat whatever it does.
        if (s.magnetized) continue;
        AutoplayerView::Pickup p;
        p.reach = std::max(catRadius_, magnetReach) + s.radius;
        p.arrival = (s.x - view.scroll - catX_) / view.scroll;
        if (p.arrival > view.horizon || p.arrival * view.scroll < -p.reach) continue;
        p.y = s.y + sightError * steadyNoise(s.identity, seed);
        const size_t kind = static_cast<size_t>(s.kind);
        p.value = worths.base[kind] + worths.perFuel * std::min(fuelOf(s.kind), 1.0f - fuel) * urgency;
        p.opensJaws = s.kind == Pickup::openJaw;
        // In order of arrival; when full, the farthest go.
        int at = view.pickupCount;
        if (at == AutoplayerView::maxPickups) {
            if (view.pickups[at - 1].arrival <= p.arrival) continue;
            --at;
        } else {
            ++view.pickupCount;
        }
        while (at > 0 && view.pickups[at - 1].arrival > p.arrival) {
            view.pickups[at] = view.pickups[at - 1];
            --at;
        }
        view.pickups[at] = p;
    }
}

} // namespace jp
