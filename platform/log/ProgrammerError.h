#pragma once
#include <string>
#include <string_view>

#include "platform/log/SourcePlace.h"

namespace engine {

class Log;

// A mistake in the game's own code or scene wiring, never in outside input:
// a part the scene should have built is missing, something is registered a
// second time, a destroyed owner is used, a hook throws. Bad outside input
// (a broken level file, a missing asset) is not one: it keeps its own log
// line and fallback.
//
// What happens depends on the build: test binaries, and Debug and sanitizer
// builds (BL_STOP_ON_PROGRAMMER_ERRORS), stop at once with the place named,
// so the mistake cannot slip by; a release game logs each place once as an
// error and carries on with the fallback the caller gives.
enum class ProgrammerErrorPolicy { Stop, LogOnce };

// This build's policy. Test binaries link a definition of their own
// (tests/support/StopOnProgrammerErrors.cpp) that wins over the library's.
ProgrammerErrorPolicy programmer_error_policy();

// Reports `what` at `where` under the log's policy (the build's unless a
// test set another); returns only when the game carries on.
void programmer_error(Log& log, std::string_view what, SourcePlace where = SourcePlace::current());
void programmer_error(Log& log, std::string_view what, SourcePlace where, ProgrammerErrorPolicy policy);

// `condition`, reporting `what` when it does not hold:
//     if (!engine::expect(gm, log, "the game scene has no Gamemanager")) return;
inline bool expect(bool condition, Log& log, std::string_view what, SourcePlace where = SourcePlace::current()) {
    if (!condition) programmer_error(log, what, where);
    return condition;
}

// "play/Gamemanager.cpp:12": the place in the source tree.
std::string place_text(const SourcePlace& where);

}  // namespace engine
