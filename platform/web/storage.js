// The game's data folder (SDL's folder for it, /libsdl/bottle-lanes) kept
// in the browser's IndexedDB: read in before main starts, written out after
// each file the game keeps (BrowserStorage.cpp calls bottleLanesPersist).
// One tab at a time owns it: a second tab reads it and plays on, keeping
// nothing, so it never puts its own game over the first tab's.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = '/libsdl';
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('bottle-lanes-data');
  FS.syncfs(true, function (err) {
    if (err) {
      // Writing back now would put this visit's empty game over the kept one.
      Module.bottleLanesUnread = true;
      console.warn('The saved game could not be read from the browser\'s storage (' + err +
                   '); this visit plays without keeping progress, and the kept game stays as it was');
    }
    removeRunDependency('bottle-lanes-data');
  });
  bottleLanesOwnStorage();
});

// Takes the site's lock on the storage for the page's life (the browser
// lets it go when the tab closes), or finds another tab holding it.
function bottleLanesOwnStorage() {
  if (!navigator.locks) {
    console.warn('This browser cannot tell one tab of the game from another; a second tab would keep its own game');
    return;
  }
  addRunDependency('bottle-lanes-lock');
  navigator.locks
    .request('bottle-lanes-data', { ifAvailable: true }, function (lock) {
      if (!lock) {
        Module.bottleLanesShared = true;
        console.warn('The game is open in another tab; this one plays without keeping progress');
        removeRunDependency('bottle-lanes-lock');
        return undefined;
      }
      removeRunDependency('bottle-lanes-lock');
      return new Promise(function () {});  // held until the page goes
    })
    .catch(function (err) {
      console.warn('The browser\'s lock on the game\'s storage could not be taken (' + err + '); playing as the only tab');
      removeRunDependency('bottle-lanes-lock');
    });
}

(function () {
  var copying = false;
  var again = false;
  var lastFailed = false;
  Module.bottleLanesFailures = 0;
  // One copy at a time; writes during a copy are taken by one more after it.
  // A failed copy is counted for the game, which tells the player; the next
  // write tries again with everything.
  Module.bottleLanesPersist = function () {
    if (Module.bottleLanesUnread || Module.bottleLanesShared) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      lastFailed = !!err;
      if (err) {
        Module.bottleLanesFailures += 1;
        console.warn('The game could not be kept in the browser\'s storage: ' + err);
      }
      if (again) {
        again = false;
        Module.bottleLanesPersist();
      }
    });
  };
  // True when everything written so far is in IndexedDB.
  Module.bottleLanesStored = function () {
    return !copying && !again && !lastFailed;
  };
})();
