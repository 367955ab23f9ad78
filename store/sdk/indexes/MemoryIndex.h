// "ZStore::MemoryIndex": the name index of databases that live in memory. It is no
// stored object: names, the ids' names and the nested indexes of path components are
// kept in three ordered maps. Made by its database, not by a factory.
//
// A path ("a/b/c") is bound in the nested index of its folders ("a", then "b"), which
// holds the last part; the index it was added to keeps the whole name for the id, once
// (the nested indexes are reached only through it and keep no names by id). Every
// operation walks the folders in a loop, so a name of any number of parts costs no
// stack and memory in proportion to its length.
#pragma once

#include <stdint.h>

#include "IndexBase.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStore {

class MemoryIndex final : public IndexBase<ZUtils::Implement<Index>> {
public:
    // The database is held without a reference (it owns the index).
    explicit MemoryIndex(Database* database) : mDatabase(database) {}
    // Releases the nested indexes one after another rather than each inside its
    // parent's destructor.
    ~MemoryIndex() override;

    ZUtils::Result getObjectLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                  ZUtils::WorkItem** item) override;
    uint32_t lookup(const char* name) override;
    // The name the id was bound under last, while that binding stands; else null.
    const char* getName(uint32_t oid) override;
    ZUtils::Result add(const char* name, uint32_t oid) override;
    ZUtils::Result remove(const char* name) override;
    // Names not greater than `start` (every name without one), then, when recursive,
    // the names of each nested index (folders in order, depth first) with their
    // folders in front ("planets/DemoPlanet"): every name given resolves here.
    ZUtils::Result enumerateNames(EnumText** out, const char* start, bool recursive) override;
    ZUtils::Result enumerateOids(EnumOID** out) override;
    // A memory index has no reverse index: kNotImplemented.
    ZUtils::Result setReverseIndex(ReverseIndex* reverse) override;
    ZUtils::Result getReverseIndex(ReverseIndex** out) override;

private:
    // The id map forgets the id when it still names `name` (the binding is gone).
    void forgetName(uint32_t oid, const char* name);
    // The nested index that holds the last part of the path `name` (leading "/"
    // skipped at every part), made on the way when `make`; null when a folder is
    // missing (or cannot be made). `leaf` is set to the last part.
    MemoryIndex* folderOf(const char* name, bool make, const char** leaf);

    Database* mDatabase;
    ZUtils::AVLMap<ZUtils::String, uint32_t> mNames;
    ZUtils::AVLMap<uint32_t, ZUtils::String> mIdNames;
    ZUtils::AVLMap<ZUtils::String, ZUtils::Ptr<MemoryIndex>> mFolders;
};

} // namespace ZStore
