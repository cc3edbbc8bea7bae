// The game directory: the built-in pictures, and a TRUV folder kept in the
// browser's IndexedDB. The page's first script has read that folder; its files
// are put into the mounted folder before main runs, once the module's memory
// is there (the file system writes only then), as the IndexedDB file system
// itself would load them. The pictures come after them: those beside TRUV where
// missing, those inside it where missing or different.
(function () {
  const drive = "/drive";
  const folder = drive + "/TRUV";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);

  function placeStoredFiles(stored) {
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

  function sameBytes(path, bytes) {
    const found = FS.analyzePath(path);
    if (!found.exists || !FS.isFile(found.object.mode))
      return false;
    const held = FS.readFile(path);
    return held.length === bytes.length && held.every((byte, i) => byte === bytes[i]);
  }

  function placeArtwork(artwork) {
    for (const file of artwork) {
      const path = drive + "/" + file[0];
      const inStoredFolder = path.startsWith(folder + "/");
      if (inStoredFolder ? sameBytes(path, file[1]) : FS.analyzePath(path).exists)
        continue;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, file[1]);
    }
  }

  function loadThroughFileSystem(artwork) {
    addRunDependency("truv-stored-drive-again");
    FS.syncfs(true, (error) => {
      if (error)
        console.error("truv: the stored TRUV folder cannot be read: " + error);
      placeArtwork(artwork);
      removeRunDependency("truv-stored-drive-again");
    });
  }

  addRunDependency("truv-drive");
  Promise.all([Module.truvStoredFolder, Module.truvBuiltInArtwork]).then((found) => {
    const stored = found[0];
    const artwork = found[1];
    addOnPreRun(() => {
      if (!stored) {
        loadThroughFileSystem(artwork);
        return;
      }
      placeStoredFiles(stored);
      placeArtwork(artwork);
    });
    removeRunDependency("truv-drive");
  }, (error) => console.error("truv: the built-in pictures cannot be unpacked: " + error));
})();
