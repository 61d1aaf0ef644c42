/*
 * Builds the objects of one advert screen and runs its countdown. open() assembles canvas,
 * backdrop, card and close button, then adds the overlay component to the root and gives it the
 * text and bar to keep up to date. update() looks at the closing keys first and the clock second.
 * An ending goes through close(), or through onDestroy() when the object goes away by itself; both
 * clear the service pointer before calling finish(), so a null service means there is nothing left
 * to report.
 */
#include "platform/adverts/HouseAdvertOverlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/base/Colour.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/pictures/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/scene/Time.h"
#include "platform/content/Translations.h"

namespace jp {

namespace {

constexpr Colour backdrop{0.06f, 0.08f, 0.2f, 0.94f};
constexpr Colour trackColour{0.06f, 0.08f, 0.2f, 0.6f};
constexpr Colour gold = Colour::fromBytes(0xff, 0xd8, 0x4a);
constexpr Colour faded{1.0f, 1.0f, 1.0f, 0.75f};
// The tip's lines, in characters: what fits the card at its font size.
constexpr size_t tipLineLength = 24;

// One point serves as both anchors and as pivot, so position is the offset between the same point
// on parent and object. Anchor {0.5, 1} with y -60 puts the object's top edge 60 below its
// parent's top.
RectTransform& place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& rect = object.addComponent<RectTransform>();
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

void stretch(SceneObject& object) {
    RectTransform& rect = object.addComponent<RectTransform>();
    // Anchors on opposite corners with no size delta make the rect match its parent's.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
}

Text& words(SceneObject& object, std::string_view text, int size, Colour colour, bool bold) {
    Text& t = object.addComponent<Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setBold(bold);
    t.setColour(colour);
    return t;
}

// Breaks a tip into lines of at most `length` characters at spaces (a longer word
// keeps a line of its own): texts break only where told.
std::string wrap(std::string_view text, size_t length) {
    std::string out;
    size_t lineStart = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find(' ', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(from, end - from);
        // Neighbouring spaces give empty words, which are dropped, so a run of spaces becomes one
        // separator.
        if (!word.empty()) {
            // The 1 is the joining space. With length 7, "one two three" keeps "one two" together
            // (3 + 1 + 3 = 7), then "three" would make 13 and starts a new line.
            if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > length) {
                out += '\n';
                lineStart = out.size();
            } else if (out.size() > lineStart) {
                out += ' ';
            }
            out += word;
        }
        // After the last word this is one past the size, which ends the loop.
        from = end + 1;
    }
    return out;
}

} // namespace

