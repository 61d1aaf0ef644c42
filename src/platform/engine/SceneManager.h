#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace jp {

// Scenes by name. A builder creates the scene's objects, components and wiring; it
// runs inside a creation call, so every behaviour awakes once the scene is complete.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void registerScene(std::string name, Builder builder);
    // Deferred to the end of the frame: the current scene is destroyed (its routines
    // end), the new one is built and awakes; start() runs on the next frame. The rest
    // of the frame's presses are taken (Input::takeFrame). An unregistered name logs an
    // error and keeps the current scene.
    static void loadScene(std::string_view name);
    static const std::string& activeSceneName();

    // Engine side (one per engine).
    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    const Builder* builder(std::string_view name) const;
    void request(std::string_view name);
    // The scene asked for this frame, or empty; clears the request.
    std::string takeRequest();

private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::string requested_;
};

} // namespace jp
