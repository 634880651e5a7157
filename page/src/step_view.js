// SPDX-License-Identifier: MIT
// The step view: what the core holds after the current line, drawn from the
// data the core hands out (never from a model of it): the table's buckets
// with their nodes in list order, newest first; the open blocks, innermost
// on top, each with the names it declared, newest first; and the
// evaluator's two stacks after each word of the line's expression. Each
// list draws only its rows in view and asks the core for just those, so a
// table of 100,000 variables steps as fast as a table of ten.
import { textOfByteString } from "./bytes.js";
import { bucketSumText } from "./sum_view.js";
import { VirtualList } from "./virtual_list.js";

const rowHeight = 24;

function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) {
        made.className = className;
    }
    if (text !== undefined) {
        made.textContent = text;
    }
    return made;
}

const count = (n, word) => `${n.toLocaleString("en")} ${word}${n === 1 ? "" : "s"}`;

export class StepView {
    constructor(root) {
        this.buckets = root.querySelector(".buckets");
        this.blocks = root.querySelector(".blocks");
        this.stacks = root.querySelector(".stacks");
        this.stacksTitle = root.querySelector(".stacks-title");
        this.stacksLeftOut = root.querySelector(".stacks-left-out");
        this.noStacks = root.querySelector(".no-stacks");
        this.sum = root.querySelector(".sum-view");
        this.bucketLists = [];
        this.blockLists = [];
        this.previous = new Map();  // name -> value, as drawn at the last step
        this.seen = new Map();      // the same, drawn at this step
        this.stackList = new VirtualList({
            className: "stack-rows", rowHeight, maxRows: 12, drawRow: (step) => this.drawStackRow(step),
            scrollLabel: "The stacks after each word",
        });
        this.stacks.append(this.stackList.element);
        const explain = (event) => {
            const node = event.target.closest?.(".node");
            if (node) {
                const bucket = Number(node.closest(".bucket").dataset.bucket);
                this.sum.textContent = bucketSumText(node.dataset.name, { sum: Number(node.dataset.sum), bucket },
                    this.bucketLists.length);
            }
        };
        this.buckets.addEventListener("pointerover", explain);
        this.buckets.addEventListener("focusin", explain);
    }

    /// Draws state, the core's state after line state.line of run, whose text is lineText.
    draw(run, state, lineText) {
        this.previous = this.seen;
        this.seen = new Map();
        this.line = state.line;
        this.drawBuckets(run, state.bucketSizes);
        this.drawBlocks(run, state.blockSizes);
        this.stacksTitle.textContent = state.line === 0 ? "before line 1"
            : `line ${state.line}: ${lineText.trim().slice(0, 80)}`;
        this.noStacks.hidden = state.stacks.length !== 0;
        this.stacks.hidden = state.stacks.length === 0;
        this.stackList.show(state.stacks.length, (first, n) => state.stacks.slice(first, first + n));
        this.stacksLeftOut.hidden = state.stacksLeftOut === 0;
        this.stacksLeftOut.textContent = `… and ${count(state.stacksLeftOut, "more word")} not shown`;
    }

    /// Forgets the values drawn before, so that nothing shows as changed.
    forget() {
        this.previous = new Map();
        this.seen = new Map();
    }

    drawBuckets(run, sizes) {
        if (this.bucketLists.length !== sizes.length) {
            this.bucketLists = sizes.map((_, index) => this.makeBucket(index));
            this.buckets.replaceChildren(...this.bucketLists.map(({ item }) => item));
        }
        for (const [index, size] of sizes.entries()) {
            const { list, label } = this.bucketLists[index];
            label.textContent = size === 0 ? "empty" : count(size, "name");
            list.show(size, (first, n) => run.bucket(index, first, n));
        }
    }

    makeBucket(index) {
        const item = element("li", "bucket");
        item.dataset.bucket = String(index);
        const head = element("div", "bucket-head");
        const label = element("span", "bucket-size");
        head.append(element("span", "bucket-index", String(index)), label);
        const list = new VirtualList({
            className: "chain", rowHeight, maxRows: 8, label: `bucket ${index}`,
            drawRow: (variable) => this.drawNode(variable),
        });
        item.append(head, list.element);
        return { item, list, label };
    }

    drawNode({ name, value, line, sum }) {
        const node = element("li", "node");
        node.dataset.name = name;
        node.dataset.sum = String(sum);
        node.tabIndex = 0;
        const before = this.previous.get(name);
        if (line === this.line || (before !== undefined && before !== value)) {
            node.classList.add("changed");
        }
        this.seen.set(name, value);
        node.append(element("span", "name", textOfByteString(name)), element("span", "value", String(value)));
        return node;
    }

    drawBlocks(run, sizes) {
        while (this.blockLists.length > sizes.length) {
            this.blockLists.pop().item.remove();
        }
        while (this.blockLists.length < sizes.length) {
            const level = this.blockLists.length;
            const item = element("li", "block");
            item.dataset.level = String(level);
            const label = element("span", "block-label");
            const list = new VirtualList({
                className: "scope", rowHeight, maxRows: 6,
                scrollLabel: `Names declared ${level === 0 ? "outside any block" : `in block ${level}`}`,
                drawRow: (name) => element("li", "scope-name", textOfByteString(name)),
            });
            item.append(label, list.element);
            this.blocks.prepend(item);
            this.blockLists.push({ item, list, label });
        }
        for (const [level, size] of sizes.entries()) {
            const { list, label } = this.blockLists[level];
            label.textContent = `${level === 0 ? "outermost" : `block ${level}`} · ${size === 0 ? "no names" : count(size, "name")}`;
            list.show(size, (first, n) => run.block(level, first, n));
        }
    }

    drawStackRow({ word, operands, operators }) {
        const row = element("li", word === "" ? "stack-row final" : "stack-row");
        const wordCell = element("span", "word", word === "" ? "(end)" : textOfByteString(word));
        const operandCell = element("span", "operands");
        operandCell.append(...operands.map((value) => element("span", "operand", String(value))));
        const operatorCell = element("span", "operators");
        operatorCell.append(...[...operators].map((op) => element("span", "operator", op)));
        row.append(wordCell, operandCell, operatorCell);
        return row;
    }
}
