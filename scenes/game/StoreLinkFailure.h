#pragma once
#include "platform/ui/Button.h"

namespace game {

// What a prompt says when the store it links to could not be opened.
// In English.
inline constexpr const char* store_failed_text = "The store could not be opened. We will ask again later.";

// A store prompt whose address could not be opened stays up and says so:
// `open` (Rate, Update) goes, and `close` (No, Later) reads OK.
void tell_store_failed(engine::Button& open, engine::Button& close);

}  // namespace game
