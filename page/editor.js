// SPDX-License-Identifier: MIT
// The program editor: a textarea for the text, caret and selection, with a
// layer below it that paints the highlighting, the marks of problems and of
// the current step, and a gutter of line numbers. Both are drawn only for
// the lines in view, so a program of 100,000 lines scrolls as a short one.
// Lines never wrap, so line n always lies at n times the line height.
"use strict";

class Editor {
    constructor(root, { onChange }) {
        this.area = root.querySelector("textarea");
        this.layer = root.querySelector(".highlight");
        this.gutter = root.querySelector(".gutter-lines");
        this.onChange = onChange;
        this.lines = [""];
        this.current = -1;
        this.problems = new Map();  // line index -> [{start, end, severity}]
        this.area.addEventListener("input", () => this.textChanged());
        this.area.addEventListener("scroll", () => this.draw());
        new ResizeObserver(() => this.draw()).observe(this.area);
    }

    get text() {
        return this.area.value;
    }

    set text(text) {
        this.area.value = text;
        this.area.scrollTop = 0;
        this.area.scrollLeft = 0;
        this.textChanged();
    }

    textChanged() {
        this.lines = this.area.value.split("\n");
        this.problems.clear();
        this.current = -1;
        this.draw();
        this.onChange(this.area.value);
    }

    lineHeight() {
        return parseFloat(getComputedStyle(this.area).lineHeight);
    }

    /// Marks the line with index line (0-based) as the current step, or none for -1.
    markCurrent(line) {
        this.current = line;
        if (line >= 0) {
            this.scrollToLine(line);
        }
        this.draw();
    }

    /// Marks problems: [{line (0-based), start, end (UTF-16 indices), severity}].
    markProblems(problems) {
        this.problems.clear();
        for (const problem of problems) {
            const marks = this.problems.get(problem.line) || [];
            marks.push(problem);
            this.problems.set(problem.line, marks);
        }
        this.draw();
    }

    /// Puts the cursor on line's characters start..end and the focus in the editor.
    select(line, start, end) {
        let offset = 0;
        for (let i = 0; i < line && i < this.lines.length; ++i) {
            offset += this.lines[i].length + 1;
        }
        this.area.focus();
        this.area.setSelectionRange(offset + start, offset + end);
        this.scrollToLine(line);
        this.draw();
    }

    scrollToLine(line) {
        const height = this.lineHeight();
        const top = line * height;
        const view = this.area.clientHeight;
        if (top < this.area.scrollTop || top + height > this.area.scrollTop + view) {
            this.area.scrollTop = Math.max(0, top - view / 2);
        }
    }

    draw() {
        const height = this.lineHeight();
        const first = Math.max(0, Math.floor(this.area.scrollTop / height) - 2);
        const count = Math.ceil(this.area.clientHeight / height) + 5;
        const last = Math.min(this.lines.length, first + count);
        const shift = first * height - this.area.scrollTop;
        this.layer.style.transform = `translate(${-this.area.scrollLeft}px, ${shift}px)`;
        this.gutter.style.transform = `translateY(${shift}px)`;
        this.gutter.style.minWidth = `${String(this.lines.length).length + 1}ch`;
        const painted = [];
        const numbers = [];
        for (let line = first; line < last; ++line) {
            painted.push(this.paintLine(line));
            const mark = line === this.current ? " current" : "";
            numbers.push(`<div class="number${mark}">${line + 1}</div>`);
        }
        this.layer.innerHTML = painted.join("");
        this.gutter.innerHTML = numbers.join("");
    }

    paintLine(line) {
        const text = this.lines[line];
        const ranges = Highlight.tokens(text);
        for (const { start, end, severity } of this.problems.get(line) || []) {
            ranges.push({ start, end: Math.max(end, start + 1), className: `problem ${severity}` });
        }
        const mark = line === this.current ? " current" : "";
        return `<div class="line${mark}">${paint(text, ranges)}</div>`;
    }
}

// Text with each range wrapped in a span of its class; ranges may overlap.
function paint(text, ranges) {
    const cuts = new Set([0, text.length]);
    for (const { start, end } of ranges) {
        cuts.add(Math.min(start, text.length));
        cuts.add(Math.min(end, text.length));
    }
    const points = [...cuts].sort((a, b) => a - b);
    let html = "";
    for (let i = 0; i + 1 < points.length; ++i) {
        const [from, to] = [points[i], points[i + 1]];
        const classes = ranges.filter(({ start, end }) => start <= from && to <= end)
            .map(({ className }) => className);
        const piece = escapeHtml(text.slice(from, to));
        html += classes.length ? `<span class="${classes.join(" ")}">${piece}</span>` : piece;
    }
    return html;
}

function escapeHtml(text) {
    return text.replace(/[&<>"]/g, (char) => `&#${char.charCodeAt(0)};`);
}
