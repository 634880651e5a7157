// SPDX-License-Identifier: MIT
// The help, in a modal dialog: opened by its button and by "?", closed by
// its button, Escape or a click beside it; the focus goes back to where it
// was.
export class HelpDialog {
    constructor(dialog, closeButton) {
        this.dialog = dialog;
        this.returnTo = null;
        closeButton.addEventListener("click", () => dialog.close());
        dialog.addEventListener("click", (event) => {
            if (event.target === dialog) {
                dialog.close();
            }
        });
        dialog.addEventListener("close", () => this.returnTo?.focus());
    }

    show() {
        if (!this.dialog.open) {
            this.returnTo = document.activeElement;
            this.dialog.showModal();
        }
    }
}