Ref<HouseAdvertOverlay> HouseAdvertOverlay::open(HouseAdService& service, const HouseAdService::Card& card,
                                                 float endsAt) {
    // The service is the app's and opens its card in the engine being played.
    Engine& engine = Engine::current();
    const Translations& translations = engine.owned<Translations>();
    // Stays in scope until the return, so it spans all the building below.
    Engine::CreationCall building(engine);
    const HouseAdService::Settings& settings = service.settings();

    SceneObject& root = SceneObject::create("House Advert");
    root.addComponent<Canvas>().setSortingOrder(canvasOrder);
    // Comes before the card because siblings are drawn in order and the card must lie on top.
    SceneObject& shade = SceneObject::create("Advert Backdrop", &root);
    stretch(shade);
    shade.addComponent<Image>().setColour(backdrop);

    SceneObject& cardObject = SceneObject::create("Advert Card", &root);
    place(cardObject, {0.5f, 0.5f}, {0.0f, 40.0f}, {920.0f, 1240.0f});
    Image& cardImage = cardObject.addComponent<Image>();
    cardImage.setSprite(Resources::load<Sprite>(settings.cardPicturePath));

    SceneObject& label = SceneObject::create("Advert Label", &cardObject);
    place(label, {0.5f, 1.0f}, {0.0f, -60.0f}, {700.0f, 80.0f});
    words(label, translations.tr("A word from Jetpurr"), 46, faded, true);

    SceneObject& picture = SceneObject::create("Advert Picture", &cardObject);
    place(picture, {0.5f, 0.5f}, {0.0f, 190.0f}, {460.0f, 460.0f});
    Image& pictureImage = picture.addComponent<Image>();
    pictureImage.setPreserveAspect(true);
    pictureImage.setSprite(card.picturePath.empty() ? nullptr : Resources::load<Sprite>(card.picturePath));
    // An empty path and a load that yields no sprite end the same way: the object is switched off
    // instead of showing an image without a picture.
    picture.setActive(pictureImage.sprite() != nullptr);

    SceneObject& tip = SceneObject::create("Advert Tip", &cardObject);
    place(tip, {0.5f, 0.5f}, {0.0f, -240.0f}, {780.0f, 260.0f});
    // Wrapped after translation, since the line breaks depend on the words actually shown.
    words(tip, wrap(translations.tr(card.tip), tipLineLength), 52, Colour::white(), true);

    SceneObject& track = SceneObject::create("Countdown Track", &cardObject);
    place(track, {0.5f, 0.0f}, {0.0f, 180.0f}, {700.0f, 36.0f});
    track.addComponent<Image>().setColour(trackColour);
    SceneObject& fill = SceneObject::create("Countdown Fill", &track);
    stretch(fill);
    Image& fillImage = fill.addComponent<Image>();
    fillImage.setColour(gold);
    fillImage.setFillAmount(0.0f);

    SceneObject& countdown = SceneObject::create("Countdown Text", &cardObject);
    place(countdown, {0.5f, 0.0f}, {0.0f, 80.0f}, {800.0f, 90.0f});
    Text& countdownWords = words(countdown, "", 56, gold, true);

    SceneObject& close = SceneObject::create("Advert Close Button", &cardObject);
    // The pivot is the top right corner, so the positive offset pushes the button 30 past the
    // card's corner on both sides.
    place(close, {1.0f, 1.0f}, {30.0f, 30.0f}, {140.0f, 140.0f});
    Image& closeFace = close.addComponent<Image>();
    closeFace.setSprite(Resources::load<Sprite>(settings.closeButtonPath));
    Button& closeButton = close.addComponent<Button>();
    // Holds only a Text, which catches no touches, so a press on the cross lands on the button's
    // own image.
    SceneObject& cross = SceneObject::create("Label", &close);
    stretch(cross);
    words(cross, "\u00d7", 96, Colour::fromBytes(0x2b, 0x2d, 0x42), true);

    HouseAdvertOverlay& overlay = root.addComponent<HouseAdvertOverlay>();
    overlay.service = &service;
    overlay.endsAt = endsAt;
    // The full span that showRemaining() divides by. An end time already past gives 0, not a
    // negative length.
    overlay.length_ = std::max(endsAt - Time::time(), 0.0f);
    overlay.countdownText = countdownWords;
    overlay.countdownFill = fillImage;
    // Fills in the bar and words now, so they are right before the first update().
    overlay.showRemaining(overlay.length_);
    const Ref<HouseAdvertOverlay> self(overlay);
    // Captures the handle, not the overlay's address: once the overlay is gone, get() gives null
    // and the click does nothing.
    closeButton.onClick().add([self] {
        if (HouseAdvertOverlay* o = self.get()) o->close(ShowResult::Skipped);
    });
    return self;
}

void HouseAdvertOverlay::update() {
    // The advert has ended or its service has gone. The countdown then stands still, though
    // close() can still remove the object.
    if (!service) return;
    // A gamepad's east button closes it as Esc does: a pad player has no pointer.
    if (Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadEast)) {
        close(ShowResult::Skipped);
        return;
    }
    // Read after the keys, so a closing key pressed in the very frame the time runs out still
    // counts as Skipped.
    const float remaining = endsAt - Time::time();
    if (remaining <= 0.0f) {
        close(ShowResult::Finished);
        return;
    }
    showRemaining(remaining);
}

void HouseAdvertOverlay::showRemaining(float seconds) {
    // The bar grows as time passes: with 2 s left of 5 it stands at 1 - 2/5 = 0.6. A zero length
    // would divide by zero, so it shows a full bar.
    if (Image* fill = countdownFill.get()) fill->setFillAmount(length_ > 0.0f ? 1.0f - seconds / length_ : 1.0f);
    // Rounded up, so 4.2 s reads 5 and the last fraction of a second still reads 1.
    const int whole = static_cast<int>(std::ceil(seconds));
    // The bar moves on each call, but the words are remade only when the whole number changes.
    // shownSeconds_ starts at -1, which lets the first call through.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    // Once a second, into storage kept for it.
    char digits[16];
    // to_chars writes no terminating zero, so the length is taken from the returned end pointer.
    const auto result = std::to_chars(digits, digits + sizeof digits, whole);
    const Translations& translations = sceneObject().scene().engine().owned<Translations>();
    translations.formatInto(countdownLine_, "Reward in {seconds} s",
                            {{"seconds", std::string_view(digits, static_cast<size_t>(result.ptr - digits))}});
    if (Text* text = countdownText.get()) text->setText(countdownLine_);
}

void HouseAdvertOverlay::close(ShowResult result) {
    HouseAdService* to = service;
    // Cleared before anything else runs: destroying the object leads to onDestroy(), which would
    // otherwise report a second result.
    service = nullptr;
    if (to) to->finish(result);
    sceneObject().destroy();
}

void HouseAdvertOverlay::onDestroy() {
    // Gone with its scene before the advert ended: the advert was not watched.
    HouseAdService* to = service;
    // Already null after close(), in which case nothing is sent here.
    service = nullptr;
    if (to) to->finish(ShowResult::Skipped);
}

} // namespace jp
