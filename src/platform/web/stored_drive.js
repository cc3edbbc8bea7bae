// The game directory: the built-in pictures, and a TRUV folder kept in the
// browser's IndexedDB. The pictures are placed before main runs: those beside
// TRUV where missing, those inside it where missing or different. The page's
// first script reads the stored folder; its files are put into the mounted
// folder once both they and the module's memory are there (the file system
// writes only then), as the IndexedDB file system itself would load them, and
// the pictures are placed again after them.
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

  // The IndexedDB file system's own load, when the first script could not read
  // the folder: it reports why.
  function loadThroughFileSystem() {
    return new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error)
        console.error("truv: the stored TRUV folder cannot be read: " + error);
      resolve();
    }));
  }

  const memoryThere = new Promise((resolve) => addOnPreRun(resolve));
  addRunDependency("truv-built-in-artwork");
  Module.truvBuiltInArtwork.then((artwork) => {
    addOnPreRun(() => placeArtwork(artwork));
    removeRunDependency("truv-built-in-artwork");
  }, (error) => console.error("truv: the built-in pictures cannot be unpacked: " + error));
  // The game starts with the pictures alone, and waits for this before it
  // touches anything else of the folder (web_drive.h).
  Module.truvStoredFolderIn = Promise.all([Module.truvStoredFolder, Module.truvBuiltInArtwork,
    memoryThere]).then((found) => {
    const placed = found[0] ? Promise.resolve(placeStoredFiles(found[0])) : loadThroughFileSystem();
    return placed.then(() => placeArtwork(found[1]));
  }).catch((error) => console.error("truv: the TRUV folder cannot be put together: " + error));
  // A flush stores the folder as it is here, and drops from IndexedDB what is
  // not here: never before the stored files are in.
  const syncFolder = IDBFS.syncfs;
  IDBFS.syncfs = (mount, populate, callback) => (populate ? syncFolder(mount, populate, callback)
    : Module.truvStoredFolderIn.then(() => syncFolder(mount, populate, callback)));
})();
