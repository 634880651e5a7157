// SPDX-License-Identifier: MIT
// The hash table that holds every live variable of every open block, with
// an index beside it that finds a name without walking its bucket.
//
// What the table shows is its buckets: a fixed number of them, the name's
// byte-times-position sum choosing one, each listing its variables newest
// first. A new name becomes the newest of its bucket, and so does a
// variable whose value is updated. Each name occurs at most once.
//
// Finding a name never reads the buckets: the index maps a keyed hash of
// the whole name to the name's node, so a lookup, an update and a removal
// cost the same with 10 or 1,000,000 live variables, however many names
// share a sum, and a program cannot choose names that share a hash. The
// buckets are only gathered when visited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>  // std::move

#include "base/words.h"
#include "storage/name_hash.h"
#include "storage/name_index.h"
#include "storage/node_index.h"
#include "storage/variable.h"
#include "storage/variable_pool.h"

namespace blocklang {

/// One live variable of a table: what lookup finds and add makes, and what
/// variable, update and remove take. It names the variable until the
/// variable is removed, whatever else the table does; a default handle, and
/// what lookup returns for an absent name, names none.
class VariableHandle {
public:
    VariableHandle() = default;

    /// Whether the handle names a variable.
    [[nodiscard]] explicit operator bool() const { return node != noNode; }

    friend bool operator==(VariableHandle, VariableHandle) = default;

private:
    friend class SymbolTable;
    explicit VariableHandle(NodeIndex at) : node(at) {}

    NodeIndex node = noNode;
};

class SymbolTable {
public:
    /// A table of bucketCount empty buckets (at least one) whose index
    /// hashes names under key; only tests choose the key.
    explicit SymbolTable(std::int32_t bucketCount, const HashKey& key = HashKey::random());
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    /// The number of buckets.
    [[nodiscard]] std::int32_t bucketCount() const { return numberOfBuckets; }

    /// The bucket name is listed in: its byte sum (name_sum.h) brought into
    /// 0 .. bucketCount - 1.
    [[nodiscard]] std::int32_t bucketOf(std::string_view name) const;

    /// name with its keyed hash in this table's index, for a lookup and an
    /// add of the same name; the view must outlive the result.
    [[nodiscard]] KeyedName keyed(std::string_view name) const {
        return {name, nameHash(name, hashKey)};
    }

    /// The variable called name, or no handle when the name is absent.
    [[nodiscard]] VariableHandle lookup(std::string_view name) const { return lookup(keyed(name)); }

    /// lookup for a name whose hash the caller has computed already. Every
    /// name of every line comes here, so it is forced inline: with several
    /// callers the link-time optimiser otherwise keeps it out of line (8%
    /// more instructions on a run of arithmetic, measured).
    [[gnu::always_inline]] [[nodiscard]] VariableHandle lookup(const KeyedName& name) const {
        return VariableHandle(nameIndex.find(name.keyedHash, [&](NodeIndex node) {
            return sameWord(pool.variableAt(node).name, name.name);
        }));
    }

    /// The variable a handle of this table names.
    [[nodiscard]] const Variable& variable(VariableHandle handle) const {
        return pool.variableAt(handle.node);
    }

    /// Gives the variable the value and makes it the newest of its bucket.
    void update(VariableHandle handle, std::int32_t value) { pool.update(handle.node, value); }

    /// Stores variable as the newest of its bucket; its name must be absent.
    VariableHandle add(Variable variable) {
        const std::uint32_t indexHash = keyed(variable.name).keyedHash;
        return add(std::move(variable), indexHash);
    }

    /// add for a variable whose name's keyed hash (keyed) the caller has computed
    /// already, for the lookup that found the name absent.
    VariableHandle add(Variable variable, std::uint32_t indexHash);

    /// The moment the variable was last stored (added or updated): of two
    /// variables of one bucket, the later stored lists first.
    [[nodiscard]] std::uint64_t storedAt(VariableHandle handle) const {
        return pool.storedAt(handle.node);
    }

    /// Makes room in the index for variables live at once, so that adding
    /// that many grows it once.
    void reserve(std::size_t variables) { nameIndex.reserve(variables); }

    /// add for a variable copied from another table with its moment of
    /// storing, storedAt there, which no live variable of this table has.
    VariableHandle addStoredAt(Variable variable, std::uint64_t moment);

    /// Removes the variable; its handle and every copy are spent, not to be
    /// used again.
    void remove(VariableHandle handle);

    /// Calls visit(variable) for each variable of the bucket with the given
    /// index, newest first; visits nothing when no bucket has that index.
    template <typename Visit>
    void visitBucket(std::int32_t index, Visit visit) const {
        if (index >= 0 && index < numberOfBuckets) {
            pool.visitBucket(static_cast<std::uint32_t>(index), visit);
        }
    }

    /// Calls visit(variable) for each live variable, in no set order, until
    /// visit returns false: for what needs every name and not the buckets.
    template <typename Visit>
    void visitAll(Visit visit) const {
        pool.visitLive(visit);
    }

    /// The number of live variables.
    [[nodiscard]] std::size_t size() const { return pool.size(); }

private:
    std::int32_t numberOfBuckets;
    HashKey hashKey;
    VariablePool pool;
    NameIndex nameIndex;
};

}  // namespace blocklang
