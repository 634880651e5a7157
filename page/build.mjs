// SPDX-License-Identifier: MIT
// Bundles the page with esbuild (from node_modules, installed by `npm ci`
// from this folder's lock file) into one classic script, so that the page
// opens from file://, where module scripts may not load:
//
//   node build.mjs --out DIR --core BLOCKLANG_JS --server BLOCKLANG_LSP_JS
//                  --grammar TMLANGUAGE_JSON --examples DIR --first NAME,...
//
// The bundle holds the core (blocklang.js, the WebAssembly inside), the
// language server's worker (bundled first, with blocklang_lsp.js, and held
// as text, since the page starts it from a blob: address), the
// TextMate grammar that the highlighting follows, and the programs of the
// examples folder, the --first ones first and the others by name, each
// with its title: its first line's words after COM.
import { copyFileSync, mkdirSync, readFileSync, readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs as parse } from "node:util";

import { build } from "esbuild";

const here = dirname(fileURLToPath(import.meta.url));
const { values } = parse({
    options: {
        out: { type: "string" }, core: { type: "string" }, server: { type: "string" }, grammar: { type: "string" },
        examples: { type: "string" }, first: { type: "string", default: "" },
    },
});

function examplesIn(folder, first) {
    const names = readdirSync(folder).filter((name) => name.endsWith(".bl")).sort();
    const chosen = first.split(",").filter((name) => names.includes(name));
    return [...chosen, ...names.filter((name) => !chosen.includes(name))].map((file) => {
        const bytes = readFileSync(join(folder, file));
        const firstLine = bytes.toString("latin1").split("\n")[0];
        const title = /^\s*COM\s+(.*?)\.?\s*$/.exec(firstLine)?.[1] || file;
        return { file, title, hex: bytes.toString("hex") };
    });
}

// Names the bundle imports that are made at build time rather than written here.
const paths = {
    "blocklang-core": resolve(values.core), "blocklang-server": resolve(values.server),
    "blocklang-grammar": resolve(values.grammar),
};
const generated = {
    name: "generated",
    setup(context) {
        context.onResolve({ filter: /^blocklang-(core|server|grammar)$/ }, ({ path }) => ({ path: paths[path] }));
        context.onResolve({ filter: /^blocklang-worker$/ }, () => ({ path: "worker", namespace: "worker" }));
        context.onLoad({ filter: /.*/, namespace: "worker" }, () => ({ contents: workerSource, loader: "text" }));
        context.onResolve({ filter: /^blocklang-examples$/ }, () => ({ path: "examples", namespace: "generated" }));
        context.onLoad({ filter: /.*/, namespace: "generated" }, () => ({
            contents: JSON.stringify(examplesIn(values.examples, values.first)), loader: "json",
        }));
    },
};

const common = {
    bundle: true,
    format: "iife",
    minify: !process.env.BLOCKLANG_PAGE_DEBUG,
    target: "es2022",
    legalComments: "eof",
    logLevel: "warning",
    plugins: [generated],
};

const worker = await build({
    ...common, entryPoints: [join(here, "src", "lsp_worker.js")], write: false, outfile: "worker.js",
});
const workerSource = worker.outputFiles[0].text;

mkdirSync(values.out, { recursive: true });
await build({ ...common, entryPoints: [join(here, "src", "main.js")], outfile: join(values.out, "playground.js") });
for (const file of ["index.html", "playground.css"]) {
    copyFileSync(join(here, file), join(values.out, file));
}
