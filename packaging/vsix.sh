#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the VS Code extension as a .vsix, for `code --install-extension`:
#   packaging/vsix.sh OUT_DIR
# writes OUT_DIR/blocklang-VERSION.vsix. vsce comes from the extension's
# lock file (a development dependency); npm ci fills a scratch copy of the
# folder, so editors/vscode keeps only the client library that it runs with.
# The package holds the extension's files, the licence and the client
# library; packaging itself needs no network.
set -eu
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r editors/vscode/package.json editors/vscode/package-lock.json editors/vscode/extension.js \
      editors/vscode/language-configuration.json editors/vscode/.vscodeignore editors/vscode/syntaxes \
      LICENSE "$scratch"
cd "$scratch"
# --ignore-scripts: no install script runs (one would download a binary
# for storing publishing credentials, which packaging does not use).
npm ci --ignore-scripts --no-audit --no-fund
npx --no-install vsce package --out "$out/"
