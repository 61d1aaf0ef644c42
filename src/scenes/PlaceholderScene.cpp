/*
 * Assembles a small playable scene from code and supplies the two behaviours that run in it.
 * build() makes the camera, background, cat, music and canvas through one helper each, then joins
 * them by reference: the cat gets the counter text, the director gets the music and the quit
 * callback. From then on PlaceholderCat moves and counts taps frame by frame, while
 * PlaceholderDirector starts the music and listens for Esc. The loaders log a missing picture or
 * sound as a warning and hand back null.
 */
#include "scenes/PlaceholderScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace jp {

namespace {

constexpr Colour sky = Colour::fromBytes(0x7e, 0xc8, 0xf0);
constexpr Colour ink = Colour::fromBytes(0x2b, 0x2d, 0x42);

std::shared_ptr<Sprite> sprite(std::string_view path) {
    auto loaded = Resources::load<Sprite>(path);
    if (!loaded) Log::warning("Placeholder scene: sprite '" + std::string(path) + "' is missing");
    return loaded;
}

std::shared_ptr<AudioClip> clip(std::string_view path) {
    auto loaded = Resources::load<AudioClip>(path);
    if (!loaded) Log::warning("Placeholder scene: sound '" + std::string(path) + "' is missing");
    return loaded;
}

// Flies the cat between the flight limits; a tap (a touch that began, or space)
// reverses it, plays the tap sound and counts.
class PlaceholderCat : public Behaviour {
public:
    Ref<Text> counter;
    Ref<AudioSource> sound;
    std::shared_ptr<AudioClip> tapClip;

    int taps() const { return taps_; }
    bool movingUp() const { return up_; }

    void update() override {
        if (tapped()) {
            up_ = !up_;
            ++taps_;
            if (sound) sound->playOneShot(tapClip);
            if (counter) counter->setText("Taps: " + std::to_string(taps_));
        }
        Vector3 p = transform().localPosition();
        // Scaling by the frame time keeps the speed independent of the frame rate: at 4 units per
        // second a frame of 0.02 s moves the cat 0.08 units.
        p.y += (up_ ? 1.0f : -1.0f) * PlaceholderScene::catSpeed * Time::deltaTime();
        // Half the cat's height keeps it inside the limits rather than its centre.
        const float limit = PlaceholderScene::flightLimit - 0.5f;
        if (p.y > limit || p.y < -limit) {
            p.y = std::clamp(p.y, -limit, limit);
            // The direction comes from the side reached, not from a flip, so a tap in the same
            // frame cannot send the cat outward. With a limit of 3.5, a step to 3.56 is clamped to
            // 3.5 and turns the cat down; -3.56 becomes -3.5 and turns it up.
            up_ = p.y < 0.0f;
        }
        transform().setLocalPosition(p);
    }

private:
    // Reports at most one tap per frame: two fingers landing together reverse the cat once, where
    // counting both would cancel out.
    static bool tapped() {
        if (Input::getKeyDown(Key::Space)) return true;
        for (int i = 0; i < Input::touchCount(); ++i) {
            if (Input::getTouch(i).phase == TouchPhase::Began) return true;
        }
        return false;
    }

    int taps_ = 0;
    bool up_ = true;
};

// Starts the menu loop and turns Esc into the program's quit.
class PlaceholderDirector : public Behaviour {
public:
    Ref<AudioSource> music;
    std::function<void()> quit;

    void start() override {
        if (music) music->play();
    }

    void update() override {
        // The check on quit matters because calling an empty std::function throws.
        if (Input::getKeyDown(Key::Escape) && quit) quit();
    }
};

void buildCamera() {
    SceneObject& camera = SceneObject::create("Main Camera");
    camera.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    camera.addComponent<Camera>().setBackgroundColour(sky);
}

void buildBackground() {
    SceneObject& background = SceneObject::create("Background");
    SpriteRenderer& r = background.addComponent<SpriteRenderer>();
    r.setSprite(sprite("placeholder/background@1x"));
    // As wide as the widest game area the window allows, as high as the view.
    r.setSize({2.0f * Camera::defaultOrthographicSize * 0.75f, 2.0f * Camera::defaultOrthographicSize});
    r.setSortingOrder(-10);
}

// The counter stays unset here, since its text is made later; build() links it through the
// returned reference.
PlaceholderCat& buildCat() {
    SceneObject& cat = SceneObject::create("Cat");
    SpriteRenderer& r = cat.addComponent<SpriteRenderer>();
    r.setSprite(sprite("placeholder/cat@1x"));
    r.setSize({1.0f, 1.0f});
    PlaceholderCat& flight = cat.addComponent<PlaceholderCat>();
    flight.sound = cat.addComponent<AudioSource>();
    flight.tapClip = clip("sound/sfx/tap");
    return flight;
}

// Only prepares the loop; PlaceholderDirector::start() sets it playing.
AudioSource& buildMusic() {
    SceneObject& music = SceneObject::create("Music");
    AudioSource& source = music.addComponent<AudioSource>();
    source.setClip(clip("sound/music/menu_loop"));
    source.setLoop(true);
    source.setVolume(0.6f);
    return source;
}

// A widget pinned at a point of its parent, positioned from that point.
RectTransform& widget(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rect = object.addComponent<RectTransform>();
    // With both anchors on one point, the size delta is the widget's whole size. The title's top
    // edge lies 180 below the canvas top and its bottom edge at 180 + 280 = 460, which leaves 10
    // above the counter at 470.
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

Text& text(SceneObject& object, std::string_view content, int size, Colour colour) {
    Text& t = object.addComponent<Text>();
    t.setText(content);
    t.setFontSize(size);
    t.setBold(true);
    t.setColour(colour);
    return t;
}

// Returns the tap counter.
Text& buildCanvas() {
    SceneObject& canvas = SceneObject::create("Canvas");
    canvas.addComponent<Canvas>();

    SceneObject& title = SceneObject::create("Title", &canvas);
    widget(title, {0.5f, 1.0f}, {0.0f, -180.0f}, {1000.0f, 280.0f});
    text(title, "Jetpurr", 220, Colour::white());

    SceneObject& counter = SceneObject::create("Tap Counter", &canvas);
    widget(counter, {0.5f, 1.0f}, {0.0f, -470.0f}, {900.0f, 120.0f});
    Text& counterText = text(counter, "Taps: 0", 80, ink);

    SceneObject& play = SceneObject::create("Play Button", &canvas);
    widget(play, {0.5f, 0.0f}, {0.0f, 240.0f}, {600.0f, 210.0f});
    play.addComponent<Image>().setSprite(sprite("ui/button@1x"));
    play.addComponent<Button>().onClick().add([] { Log::info("The game is not built yet"); });

    SceneObject& label = SceneObject::create("Label", &play);
    RectTransform& labelRect = label.addComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the label over the whole button,
    // so it follows the button's size.
    labelRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect.setSizeDelta({0.0f, 0.0f});
    text(label, "Play", 100, ink);
    return counterText;
}

} // namespace

void PlaceholderScene::registerScene(std::function<void()> quit) {
    // The lambda owns the callback, so it outlives this call and serves each later build of the
    // scene.
    SceneManager::registerScene(sceneName, [quit = std::move(quit)] { build(quit); });
}

void PlaceholderScene::build(const std::function<void()>& quit) {
    buildCamera();
    buildBackground();
    PlaceholderCat& cat = buildCat();
    AudioSource& music = buildMusic();
    cat.counter = buildCanvas();

    PlaceholderDirector& director = SceneObject::create("Director").addComponent<PlaceholderDirector>();
    director.music = music;
    director.quit = quit;
}

} // namespace jp
