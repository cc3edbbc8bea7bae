// truv-art's pictures, packed into the page by pack_artwork.mjs: unpacked while
// the module compiles, and written into /art before main runs (the file system
// takes writes only once the module's memory is there).
(function () {
  const folder = "/art";
  addRunDependency("truv-built-in-artwork");
  const packed = Module.truvBytesOfBase64(truvPackedArtwork.gzip);
  const unpacking = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  new Response(unpacking).arrayBuffer().then((buffer) => {
    const bytes = new Uint8Array(buffer);
    addOnPreRun(() => {
      let offset = 0;
      // No destructuring here: emscripten's own minifier mangles it.
      for (const entry of truvPackedArtwork.files) {
        const file = folder + "/" + entry[0];
        FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
        FS.writeFile(file, bytes.subarray(offset, offset + entry[1]));
        offset += entry[1];
      }
    });
    removeRunDependency("truv-built-in-artwork");
  }, (error) => console.error("truv: the built-in pictures cannot be unpacked: " + error));
})();
