/*
 * Looks the image up once in start(); Disable() does nothing while that reference is empty.
 */
#include "presentation/DisableGameobject.h"

#include "platform/ui/UiImage.h"

namespace game {

void DisableGameobject::start() {
    thisimg = game_object().get<engine::UiImage>();
}

void DisableGameobject::Disable() {
    if (engine::UiImage* image = thisimg.get()) image->set_enabled(false);
}

}  // namespace game
