// truv-art's pictures, packed into the page by pack_artwork.mjs and unpacked
// while the module compiles: Module.truvBuiltInArtwork, the files as
// [name under the game directory, bytes].
Module.truvBuiltInArtwork = (function () {
  const packed = Module.truvBytesOfBase64(truvPackedArtwork.gzip);
  const unpacking = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Response(unpacking).arrayBuffer().then((buffer) => {
    const bytes = new Uint8Array(buffer);
    let offset = 0;
    // No destructuring here: emscripten's own minifier mangles it.
    return truvPackedArtwork.files.map((entry) => {
      const file = [entry[0], bytes.subarray(offset, offset + entry[1])];
      offset += entry[1];
      return file;
    });
  });
})();
