// The page's side of moving progress in and out (ProgressFiles.cpp): the
// browser is asked to keep the game's storage, an exported file is offered
// as a download, and a picked file is copied into the page's files, where
// the game finds it on its next frame.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Without this a browser may clear the saved game when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      console.log(granted ? 'The browser keeps the game\'s storage'
                          : 'The browser may clear the game\'s storage when space runs short');
    }, function () {});
  }
});

Module.bottleLanesDownload = function (path, name) {
  var bytes = FS.readFile(path);
  var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  var link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
};

Module.bottleLanesPickFile = function (path) {
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = '.dat,application/octet-stream';
  input.addEventListener('change', function () {
    var file = input.files && input.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (buffer) {
      FS.writeFile(path, new Uint8Array(buffer));
    });
  });
  input.click();
};
