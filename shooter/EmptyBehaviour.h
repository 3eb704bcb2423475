#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// A behaviour with no fields and no effect; attaching it changes nothing.
class EmptyBehaviour : public engine::Behaviour {};

}  // namespace game
