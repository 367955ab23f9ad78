// The database resolver: a reference to another database is looked up by its file name
// in the installation's data folder ("root:/data/<name>"), first among the connected
// databases, then by opening that file; the reference as written is opened only when
// it names a file inside that folder (which also holds the mirrored content). A database opened
// here stays open for the life of the process.
#pragma once

#include "misc/AppServices.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"

namespace HV {

class DatabaseResolverImpl : public ZUtils::Implement<HalvoranDatabaseResolver> {
public:
    ZUtils::Result resolveDatabase(const char* lastSavedURI, const char* currentURI, const char* referenceURI,
                                   ZStore::Database** out) override;
    uint32_t resolveReference(ZStore::Database* database, const char* name) override;
};

// The text of `reference` when it names a file inside the installation's data
// folder (no other scheme, no absolute path, no ".." segment); empty otherwise.
ZUtils::String acceptedReference(const char* reference);

} // namespace HV
