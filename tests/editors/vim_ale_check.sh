#!/bin/sh
# SPDX-License-Identifier: MIT
# Vim with Debian's ALE in a pseudo-terminal, set up as the README says: the
# bundled files copied to ~/.vim, and ~/.vimrc with Vim's defaults and
# "packadd! ale". Plays vim_ale.session on a copy of SOURCE.
#
#   vim_ale_check.sh PTY_DRIVER BLOCKLANG_DIR EDITORS_VIM SOURCE SESSION SCRATCH
set -eu
driver=$1 blocklang_dir=$2 editors_vim=$3 source=$4 session=$5 scratch=$6
rm -rf "$scratch"
mkdir -p "$scratch/.vim"
cp -r "$editors_vim/." "$scratch/.vim/"
printf 'source $VIMRUNTIME/defaults.vim\npackadd! ale\n' >"$scratch/.vimrc"
cp "$source" "$scratch/"
cd "$scratch"
"$driver" --size 30x200 --timeout 60 --env HOME="$scratch" --env PATH="$blocklang_dir:$PATH" \
    --unset VIMINIT --unset MYVIMRC "$session" -- vim -i NONE -n "$(basename "$source")"
