#pragma once

namespace engine {

// Whether the data folder's files are kept beyond this run. On the desktop
// a file that was written is on disk, so both answer "all is well". In a
// browser the folder lives in memory and is copied out to the browser's
// storage after each write, later (platform/web/storage.js); these say how
// that went.

// True when the kept files could not be read as the game started: the
// folder holds none of them, and writing it would only put an empty game
// in their place.
bool kept_copy_unread();
// How many copies out have failed so far in this run; the next write tries
// again with everything.
int kept_copy_failures();

}  // namespace engine
