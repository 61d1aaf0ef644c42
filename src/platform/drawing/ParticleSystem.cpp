/*
 * Simulates particles in a fixed-size buffer whose first alive_ entries are the living ones. Each
 * update() passes the frame's time to simulate(), which ages, moves and removes particles before
 * it emits new ones, so a newcomer first moves in the following step. play() and stop() only set
 * the emission state that simulate() reads, while enabling and disabling the component drive them
 * in turn.
 */
#include "platform/drawing/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Assert.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace jp {

namespace {

constexpr int defaultCapacity = 100;
constexpr float degreesToRadians = 0.017453292f;

Vector2 rotated(Vector2 v, float degrees) {
    const float r = degrees * degreesToRadians;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

ParticleSystem::ParticleSystem() { buffer_.resize(defaultCapacity); }

void ParticleSystem::setDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }

void ParticleSystem::setWorldSpace(bool world) {
    if (world == worldSpace_) return;
    worldSpace_ = world;
    clear();
}

void ParticleSystem::setMaxParticles(int capacity) {
    const int kept = std::max(capacity, 1);
    buffer_.resize(static_cast<size_t>(kept));
    // Keeps alive_ within the buffer, which emitOne() and simulate() index without a check of
    // their own.
    alive_ = std::min(alive_, kept);
}

void ParticleSystem::play() {
    emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::stop() {
    emitting_ = false;
    burstDue_ = false;
}

void ParticleSystem::emit(int count) {
    // The room check belongs here because emitOne() writes to the next slot unconditionally. A
    // negative count emits nothing.
    for (int i = 0; i < count && alive_ < maxParticles(); ++i) emitOne();
}

const ParticleSystem::Particle& ParticleSystem::particle(int index) const {
    JP_ASSERT(index >= 0 && index < alive_, "ParticleSystem::particle: index outside 0..particleCount()-1");
    return buffer_[static_cast<size_t>(index)];
}

void ParticleSystem::emitOne() {
    // An arc of 90 centred on an angle of 90 gives directions from 45 to 135 degrees.
    const float half = shapeArc_ * 0.5f;
    const float degrees = shapeAngle_ + Random::range(-half, half);
    const Vector2 direction = rotated({1.0f, 0.0f}, degrees);
    // The offset lies along the direction of flight, so a particle heads straight away from the
    // centre when its speed is positive.
    const Vector2 offset = direction * (shapeRadius_ * Random::value());
    const float speed = Random::range(startSpeed_.min, startSpeed_.max);

    Particle& p = buffer_[static_cast<size_t>(alive_++)];
    p.age = 0.0f;
    p.lifetime = Random::range(startLifetime_.min, startLifetime_.max);
    p.size = Random::range(startSize_.min, startSize_.max);
    p.colour = startColour_;
    if (worldSpace_) {
        const Transform& t = transform();
        p.position = t.transformPoint(Vector3(offset));
        // Only the object's rotation is applied to the velocity, so its scale does not alter the
        // speed.
        p.velocity = rotated(direction, t.rotation()) * speed;
    } else {
        p.position = Vector3(offset);
        p.velocity = direction * speed;
    }
}

void ParticleSystem::simulate(float seconds) {
    const float dt = seconds > 0.0f ? seconds : 0.0f;
    for (int i = 0; i < alive_;) {
        Particle& p = buffer_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap the last one in: order among particles does not matter, and the
            // buffer never shifts or allocates.
            p = buffer_[static_cast<size_t>(--alive_)];
            // The index stays put so that the particle just swapped in is aged and moved in this
            // step as well.
            continue;
        }
        p.velocity += gravity_ * dt;
        p.position += Vector3(p.velocity * dt);
        ++i;
    }

    if (!emitting_) return;
    // Only the burst owed by play() leaves here, even in a step of zero seconds; bursts of later
    // cycles leave where the loop below wraps round.
    if (burstDue_) {
        burstDue_ = false;
        emit(burstCount_);
    }
    // Walk the step through cycle ends so that a long frame still gives each cycle its
    // burst and its share of the rate.
    float remaining = dt;
    while (emitting_ && remaining > 0.0f) {
        const float left = duration_ - cycleTime_;
        const float slice = std::min(remaining, left);
        rateCarry_ += emissionRate_ * slice;
        // At 10 per second, a slice of 0.25 s owes 2.5: two leave and 0.5 is carried, so the next
        // such slice reaches 3.0 and emits three. Particles that find the buffer full are not owed
        // again.
        const int owed = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(owed);
        emit(owed);
        remaining -= slice;
        // Land exactly on the cycle's end: adding the slice back could fall short by
        // rounding and leave the loop chasing ever smaller slices.
        cycleTime_ = slice >= left ? duration_ : cycleTime_ + slice;
        if (cycleTime_ < duration_) continue;
        // A looping system of zero duration must end here: its slices are all 0, so the remaining
        // time would never shrink and the loop would not finish. With a duration of 1 s, a looping
        // step of 2.5 s wraps twice and emits two further bursts.
        if (looping_ && duration_ > 0.0f) {
            cycleTime_ = 0.0f;
            emit(burstCount_);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::onEnable() {
    if (playOnAwake_) play();
}

void ParticleSystem::onDisable() {
    // Stopping alone would leave the living particles frozen in the buffer, to reappear when the
    // system is enabled again.
    stop();
    clear();
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::onAttached() { sceneObject().scene().registry().particleSystems.add(*this); }
void ParticleSystem::onDetached() { sceneObject().scene().registry().particleSystems.remove(*this); }

} // namespace jp
