// SPDX-License-Identifier: MIT
// The bar between the editor and the results on a wide screen: dragged, or
// moved by the arrow keys (Home and End to its ends), it sets the share of
// the width the editor takes, which the next visit finds again.
const storageKey = "blocklang.split";
const min = 25;
const max = 75;

export class Splitter {
    constructor(bar, workspace) {
        this.bar = bar;
        this.workspace = workspace;
        let stored = NaN;
        try {
            stored = Number(localStorage.getItem(storageKey) ?? NaN);
        } catch {
            // Storage switched off: the default share.
        }
        this.set(Number.isFinite(stored) ? stored : Number(bar.getAttribute("aria-valuenow")), false);
        bar.addEventListener("keydown", (event) => this.key(event));
        bar.addEventListener("pointerdown", (event) => this.drag(event));
    }

    /// Gives the editor percent of the width, within the bar's bounds.
    set(percent, keep = true) {
        const share = Math.round(Math.max(min, Math.min(max, percent)));
        this.workspace.style.setProperty("--source-share", `${share}%`);
        this.bar.setAttribute("aria-valuenow", String(share));
        this.bar.setAttribute("aria-valuetext", `editor ${share}% of the width`);
        if (keep) {
            try {
                localStorage.setItem(storageKey, String(share));
            } catch {
                // Storage switched off: the share lasts as long as the page.
            }
        }
    }

    get share() {
        return Number(this.bar.getAttribute("aria-valuenow"));
    }

    key(event) {
        const moves = { ArrowLeft: -5, ArrowRight: 5, ArrowUp: 5, ArrowDown: -5 };
        if (event.key in moves) {
            this.set(this.share + moves[event.key]);
        } else if (event.key === "Home" || event.key === "End") {
            this.set(event.key === "Home" ? min : max);
        } else {
            return;
        }
        event.preventDefault();
    }

    drag(event) {
        event.preventDefault();
        this.bar.setPointerCapture(event.pointerId);
        const box = this.workspace.getBoundingClientRect();
        const move = (moved) => this.set((moved.clientX - box.left) / box.width * 100);
        const end = () => {
            this.bar.removeEventListener("pointermove", move);
            this.bar.removeEventListener("pointerup", end);
            this.bar.removeEventListener("pointercancel", end);
        };
        this.bar.addEventListener("pointermove", move);
        this.bar.addEventListener("pointerup", end);
        this.bar.addEventListener("pointercancel", end);
    }
}
