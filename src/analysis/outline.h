// SPDX-License-Identifier: MIT
// The outline of a document: its symbols (each block with the variables it
// declares, nested as the blocks nest, or as a flat list naming each one's
// block) and its folds (blocks, and runs of "COM" lines). Both come from
// what the run met: a block on lines that never ran is not known.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace blocklang {

enum class SymbolKind : std::uint8_t { block, variable };

struct DocumentSymbol {
    SymbolKind kind;
    std::string name;
    std::string detail;       // empty when there is none
    std::uint32_t firstLine;  // the whole lines the symbol spans
    std::uint32_t lastLine;
    SourcePlace selection;  // the word that names it: a block's "START", a variable's name
    std::uint32_t selectionLength;
    std::vector<DocumentSymbol> children;  // of a block in the tree, in line order
};

/// Symbols nest no deeper than this: a front end writes them level by
/// level, and a program may open a million blocks one inside the other. A
/// deeper block is not shown; its names are listed with its ancestor at
/// this depth.
inline constexpr std::uint32_t deepestSymbol = 32;

/// The symbols of the outermost block, in line order, each block holding
/// its own.
[[nodiscard]] std::vector<DocumentSymbol> symbolTree(const Analysis& analysis);

/// A symbol of the flat list: no children, and the name of the block it
/// lies in.
struct ListedSymbol {
    DocumentSymbol symbol;
    std::string container;  // empty for the outermost block
};

/// Every block and variable, in line order, however deep.
[[nodiscard]] std::vector<ListedSymbol> symbolList(const Analysis& analysis);

enum class FoldKind : std::uint8_t { block, comments };

struct Fold {
    std::uint32_t firstLine;
    std::uint32_t lastLine;  // a fold of one run line may still span more lines of a client
    FoldKind kind;
};

/// The blocks, in the order they opened, then the runs of two or more
/// "COM" lines, in line order.
[[nodiscard]] std::vector<Fold> foldsOf(const Analysis& analysis);

}  // namespace blocklang
