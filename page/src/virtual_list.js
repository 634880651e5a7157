// SPDX-License-Identifier: MIT
// A list that draws only the rows in view. Every row has the same height,
// so the list knows where row n lies without drawing the rows above it,
// and a list of 100,000 rows costs a redraw what a list of twenty does.
const overscan = 4;

export class VirtualList {
    /// A list of rows of rowHeight pixels, at most maxRows high before it
    /// scrolls; drawRow(item, index) makes the element of one row. A list
    /// whose rows take no focus is given it itself, under scrollLabel, so
    /// that the keyboard can scroll it.
    constructor({ className, rowHeight, maxRows, drawRow, label, scrollLabel }) {
        this.rowHeight = rowHeight;
        this.maxRows = maxRows;
        this.drawRow = drawRow;
        this.element = document.createElement("div");
        this.element.className = `virtual-list ${className}-box`;
        if (scrollLabel) {
            this.element.tabIndex = 0;
            this.element.setAttribute("role", "group");
            this.element.setAttribute("aria-label", scrollLabel);
        }
        this.sizer = document.createElement("div");
        this.sizer.className = "virtual-sizer";
        this.rows = document.createElement("ol");
        this.rows.className = className;
        if (label) {
            this.rows.setAttribute("aria-label", label);
        }
        this.sizer.append(this.rows);
        this.element.append(this.sizer);
        this.count = 0;
        this.fetch = () => [];
        this.pending = 0;
        this.element.addEventListener("scroll", () => {
            if (!this.pending) {
                this.pending = requestAnimationFrame(() => {
                    this.pending = 0;
                    this.draw();
                });
            }
        });
    }

    /// Shows count rows, of which fetch(first, n) gives those from first on.
    show(count, fetch) {
        this.count = count;
        this.fetch = fetch;
        const visible = Math.min(count, this.maxRows);
        this.element.style.height = `${visible * this.rowHeight}px`;
        this.sizer.style.height = `${count * this.rowHeight}px`;
        this.element.dataset.count = String(count);
        this.draw();
    }

    draw() {
        const top = Math.min(this.element.scrollTop, Math.max(0, (this.count - this.maxRows) * this.rowHeight));
        const first = Math.max(0, Math.floor(top / this.rowHeight) - overscan);
        const wanted = Math.min(this.count - first, this.maxRows + 2 * overscan);
        const items = wanted > 0 ? this.fetch(first, wanted) : [];
        this.rows.style.transform = `translateY(${first * this.rowHeight}px)`;
        this.rows.replaceChildren(...items.map((item, offset) => this.drawRow(item, first + offset)));
    }
}
