// SPDX-License-Identifier: MIT
// The interpreter's core, compiled to WebAssembly (blocklang.js, bundled in),
// behind two calls: run a whole program as script mode runs a file, in
// slices so that the page keeps responding, and open a run to step through.
//
// Strings in the core's JSON are byte strings (one character per byte);
// they stay so here, and the page decodes them for display.
import createBlocklang from "blocklang-core";

class EngineRun {
    constructor(core, bytes, shownName) {
        this.core = core;
        const name = new TextEncoder().encode(shownName);
        const programAt = core._malloc(Math.max(bytes.length, 1));
        const nameAt = core._malloc(Math.max(name.length, 1));
        core.HEAPU8.set(bytes, programAt);
        core.HEAPU8.set(name, nameAt);
        this.handle = core._blocklang_run_new(programAt, bytes.length, nameAt, name.length);
        core._free(programAt);
        core._free(nameAt);
    }

    json(pointer) {
        return JSON.parse(this.core.UTF8ToString(pointer));
    }

    /// Runs up to count more lines; true when the run is over.
    advance(count) {
        return this.core._blocklang_run_advance(this.handle, count) === 1;
    }

    /// Runs to after line (0: before the first), from the start if it is behind.
    runTo(line) {
        this.core._blocklang_run_to(this.handle, line);
    }

    /// The lines run so far.
    line() {
        return this.core._blocklang_run_line(this.handle);
    }

    /// {stdout, diagnostics: [{severity, line, column, word, message, text}], lines, over, status},
    /// and error, script mode's line on standard error, when the run could not go on
    report() {
        return this.json(this.core._blocklang_run_report(this.handle));
    }

    /// {line, over, bucketSizes, blockSizes, stacks, stacksLeftOut, stdoutLength, diagnosticCount}
    state() {
        return this.json(this.core._blocklang_run_state(this.handle));
    }

    /// [{name, value, line}]: at most count variables of a bucket from position first, newest first.
    bucket(index, first, count) {
        return this.json(this.core._blocklang_run_bucket(this.handle, index, first, count));
    }

    /// [name]: at most count names of the open block at level from position first, newest first.
    block(level, first, count) {
        return this.json(this.core._blocklang_run_block(this.handle, level, first, count));
    }

    close() {
        if (this.handle) {
            this.core._blocklang_run_delete(this.handle);
            this.handle = 0;
        }
    }
}

export class Engine {
    static async load() {
        return new Engine(await createBlocklang());
    }

    constructor(core) {
        this.core = core;
    }

    open(bytes, shownName) {
        return new EngineRun(this.core, bytes, shownName);
    }

    /// Runs bytes to the end, giving the page back between slices of about
    /// sliceMs; calls onSlice(run) after each, and stops early, returning
    /// null, when it returns false.
    async runAll(bytes, shownName, onSlice, sliceMs = 12) {
        const run = this.open(bytes, shownName);
        try {
            let lines = 100;
            for (;;) {
                const started = performance.now();
                const over = run.advance(lines);
                const took = performance.now() - started;
                if (over) {
                    return run.report();
                }
                if (onSlice(run) === false) {
                    return null;
                }
                // Aim the next slice at sliceMs from what this one cost.
                const aimed = Math.round(lines * sliceMs / Math.max(took, 0.5));
                lines = Math.max(1, Math.min(lines * 4, aimed));
                await new Promise((resolve) => setTimeout(resolve, 0));
            }
        } finally {
            run.close();
        }
    }
}
