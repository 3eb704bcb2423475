#pragma once

namespace engine::web {

// The page's files live in memory; the data folder is an IndexedDB mount
// (see storage.js) read in before the game starts. Called after each file
// the game keeps: copies the folder out to IndexedDB. Asynchronous; writes
// that come while a copy is under way are taken by one more copy after it.
void save_to_browser_storage();

}  // namespace engine::web
