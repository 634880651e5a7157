# SPDX-License-Identifier: MIT
# Writes the page's data scripts, so that the page reads no file at run
# time (a page opened from file:// may not):
#   grammar.js   the TextMate grammar, whose word rules the editor paints by
#   examples.js  the programs of examples/, as hexadecimal bytes
#
#   -DGRAMMAR=<file> -DEXAMPLES_DIR=<dir> -DOUT_DIR=<dir>
cmake_minimum_required(VERSION 3.25)

file(READ "${GRAMMAR}" grammar)
string(JSON scope GET "${grammar}" scopeName)
file(WRITE "${OUT_DIR}/grammar.js"
     "// Made from editors/vscode/syntaxes/blocklang.tmLanguage.json (${scope}).\n"
     "const blocklangGrammar = ${grammar};\n")

file(GLOB examples RELATIVE "${EXAMPLES_DIR}" "${EXAMPLES_DIR}/*.bl")
list(SORT examples)
set(entries "")
foreach(example IN LISTS examples)
  file(READ "${EXAMPLES_DIR}/${example}" hex HEX)
  string(APPEND entries "  { name: \"${example}\", hex: \"${hex}\" },\n")
endforeach()
file(WRITE "${OUT_DIR}/examples.js"
     "// Made from the programs of examples/.\nconst blocklangExamples = [\n${entries}];\n")
