/*
 * Collects a frame's active widgets, puts them in drawing order and works out each one's rect and
 * its map to the screen. A caller runs begin, then add for each widget, then sortEntries, then
 * layOut entry by entry. The frames of the last widget's ancestors stay on a stack between layOut
 * calls, so sorted neighbours share that work.
 */
#include "platform/ui/UiWidgetPass.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace jp {

namespace {

// The widget's place among its object's components: the order it draws in there.
size_t indexOnObject(const Component& widget) {
    const auto& all = widget.sceneObject().components();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].get() == &widget) return i;
    }
    return all.size();
}

} // namespace

void UiWidgetPass::begin(const std::vector<Canvas*>& canvases, int screenWidth, int screenHeight) {
    // Only the pointer is kept: the vector must outlive the add and layOut calls and keep its
    // order, since entries hold indexes into it.
    canvases_ = &canvases;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    entries_.clear();
    stack_.clear();
}

void UiWidgetPass::add(Component& widget, int kind) {
    if (!widget.isActiveAndEnabled()) return;
    const SceneObject* holder = &widget.sceneObject();
    while (holder && !holder->canvas()) holder = holder->parent();
    if (!holder) return;
    const std::vector<Canvas*>& canvases = *canvases_;
    // A widget whose nearest canvas is not in the list gets no entry.
    for (size_t rank = 0; rank < canvases.size(); ++rank) {
        if (&canvases[rank]->sceneObject() != holder) continue;
        SceneObject& object = widget.sceneObject();
        entries_.push_back({&widget, kind, static_cast<uint32_t>(rank), object.scene().registry().sceneOrder(object)});
        return;
    }
}

void UiWidgetPass::sortEntries() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.canvasRank != b.canvasRank) return a.canvasRank < b.canvasRank;
        if (a.objectOrder != b.objectOrder) return a.objectOrder < b.objectOrder;
        // Equal orders mean widgets on one object, which go by component position.
        return indexOnObject(*a.widget) < indexOnObject(*b.widget);
    });
}

const UiWidgetPass::Frame& UiWidgetPass::layOut(const Entry& entry) {
    chain_.clear();
    const SceneObject* canvasObject = &(*canvases_)[entry.canvasRank]->sceneObject();
    for (const SceneObject* o = &entry.widget->sceneObject(); o != canvasObject; o = o->parent()) chain_.push_back(o);
    chain_.push_back(canvasObject);
    std::reverse(chain_.begin(), chain_.end());

    // Keeps the frames shared with the previous chain: after canvas, panel, button, the chain
    // canvas, panel, label keeps two and lays out only the label. Another canvas keeps none.
    size_t kept = 0;
    while (kept < stack_.size() && kept < chain_.size() && stack_[kept].object == chain_[kept]) ++kept;
    stack_.resize(kept);
    if (stack_.empty()) {
        stack_.push_back({canvasObject, Canvas::referenceRect(), Canvas::referenceToScreen(screenWidth_, screenHeight_)});
    }
    for (size_t i = stack_.size(); i < chain_.size(); ++i) {
        const Frame& parent = stack_.back();
        UiRect rect;
        UiAffine toParent;
        RectTransform::layout(*chain_[i], parent.rect, rect, toParent);
        stack_.push_back({chain_[i], rect, parent.toScreen * toParent});
    }
    // The reference points into stack_, so it holds only until the next layOut or begin.
    return stack_.back();
}

} // namespace jp
