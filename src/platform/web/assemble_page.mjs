// Makes one self-contained page of a shell, emscripten's runtime script and
// its module: {{{ MODULE }}} becomes the module gzipped, in base64, and the
// script that compiles it at once (start_module.js), {{{ SCRIPT }}} the runtime.
// The module comes early in the page so that it compiles while the rest is
// read, and gzipped because the browser's start-up grows with the page's bytes.
// usage: node assemble_page.mjs SHELL RUNTIME_JS MODULE_WASM OUTPUT_HTML
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [shellFile, runtimeFile, moduleFile, output] = process.argv.slice(2);
const startModule = fs.readFileSync(path.join(path.dirname(process.argv[1]), "start_module.js"), "utf8");
const shell = fs.readFileSync(shellFile, "utf8");
const runtime = fs.readFileSync(runtimeFile, "utf8");

function fail(message) {
  console.error(`assemble_page: ${message}`);
  process.exit(1);
}

// Inline scripts end at the first "</script" in them, whatever its context.
for (const [name, text] of [[runtimeFile, runtime], ["start_module.js", startModule]]) {
  if (/<\/script/i.test(text))
    fail(`${name} holds "</script" and cannot be put into the page`);
}
for (const placeholder of ["{{{ MODULE }}}", "{{{ SCRIPT }}}"]) {
  if (shell.split(placeholder).length !== 2)
    fail(`${shellFile} must hold ${placeholder} once`);
}
const module = zlib.gzipSync(fs.readFileSync(moduleFile), { level: 9 }).toString("base64");
const page = shell
  .replace("{{{ MODULE }}}", () =>
    `<script type="application/octet-stream">${module}</script>\n<script>\n${startModule}</script>`)
  .replace("{{{ SCRIPT }}}", () => `<script>\n${runtime}</script>`);
fs.mkdirSync(path.dirname(output), { recursive: true });
fs.writeFileSync(output, page);
