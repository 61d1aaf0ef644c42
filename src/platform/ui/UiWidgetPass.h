#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/UiAffine.h"
#include "platform/base/UiRect.h"

namespace jp {

class Canvas;
class Component;
class SceneObject;

// Lays out the widgets that the UI renderer or the touch routing asks for, in drawing
// order: canvases bottom first (as given), then scene order within a canvas (parents
// before children), then component order within an object. A widget belongs to its
// nearest canvas at or above it; one whose canvas is not among those given is left
// out, and so is one that is not active and enabled. Only the objects between a
// widget and its canvas are laid out, each once per pass. Keeps its lists, so that a
// pass allocates only while they grow.
class UiWidgetPass {
public:
    // Starts a pass over `canvases` (transient: must outlive the pass) for a game area
    // of that size.
    void begin(const std::vector<Canvas*>& canvases, int screenWidth, int screenHeight);
    // Makes room for `widgets` asked for: a caller that knows how many it may ask for
    // (every widget of a kind in the scene) has its pass allocate nothing as more of
    // them show.
    void reserve(size_t widgets) { entries_.reserve(widgets); }
    // Asks for `widget`; `kind` is handed back to the visit.
    void add(Component& widget, int kind);
    // Calls visit(widget, kind, rect, toScreen) for each widget asked for, in drawing
    // order: its rect in its own space (reference pixels) and the map from that space
    // to game-area pixels (origin bottom left). Visits must not change the tree.
    template <class Visit>
    void run(Visit&& visit) {
        sortEntries();
        for (const Entry& e : entries_) {
            const Frame& at = layOut(e);
            visit(*e.widget, e.kind, at.rect, at.toScreen);
        }
    }

private:
    struct Entry {
        Component* widget;
        int kind;
        uint32_t canvasRank;
        uint32_t objectOrder;
    };
    struct Frame {
        const SceneObject* object;
        UiRect rect;
        UiAffine toScreen;
    };

    void sortEntries();
    // The layout of the entry's object, reusing what the previous entry laid out.
    const Frame& layOut(const Entry& entry);

    const std::vector<Canvas*>* canvases_ = nullptr;
    int screenWidth_ = 1;
    int screenHeight_ = 1;
    std::vector<Entry> entries_;
    std::vector<Frame> stack_;              // the canvas object down to the last laid out
    std::vector<const SceneObject*> chain_; // scratch: an object up to its canvas
};

} // namespace jp
