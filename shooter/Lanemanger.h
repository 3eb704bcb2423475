#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// A placeholder the lanes' object carries; it does nothing.
class Lanemanger : public engine::Behaviour {};

}  // namespace game
