#pragma once

#include <functional>

namespace jp {

// The stand-in scene until the game's own scenes exist. It proves the window, input,
// drawing, text, sound and the loop: a background, the title, the placeholder cat
// flying up and down (each tap or space reverses it, plays the tap sound and counts),
// a tap counter, a "Play" button that only says the game is not built yet, and the
// menu loop. Esc asks the program to quit.
//
// Objects by name, for tests and tools: "Main Camera", "Background", "Cat", "Music",
// "Director", "Canvas", "Title", "Tap Counter", "Play Button".
class PlaceholderScene {
public:
    static constexpr const char* sceneName = "PlaceholderScene";
    // The cat's vertical speed, world units per second, and how far from the centre
    // it may fly (the jaws' starting edges).
    static constexpr float catSpeed = 4.0f;
    static constexpr float flightLimit = 4.0f;

    // Registers the scene by name with the current engine. `quit` runs (inside a frame)
    // when the player presses Esc; it may be empty.
    static void registerScene(std::function<void()> quit);

    // Builds the scene into the current scene (what the registered builder runs).
    static void build(const std::function<void()>& quit);
};

} // namespace jp
