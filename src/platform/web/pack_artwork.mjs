// Packs truv-art's picture files for the page: one gzip stream of the files one
// after the other, with their names and lengths, as a script that unpacks them
// (built_in_artwork.js). The pictures shrink twentyfold, and a page's bytes are
// what its start-up waits on.
// usage: node pack_artwork.mjs ART_DIR OUTPUT_JS
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [artDir, output] = process.argv.slice(2);

function filesUnder(dir, prefix = "") {
  return fs.readdirSync(dir, { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap((entry) => {
      const name = prefix + entry.name;
      return entry.isDirectory() ? filesUnder(path.join(dir, entry.name), name + "/") : [name];
    });
}

const names = filesUnder(artDir);
const contents = names.map((name) => fs.readFileSync(path.join(artDir, name)));
const packed = zlib.gzipSync(Buffer.concat(contents), { level: 9 });
const listing = names.map((name, i) => [name, contents[i].length]);
fs.writeFileSync(output, `var truvPackedArtwork = ${JSON.stringify({
  files: listing,
  gzip: packed.toString("base64"),
})};\n`);
