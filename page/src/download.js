// SPDX-License-Identifier: MIT
// Saving the program as a file: its bytes, exactly, downloaded under its
// own name. Nothing leaves the machine: the file is made from a blob:
// address of the page's own.
export function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
}
