#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Colour.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace jp {

class Sprite;

// Bursts and streams of short-lived particles, simulated in update() and drawn by the
// world pass (the sprite if set, else small squares) at its sortingOrder.
//
// A play() runs one cycle of duration() seconds (repeated while looping): burstCount
// particles at the start of each cycle and emissionRate per second through it. Each
// particle leaves from within the emission circle (shapeRadius) in a direction picked
// in shapeArc degrees centred on shapeAngle (0 along the object's x axis, 90 up), at
// a startSpeed, lives a startLifetime, has a startSize and fades from its start colour
// to startColour x endColour. Ranges pick uniformly through jp::Random.
//
// The particles live in a buffer of maxParticles allocated when it is set (not per
// frame); emission beyond it is dropped. In local space (the default) particles move
// with the object; in world space they stay where they were emitted.
class ParticleSystem : public Behaviour {
public:
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    // Position and velocity are in the simulation space (see worldSpace()).
    struct Particle {
        Vector3 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 0.0f;
        float size = 0.0f;
        Colour colour;
    };

    ParticleSystem();

    // Seconds of one cycle; at least 0.
    float duration() const { return duration_; }
    void setDuration(float seconds);
    bool looping() const { return looping_; }
    void setLooping(bool looping) { looping_ = looping; }
    // Plays whenever the system is enabled: when its object is built (after the
    // builder's settings) and each time it is switched back on. Switching it off
    // stops it and clears its particles.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    int burstCount() const { return burstCount_; }
    void setBurstCount(int count) { burstCount_ = count > 0 ? count : 0; }
    // Particles per second while a cycle runs.
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond > 0.0f ? perSecond : 0.0f; }

    // Seconds.
    Range startLifetime() const { return startLifetime_; }
    void setStartLifetime(Range seconds) { startLifetime_ = seconds; }
    // World units per second.
    Range startSpeed() const { return startSpeed_; }
    void setStartSpeed(Range unitsPerSecond) { startSpeed_ = unitsPerSecond; }
    // World units across (a sprite keeps its shape, this tall).
    Range startSize() const { return startSize_; }
    void setStartSize(Range units) { startSize_ = units; }
    // New particles take it; those already out keep theirs.
    Colour startColour() const { return startColour_; }
    void setStartColour(Colour colour) { startColour_ = colour; }
    // Multiplied into a particle's colour by the end of its life (white: no fade).
    Colour endColour() const { return endColour_; }
    void setEndColour(Colour colour) { endColour_ = colour; }

    float shapeRadius() const { return shapeRadius_; }
    void setShapeRadius(float units) { shapeRadius_ = units > 0.0f ? units : 0.0f; }
    float shapeAngle() const { return shapeAngle_; }
    void setShapeAngle(float degrees) { shapeAngle_ = degrees; }
    float shapeArc() const { return shapeArc_; }
    void setShapeArc(float degrees) { shapeArc_ = degrees; }
    // Acceleration in world units per second squared, along the simulation space's axes.
    Vector2 gravity() const { return gravity_; }
    void setGravity(Vector2 acceleration) { gravity_ = acceleration; }
    bool worldSpace() const { return worldSpace_; }
    // Switching drops the particles out (their positions would mean something else).
    void setWorldSpace(bool world);

    int maxParticles() const { return static_cast<int>(buffer_.size()); }
    // Allocates the buffer; particles beyond the new capacity are dropped. At least 1.
    void setMaxParticles(int capacity);

    // Shared with Resources' cache; nullptr draws squares of the particle's colour.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Starts a cycle from its beginning; its burst leaves at the next simulation step.
    void play();
    // Ends emission; the particles out live on.
    void stop();
    // Removes every particle at once (emission is unchanged).
    void clear() { alive_ = 0; }
    // Emits `count` particles now, playing or not.
    void emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || alive_ > 0; }
    bool isEmitting() const { return emitting_; }

    int particleCount() const { return alive_; }
    // 0 <= index < particleCount(); transient: the buffer is reordered as particles die.
    const Particle& particle(int index) const;

    // Advances by `seconds`: particles age, move and die, then emission runs.
    void simulate(float seconds);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // Joins and leaves the scene's registry.
    void onAttached() override;
    void onDetached() override;
    void emitOne();

    float duration_ = 1.0f;
    bool looping_ = false;
    bool playOnAwake_ = true;
    int burstCount_ = 10;
    float emissionRate_ = 0.0f;
    Range startLifetime_{1.0f, 1.0f};
    Range startSpeed_{2.0f, 2.0f};
    Range startSize_{0.2f, 0.2f};
    Colour startColour_ = Colour::white();
    Colour endColour_ = Colour::white();
    float shapeRadius_ = 0.0f;
    float shapeAngle_ = 90.0f;
    float shapeArc_ = 360.0f;
    Vector2 gravity_{};
    bool worldSpace_ = false;
    std::shared_ptr<Sprite> sprite_;
    int sortingOrder_ = 0;

    std::vector<Particle> buffer_;
    int alive_ = 0;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f; // fraction of a particle owed by the emission rate
};

} // namespace jp
