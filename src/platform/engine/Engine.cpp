#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/scene/Behaviour.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace jp {

namespace {
Engine* currentEngine = nullptr;
} // namespace

Engine::Engine() : previous_(currentEngine) {
    currentEngine = this;
    scene_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
    // Engines nest: the previous one becomes current again, so it must still be alive.
    JP_ASSERT(currentEngine == this,
              "engines destroyed out of creation order: an engine must be destroyed before the one created before it");
    // Hooks of the last scene still see this engine as current.
    scene_.reset();
    currentEngine = previous_;
}

Engine& Engine::current() {
    JP_ASSERT(currentEngine, "no engine: create a jp::Engine (or a test fixture) first");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

Engine::CreationCall::CreationCall(Engine& engine) : engine_(engine), firstPending_(engine.pendingAwake_.size()) {
    ++engine_.creationDepth_;
}

Engine::CreationCall::~CreationCall() {
    if (--engine_.creationDepth_ > 0) return;
    // Awake in creation order. An awake() may create more objects (they awake at once,
    // being outside any creation call now) or destroy some of these.
    for (size_t i = firstPending_; i < engine_.pendingAwake_.size(); ++i) {
        Behaviour* b = engine_.pendingAwake_[i];
        if (!b) continue;
        b->awakePending_ = false;
        SceneObject::notifyActivation(*b);
    }
    engine_.pendingAwake_.resize(firstPending_);
}

void Engine::registerBehaviour(Behaviour& b, bool deferAwake) {
    b.createdFrame_ = frame_;
    b.creation_ = ++behavioursMade_;
    behaviours_.push_back(&b);
    pendingStart_.push_back(&b);
    if (deferAwake) {
        b.awakePending_ = true;
        pendingAwake_.push_back(&b);
    }
}

void Engine::forgetBehaviour(Behaviour& b) {
    // From the end: what goes during play is mostly what came last (pickups, effects).
    for (std::vector<Behaviour*>* list : {&behaviours_, &updating_, &fixedUpdating_}) {
        auto gone = std::find(list->rbegin(), list->rend(), &b);
        if (gone != list->rend()) *gone = nullptr;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
    std::replace(pendingAwake_.begin(), pendingAwake_.end(), &b, static_cast<Behaviour*>(nullptr));
    compactBehaviours_ = true;
}

void Engine::postToNextFrame(std::function<void()> call) { posted_.push_back(std::move(call)); }

void Engine::requestDestroy(SceneObject& object) { pendingDestroy_.push_back(object.handle()); }

void Engine::runStarts() {
    // Only those that exist now: behaviours created by a start() wait for next frame.
    const size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b || b->createdFrame_ >= frame_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
        pendingStart_[i] = nullptr;
        b->started_ = true;
        // Only those started are visited each frame: the many made inactive (screens
        // not shown yet) cost a frame nothing.
        insertInCreationOrder(updating_, *b);
        insertInCreationOrder(fixedUpdating_, *b);
        b->start();
    }
    std::erase(pendingStart_, nullptr);
}

void Engine::insertInCreationOrder(std::vector<Behaviour*>& list, Behaviour& b) {
    // From the end, where what starts is mostly found: past the later ones, and past
    // the places of those gone (nullptr until the end of the frame).
    auto at = list.end();
    while (at != list.begin() && (!*(at - 1) || (*(at - 1))->creation_ > b.creation_)) --at;
    list.insert(at, &b);
}

template <class Hook>
void Engine::forEachRunning(Hook hook) {
    // Behaviours created by a hook are not started yet, so the count taken first holds.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) hook(*b);
    }
}

template <class Hook>
void Engine::updateEach(std::vector<Behaviour*>& list, bool Behaviour::*own, Hook hook) {
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->isActiveAndEnabled()) continue;
        hook(*b);
        // Unless the hook removed it (then forgotten, and nullptr here).
        if (list[i] == b && !(b->*own)) {
            list[i] = nullptr;
            compactBehaviours_ = true;
        }
    }
}

void Engine::step(float deltaTime) {
    ++frame_;
    frameSeconds_ = deltaTime;
    input_.beginFrame();
    if (input_.focusLostNow()) forEachRunning([](Behaviour& b) { b.onFocusLost(); });
    if (paused_) {
        stepPaused();
        return;
    }
    deltaTime_ = deltaTime;
    time_ += deltaTime;

    // Only calls posted before this frame run in it; later ones wait for the next.
    std::swap(posted_, postedRunning_);

    updateEach(fixedUpdating_, &Behaviour::ownFixedUpdate_, [](Behaviour& b) { b.fixedUpdate(); });

    physics_.step();

    runStarts();

    updateEach(updating_, &Behaviour::ownUpdate_, [](Behaviour& b) { b.update(); });

    routines_.resumeAll(frame_, deltaTime_);
    for (auto& call : postedRunning_) call();
    postedRunning_.clear();

    endFrame();
}

void Engine::stepPaused() {
    deltaTime_ = 0.0f;
    // Started or not: a screen that the pause itself shows answers at once, though its
    // start() waits for the game to run again.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && b->isActiveAndEnabled()) b->pausedUpdate();
    }
    // A pause screen's button may leave the scene.
    endFrame();
}

void Engine::endFrame() {
    destroyPending();
    const std::string next = sceneManager_.takeRequest();
    if (!next.empty()) replaceScene(next);
    if (compactBehaviours_) {
        std::erase(behaviours_, nullptr);
        std::erase(updating_, nullptr);
        std::erase(fixedUpdating_, nullptr);
        compactBehaviours_ = false;
    }
}

void Engine::destroyPending() {
    // onDestroy may destroy more objects: keep going until none is left.
    while (!pendingDestroy_.empty()) {
        const ObjectHandle h = pendingDestroy_.back();
        pendingDestroy_.pop_back();
        if (SceneObject* o = h.get()) o->destroyNow();
    }
}

void Engine::replaceScene(const std::string& name) {
    const SceneManager::Builder* build = sceneManager_.builder(name);
    if (!build) return;
    scene_->destroyAll();
    pendingDestroy_.clear();
    paused_ = false;
    scene_ = std::make_unique<Scene>(*this, name);
    CreationCall call(*this);
    (*build)();
}

bool Engine::loadSceneNow(std::string_view name) {
    if (!sceneManager_.has(name)) {
        sceneManager_.request(name); // logs the error
        return false;
    }
    replaceScene(std::string(name));
    return true;
}

} // namespace jp
