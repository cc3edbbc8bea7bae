// The game directory's TRUV folder, kept in the browser's IndexedDB. It is
// mounted and loaded while the module compiles; main starts once it is loaded.
(function () {
  const folder = "/drive/TRUV";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("truv-stored-drive");
  FS.syncfs(true, (error) => {
    if (error)
      console.error("truv: the stored TRUV folder cannot be read: " + error);
    removeRunDependency("truv-stored-drive");
  });
})();
