#pragma once

#include <memory>

#include "platform/base/ColourTarget.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiFill.h"

namespace jp {

class Sprite;

// A picture widget: the sprite stretched over the widget's rect, tinted by the colour
// (alpha fades it). Without a sprite it is a plain rectangle of its colour.
// - preserveAspect: fit the sprite's shape inside the rect, centred, instead of
//   stretching it.
// - fillAmount (0..1): how much of the picture shows, cut as the fill method says;
//   1 (the default) shows it all, whatever the method.
// - raycastTarget: the image catches touches, so buttons under it get none; a press
//   on it goes to the nearest button on its object or above it.
class Image : public Component, public ColourTarget {
public:
    // Shared with Resources' cache; nullptr draws the plain rectangle.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Colour colour() const override { return colour_; }
    void setColour(Colour colour) override { colour_ = colour; }

    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (NaN counts as 0).
    void setFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // Radial fills only; clockwise by default.
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

private:
    // Joins and leaves the scene's registry.
    void onAttached() override;
    void onDetached() override;
    std::shared_ptr<Sprite> sprite_;
    Colour colour_ = Colour::white();
    bool preserveAspect_ = false;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    bool raycastTarget_ = true;
};

} // namespace jp
