// Before the game's main runs in the page: the save folder is IndexedDB's copy, mounted and read in
// first, so the game finds the save it left on the last visit.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('save-folder');
  FS.syncfs(true, function(error) {
    if (error) console.error('The browser\'s storage could not be read: ' + error);
    removeRunDependency('save-folder');
  });
});
