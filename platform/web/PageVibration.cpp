#include "platform/web/PageVibration.h"

#include <emscripten.h>

namespace engine::web {

void PageVibration::vibrate() {
    // As long as the buzz of a phone's own game: a tenth of a second.
    EM_ASM({
        if (navigator.vibrate) navigator.vibrate(100);
    });
}

}  // namespace engine::web
