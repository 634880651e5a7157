// SPDX-License-Identifier: MIT
// CodeMirror writes its styles into a <style> element when it edits in the
// document itself, and the page's Content-Security-Policy (style-src
// 'self') rightly refuses inline styles. A constructed style sheet is no
// inline style: the same rules go into one, adopted by the document, which
// is what CodeMirror's style library already does inside a shadow root.
// Imported before any editor is made.
import { StyleModule } from "style-mod";

const mount = StyleModule.mount;
const adoptingDocument = {
    ownerDocument: document,
    get adoptedStyleSheets() {
        return document.adoptedStyleSheets;
    },
    set adoptedStyleSheets(sheets) {
        document.adoptedStyleSheets = sheets;
    },
};

StyleModule.mount = (root, modules, options) =>
    mount(root === document ? adoptingDocument : root, modules, options);
