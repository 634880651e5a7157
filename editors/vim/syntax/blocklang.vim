" SPDX-License-Identifier: MIT
" Vim syntax file for blocklang source files (*.bl).
"
" The first word of a line decides what the line is, so keywords count only
" as the first word, and a comment is a whole line whose first word is COM.
" Words are separated by space, tab, vertical tab, form feed and carriage
" return; every other byte belongs to a word, so numbers and operators are
" recognised only as whole words (a number may carry trailing bytes, which
" the interpreter ignores: "3x" reads as 3).

if exists("b:current_syntax")
  finish
endif

syntax case match

" A keyword, operator or number starts at the start of a line or after a
" blank, and a keyword or operator ends at a blank or at the end of the line.
syntax match blocklangNumber   "\%([^ \t\x0b\x0c\r]\)\@1<![-+]\=\d\+"
syntax match blocklangOperator "\%([^ \t\x0b\x0c\r]\)\@1<![-+*/^]\%([^ \t\x0b\x0c\r]\)\@!"
syntax match blocklangAssign   "\%([^ \t\x0b\x0c\r]\)\@1<!\%(=\|++\|--\)\%([^ \t\x0b\x0c\r]\)\@!"
syntax match blocklangBlock    "^[ \t\x0b\x0c\r]*\zs\%(START\|FINISH\)\%([^ \t\x0b\x0c\r]\)\@!"
syntax match blocklangStatement "^[ \t\x0b\x0c\r]*\zs\%(VAR\|PRINT\)\%([^ \t\x0b\x0c\r]\)\@!"
" Defined last, so that it wins over every item above on a COM line.
syntax match blocklangComment  "^[ \t\x0b\x0c\r]*COM\%([ \t\x0b\x0c\r].*\)\=$"

highlight default link blocklangComment   Comment
highlight default link blocklangBlock     Keyword
highlight default link blocklangStatement Statement
highlight default link blocklangNumber    Number
highlight default link blocklangOperator  Operator
highlight default link blocklangAssign    Operator

let b:current_syntax = "blocklang"
