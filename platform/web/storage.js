// The game's data folder (SDL's folder for it, /libsdl/bottle-lanes) kept
// in the browser's IndexedDB: read in before main starts, written out after
// each file the game keeps (BrowserStorage.cpp calls bottleLanesPersist).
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
});

(function () {
  var copying = false;
  var again = false;
  // One copy at a time; writes during a copy are taken by one more after it.
  Module.bottleLanesPersist = function () {
    if (Module.bottleLanesUnread) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('The game could not be kept in the browser\'s storage: ' + err);
      if (again) {
        again = false;
        Module.bottleLanesPersist();
      }
    });
  };
  // True when everything written so far is in IndexedDB.
  Module.bottleLanesStored = function () {
    return !copying && !again;
  };
})();
