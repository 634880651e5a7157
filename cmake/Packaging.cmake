# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build tree, or
# `cmake --workflow --preset package`. It holds what `cmake --install`
# installs, under /usr; dpkg-shlibdeps computes the dependencies.
set(BLOCKLANG_PACKAGE_CONTACT "blocklang maintainers <maintainers@blocklang.example>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blocklang)
set(CPACK_PACKAGE_VENDOR "blocklang maintainers")
set(CPACK_PACKAGE_CONTACT "${BLOCKLANG_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interpreter for a small block-structured integer language")
# One paragraph; CPack indents its lines for the control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "blocklang runs programs written in a small line-oriented language with"
  "32-bit signed integer variables, nested blocks that discard their variables"
  "when they finish, comment lines, arithmetic expressions with operator"
  "precedence, and a print statement. It runs a program file as a script,"
  "with diagnostics in the form editors and build tools read, offers an"
  "interactive mode that shows the symbol table and the open blocks, and,"
  "started with no argument, is a console session that asks for the file."
  "It formats programs, and serves editors as a language server. A manual"
  "page, an example program, and editor files come with it: Vim syntax,"
  "compiler and ALE files, a Neovim plugin, an Emacs mode with its eglot"
  "entry, and a VS Code extension.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The Debian revision of the packaging; the version itself is the project's.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION interpreters)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)

include(CPack)
