// SDL's sound and timers call these page functions, which emscripten keeps
// only when something asks for them (its own SDL port asks; our build of
// Debian's SDL goes through this).
mergeInto(LibraryManager.library, {
  bottle_lanes_sdl_needs__deps: ['$autoResumeAudioContext', '$dynCall'],
  bottle_lanes_sdl_needs: function () {},
});
