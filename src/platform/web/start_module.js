// The page's module: its gzipped bytes, just above this script, unpacked and
// compiled as they come while the browser reads the rest of the page; the
// runtime's script, at the end of the page, instantiates it through
// Module.instantiateWasm.

// Base64 to bytes, natively where the browser can.
Module.truvBytesOfBase64 = (base64) => (Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
  : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
(function () {
  const holder = document.currentScript.previousElementSibling;
  const packed = Module.truvBytesOfBase64(holder.textContent);
  holder.remove();
  const unpacking = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  const compiled = WebAssembly.compileStreaming(
    new Response(unpacking, { headers: { "Content-Type": "application/wasm" } }));
  Module.instantiateWasm = (imports, receive) => {
    compiled.then((module) => WebAssembly.instantiate(module, imports)
      .then((instance) => receive(instance, module)))
      .catch((error) => console.error("the page's module cannot start: " + error));
    return {};
  };
})();
