#include "platform/ui/Text.h"

#include "platform/content/Translations.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

// The language is the engine's: a text shows the translations of the engine that owns its
// scene, taken once when it is attached so that no frame looks them up.
namespace jp {

void Text::onAttached() {
    translations_ = &sceneObject().scene().engine().owned<Translations>();
    sceneObject().scene().registry().texts.add(*this);
}

} // namespace jp
