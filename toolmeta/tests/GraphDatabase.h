// A database file with a known reference graph, made in a temporary folder:
//
//   a: child link to b, asset link to c, indirect link to d (not counted)
//   b: parent link to c; an embedded part with an asset link to d
//   c: child link to a
//   d: no links
#pragma once

#include <string>

#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace ZToolMetaTest {

struct GraphDatabase {
    std::string path;
    uint32_t a = 0, b = 0, c = 0, d = 0;
    ZUtils::Ptr<ZStore::Database> database;

    // Makes (and keeps open) the database at the path; empty on failure.
    static GraphDatabase make(const std::string& path);
    // Opens the file again (after `database` was released).
    ZUtils::Result reopen(int32_t mode = ZStore::ReadWrite);
    // "oid: %u, name: %s, db: %s" of an object of the database.
    std::string describe(uint32_t oid, const char* name) const;
    // The URI of the database's media object.
    std::string uri() const;
    // The database's display name: the path of its media URI.
    std::string displayName() const;
};

} // namespace ZToolMetaTest
