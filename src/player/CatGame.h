#pragma once

#include "platform/base/Ref.h"
#include "platform/scene/Behaviour.h"

namespace jp {

// What the cat and its fuel gauge ask of the game they fly in: the game's controller
// (core/) answers. The cat sits below the controller in the code's layers, so it knows
// the game only through these calls, never its class.
class CatGame {
public:
    // Ends the running game (a dry tank).
    virtual void GameOver() = 0;
    // Eases the jaws' edges to +-openTarget (an open-jaw coin).
    virtual void OpenJaws(float openTarget) = 0;
    // The next level (a key taken).
    virtual void levelUp() = 0;
    // Eases the game's speed modifier to changeTo over `time` seconds (the speed burst).
    virtual void adjustGameSpeed(float changeTo, float time, bool resetImmediately) = 0;
    virtual void freezeJaws() = 0;
    virtual void unfreezeJaws() = 0;
    virtual void activateCoinWarp() = 0;
    virtual void deactivateCoinWarp() = 0;
    // The HUD's counters after a pickup.
    virtual void updateCoinsCollectedDisplay(bool startGame) = 0;
    virtual void updateGemsCollectedDisplay() = 0;

protected:
    ~CatGame() = default;
};

// A weak reference to the game: empty once the game's object is destroyed, like a Ref.
class CatGameRef {
public:
    CatGameRef() = default;
    // `game` is a behaviour that answers CatGame (the game's controller), or nullptr.
    CatGameRef(CatGame* game) { reset(game); }
    CatGameRef(CatGame& game) { reset(&game); }
    void reset(CatGame* game) {
        behaviour_.reset(dynamic_cast<Behaviour*>(game));
        game_ = behaviour_ ? game : nullptr;
    }
    CatGame* get() const { return behaviour_ ? game_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<Behaviour> behaviour_;
    CatGame* game_ = nullptr;
};

} // namespace jp
