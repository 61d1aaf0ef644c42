#include "scenes/MuteKey.h"

#include "platform/Button.h"
#include "platform/Input.h"

namespace jp {

// M runs the linked sound button's click actions; unlinked, nothing happens.
void MuteKey::update() {
    if (Input::getKeyDown(Key::M) && soundButton) soundButton->onClick().invoke();
}

} // namespace jp
