// The database resolvers: finding again the databases a database refers to.
//
// - SimpleResolver (each database makes its own): an open database with the
//   recorded URI, else the recorded file, else the file re-based on the referring
//   database's move, else the file of that name next to the referring database.
// - NoDbResolver ("ZStore::CNoDbResolver"): only databases that are open already.
#pragma once

#include "zstore/Database.h"
#include "zstore/DatabaseResolver.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class SimpleResolver final : public ZUtils::Implement<DatabaseResolver> {
public:
    ZUtils::Result resolveDatabase(const char* lastSavedURI, const char* currentURI, const char* referenceURI,
                                   Database** out) override;
    uint32_t resolveReference(Database* database, const char* name) override;
};

class NoDbResolver final : public ZUtils::Implement<DatabaseResolver> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FF93738A-B7E1-11DE-A6E0-001BFC65C205}");

    ZUtils::Result resolveDatabase(const char* lastSavedURI, const char* currentURI, const char* referenceURI,
                                   Database** out) override;
    uint32_t resolveReference(Database* database, const char* name) override;
};

// The connected database whose media object has exactly that URI, or null.
ZUtils::Ptr<Database> findOpenDatabaseByURI(const char* uri);

} // namespace ZStore
