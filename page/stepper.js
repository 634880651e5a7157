// SPDX-License-Identifier: MIT
// The step view: what the core holds after the current line, drawn from the
// data the core hands out (never from a model of it): the table's buckets
// with their nodes in list order, newest first; the open blocks, innermost
// on top, each with the names it declared, newest first; and the
// evaluator's two stacks after each word of the line's expression.
"use strict";

const StepView = (() => {
    const nodeLimit = 500;  // per bucket; a larger bucket says how many more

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

    function shown(byteString) {
        return Bytes.textOfByteString(byteString);
    }

    function drawBuckets(list, buckets, previous) {
        list.replaceChildren(...buckets.map((nodes, index) => {
            const bucket = element("li", "bucket");
            bucket.dataset.bucket = String(index);
            bucket.append(element("span", "bucket-index", String(index)));
            const chain = element("ol", "chain");
            chain.setAttribute("aria-label", `bucket ${index}, ${nodes.length} variables`);
            for (const { name, value } of nodes.slice(0, nodeLimit)) {
                const node = element("li", "node");
                if (previous.get(name) !== value) {
                    node.classList.add("changed");
                }
                node.append(element("span", "name", shown(name)), element("span", "value", String(value)));
                chain.append(node);
            }
            if (nodes.length > nodeLimit) {
                chain.append(element("li", "more", `… ${nodes.length - nodeLimit} more`));
            }
            bucket.append(chain);
            return bucket;
        }));
    }

    function drawBlocks(list, blocks) {
        const drawn = blocks.map((names, level) => {
            const block = element("li", "block");
            block.dataset.level = String(level);
            block.append(element("span", "block-label", level === 0 ? "outermost" : `block ${level}`));
            const scope = element("ol", "scope");
            for (const name of names) {
                scope.append(element("li", "scope-name", shown(name)));
            }
            block.append(scope);
            return block;
        });
        list.replaceChildren(...drawn.reverse());
    }

    function drawStacks(body, stacks) {
        body.replaceChildren(...stacks.map(({ word, operands, operators }) => {
            const row = element("tr", word === "" ? "final" : "");
            const wordCell = element("td", "word", word === "" ? "(end)" : shown(word));
            const operandCell = element("td", "operands");
            operandCell.append(...operands.map((value) => element("span", "operand", String(value))));
            const operatorCell = element("td", "operators");
            operatorCell.append(...[...operators].map((op) => element("span", "operator", op)));
            row.append(wordCell, operandCell, operatorCell);
            return row;
        }));
    }

    class View {
        constructor(root) {
            this.root = root;
            this.buckets = root.querySelector(".buckets");
            this.blocks = root.querySelector(".blocks");
            this.stacks = root.querySelector(".stacks tbody");
            this.stacksTitle = root.querySelector(".stacks-title");
            this.noStacks = root.querySelector(".no-stacks");
            this.previous = new Map();
        }

        /// Draws state, the core's state after line state.line, whose text is lineText.
        draw(state, lineText) {
            drawBuckets(this.buckets, state.buckets, this.previous);
            this.previous = new Map(state.buckets.flat().map(({ name, value }) => [name, value]));
            drawBlocks(this.blocks, state.blocks);
            drawStacks(this.stacks, state.stacks);
            this.stacksTitle.textContent = state.line === 0 ? "before line 1"
                : `line ${state.line}: ${lineText.trim()}`;
            this.noStacks.hidden = state.stacks.length !== 0;
            this.stacks.closest("table").hidden = state.stacks.length === 0;
        }

        forget() {
            this.previous = new Map();
        }
    }

    return { View };
})();
