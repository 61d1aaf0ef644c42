#pragma once

#include "platform/base/UiRect.h"

namespace jp {

// Where a text sits in its widget's rect, across and up-down. Lines of a several-line
// text line up with each other the same way across.
enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// The rect a text's picture of `w` by `h` takes in `rect` (all in the same units), as
// the UI draws it: against the edge its alignment names, else centred.
constexpr UiRect alignedIn(const UiRect& rect, float w, float h, HorizontalAlign across, VerticalAlign upDown) {
    float x = rect.x + (rect.w - w) * 0.5f;
    if (across == HorizontalAlign::Left) x = rect.x;
    if (across == HorizontalAlign::Right) x = rect.x + rect.w - w;
    float y = rect.y + (rect.h - h) * 0.5f;
    if (upDown == VerticalAlign::Top) y = rect.y + rect.h - h;
    if (upDown == VerticalAlign::Bottom) y = rect.y;
    return {x, y, w, h};
}

} // namespace jp
