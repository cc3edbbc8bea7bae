// The game directory's TRUV folder, kept in the browser's IndexedDB. It is
// mounted and loaded while the module compiles; main starts once it is loaded.
(function () {
  const folder = "/drive/TRUV";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("truv-stored-drive");
  // The page's first script has opened the database already; null when it could
  // not, and then the file system tries once more and reports why.
  Module.truvStoredDatabase.then((database) => {
    if (database)
      IDBFS.dbs[folder] = database;
    FS.syncfs(true, (error) => {
      if (error)
        console.error("truv: the stored TRUV folder cannot be read: " + error);
      removeRunDependency("truv-stored-drive");
    });
  });
})();
