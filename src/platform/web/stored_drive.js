// The game directory's TRUV folder, kept in the browser's IndexedDB. The page's
// first script has read it; its files are put into the mounted folder before
// main runs, once the module's memory is there (the file system writes only
// then), as the IndexedDB file system itself would load them.
(function () {
  const folder = "/drive/TRUV";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);

  function placeFiles(stored) {
    IDBFS.dbs[folder] = stored.database;
    // Sorted, so that a folder comes before what is in it.
    const order = stored.paths.map((path, i) => i).sort((a, b) =>
      (stored.paths[a] < stored.paths[b] ? -1 : stored.paths[a] > stored.paths[b] ? 1 : 0));
    for (const i of order) {
      const path = stored.paths[i];
      const entry = stored.entries[i];
      if (FS.isDir(entry.mode))
        FS.mkdirTree(path, entry.mode);
      else if (FS.isFile(entry.mode))
        FS.writeFile(path, entry.contents, { canOwn: true });
      else
        continue;
      FS.chmod(path, entry.mode);
      FS.utime(path, entry.timestamp, entry.timestamp);
    }
  }

  function loadThroughFileSystem() {
    addRunDependency("truv-stored-drive-again");
    FS.syncfs(true, (error) => {
      if (error)
        console.error("truv: the stored TRUV folder cannot be read: " + error);
      removeRunDependency("truv-stored-drive-again");
    });
  }

  addRunDependency("truv-stored-drive");
  Module.truvStoredFolder.then((stored) => {
    addOnPreRun(stored ? () => placeFiles(stored) : loadThroughFileSystem);
    removeRunDependency("truv-stored-drive");
  });
})();
