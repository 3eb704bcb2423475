// Linked into every test binary: a programmer error stops the test at once,
// with its place named, in every build (the game's release build logs it).
#include "platform/log/ProgrammerError.h"

namespace engine {

ProgrammerErrorPolicy programmer_error_policy() {
    return ProgrammerErrorPolicy::Stop;
}

}  // namespace engine
