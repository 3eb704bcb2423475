#pragma once

namespace engine::web {

// The page's files live in memory; the data folder is an IndexedDB mount
// (see storage.js) read in before the game starts. Called after each file
// the game keeps: copies the folder out to IndexedDB. Asynchronous; writes
// that come while a copy is under way are taken by one more copy after it.
void save_to_browser_storage();

// True when the browser's storage could not be read as the page opened: the
// folder holds none of the kept game, and nothing is copied back over it.
bool browser_storage_unread();
// How many copies out to IndexedDB have failed so far in this visit.
int browser_storage_failures();
// True when another tab of the game held the storage as this page opened:
// this page reads it but never copies anything back.
bool another_tab_owns_storage();

}  // namespace engine::web
