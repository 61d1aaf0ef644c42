#include "scenes/GameSceneBuilder.h"

#include "core/GameController.h"
#include "core/NextTapMark.h"
#include "core/TapPrompt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

constexpr Colour ink = Colour::fromBytes(0x2b, 0x2d, 0x42);
constexpr Colour hintInk = Colour::fromBytes(0x6b, 0x6f, 0x8f);
// The bubble's tail ends just above and right of where a game starts the cat (world
// (-1.5, 0), 160 reference pixels a unit), so the words sit where the eye already is
// and the tail says whom they are for.
// The tail's tip is 72 pixels in from the picture's left and 10 up from its foot; the
// body ends 132 pixels above the foot, clear of the first pattern in the middle of the gap.
constexpr Vector2 bubbleSize{700.0f, 360.0f};
constexpr Vector2 tailTip{-210.0f, 75.0f};
constexpr Vector2 bubbleAt{tailTip.x - 72.0f + bubbleSize.x * 0.5f, tailTip.y - 10.0f + bubbleSize.y * 0.5f};
// The middle of the bubble's body, from the middle of the picture.
constexpr float bodyLift = 62.0f;
// The next tap's mark: the yellow of the focus rings, a ring as wide as the cat is high.
constexpr Colour markInk = Colour::fromBytes(0xff, 0xd2, 0x3f);
constexpr Vector2 markSize{150.0f, 150.0f};
constexpr float markWordsWidth = 360.0f;

} // namespace

void GameSceneBuilder::tapPrompt(GameController& game) {
    // A canvas of its own, between the world and the screens: the screens' animator
    // slides the game screen in, and the words must be readable from the first frame.
    SceneObject& object = SceneObject::create("Tap Prompt");
    object.addComponent<Canvas>().setSortingOrder(5);
    SceneWidgets::fill(object);

    SceneObject& card = SceneWidgets::child(object, "Tap Prompt Card", {0.5f, 0.5f}, bubbleAt, bubbleSize);
    RectTransform& cardRect = *card.getComponent<RectTransform>();
    cardRect.setPivot({0.5f, 0.5f});
    cardRect.setAnchoredPosition(bubbleAt);
    SceneWidgets::picture(card, "ui/prompt_bubble@1x");

    SceneObject& words = SceneWidgets::child(card, "Tap Prompt Text", {0.5f, 0.5f}, {0.0f, bodyLift + 28.0f},
                                             {640.0f, 130.0f});
    SceneWidgets::words(words, "Tap to fly", 112, ink);
    SceneObject& hint = SceneWidgets::child(card, "Tap Prompt Hint", {0.5f, 0.5f}, {0.0f, bodyLift - 62.0f},
                                            {640.0f, 70.0f});
    SceneWidgets::words(hint, "click \xC2\xB7 space \xC2\xB7 tap", 52, hintInk, false);

    TapPrompt& prompt = object.addComponent<TapPrompt>();
    prompt.gameController = game;
    prompt.card = card;
    card.setActive(false);

    nextTapMark(object, game);
}

void GameSceneBuilder::nextTapMark(SceneObject& layer, GameController& game) {
    // A ring around the point where the cat's edge should meet the guide line, and the
    // word beside it, towards the corridor (NextTapMark turns it as the cat turns).
    SceneObject& mark = SceneWidgets::child(layer, "Next Tap Mark", {0.5f, 0.5f}, {0.0f, 0.0f}, markSize);
    SceneWidgets::picture(mark, "ui/focus_ring_round@1x", markInk);
    SceneObject& words = SceneWidgets::child(mark, "Next Tap Mark Text", {1.0f, 0.5f}, {0.0f, 0.0f},
                                             {markWordsWidth, 110.0f});
    SceneWidgets::words(words, "Tap here", 80, markInk, true, HorizontalAlign::Left);

    NextTapMark& behaviour = layer.addComponent<NextTapMark>();
    behaviour.gameController = game;
    behaviour.mark = mark.getComponent<RectTransform>();
    behaviour.words = words.getComponent<RectTransform>();
    mark.setActive(false);
}

} // namespace jp
