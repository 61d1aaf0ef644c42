#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"

namespace jp {

void SceneManager::registerScene(std::string name, Builder builder) {
    Engine::current().sceneManager().add(std::move(name), std::move(builder));
}

void SceneManager::loadScene(std::string_view name) {
    Engine& engine = Engine::current();
    // The scene is on its way out: what else was pressed in this frame was meant for it
    // (a game started in a scene about to go would be left running).
    if (engine.sceneManager().has(name)) engine.input().take();
    engine.sceneManager().request(name);
}

const std::string& SceneManager::activeSceneName() { return Engine::current().scene().name(); }

const SceneManager::Builder* SceneManager::builder(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

void SceneManager::request(std::string_view name) {
    if (!has(name)) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    requested_ = std::string(name);
}

std::string SceneManager::takeRequest() {
    std::string r = std::move(requested_);
    requested_.clear();
    return r;
}

} // namespace jp
