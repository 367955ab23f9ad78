// "copydb" (copies the named objects of source databases, with what they refer to,
// into the output database, steered by the conflict table; the sources' class
// registries only with "-r", and only the installation's), "resconflict" (adds an
// entry to the table) and "copyconflict" (reads the table from, or writes it to, a
// resolution file).
#pragma once

#include <stdint.h>

#include <vector>

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zstore/CopyContext.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ZStore {

// Answers the copy machinery from the conflict table; with "local only" it declines
// every object whose database is not one of the named sources.
class CopyDBListener final : public ZUtils::Implement<CopyListener> {
public:
    static constexpr uint32_t kFlushInterval = 1000;

    CopyDBListener(ZUtils::Logger* output, ZUtils::Logger* error, bool localOnly);

    void addLocalDatabase(Database* database);

    const char* nameFor(CopyContext* context, uint32_t sourceOid, Database* sourceDatabase,
                        const char* sourceName) override;
    int32_t decide(CopyContext* context, uint32_t sourceOid, Database* sourceDatabase, const char* name,
                   uint32_t existingOid, uint32_t* copyOid) override;
    // The table's resolution; without an entry the clash is reported and the old
    // object renamed.
    int32_t nameClash(CopyContext* context, uint32_t existingOid, uint32_t copyOid, const char* name) override;
    // Counts the copies and saves the target every kFlushInterval objects.
    ZUtils::Result copied(CopyContext* context, uint32_t sourceOid, Database* sourceDatabase,
                          uint32_t copyOid) override;

private:
    std::vector<Database*> mLocalDatabases; // not counted: the command holds them
    ZUtils::Ptr<ZUtils::Logger> mOutput;
    ZUtils::Ptr<ZUtils::Logger> mError;
    bool mLocalOnly;
    uint32_t mSinceFlush = 0;
    uint32_t mCopied = 0;
};

// Copies the object, or every object of a folder of names (a nested index); a
// declined object counts as copied.
ZUtils::Result copyObjectTree(CopyContext* context, ZUtils::Unknown* object, ZUtils::Logger* error);

class CopyDBCommand final : public EditCommandBase {
public:
    CopyDBCommand();
    ZUtils::Result run(EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mLocal;
    ZUtils::Ptr<ZShell::BoolOption> mRegistries;
};

class CopyConflictConfigCommand final : public EditCommandBase {
public:
    CopyConflictConfigCommand();
    ZUtils::Result run(EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mWrite;
};

class ResolveConflictCommand final : public EditCommandBase {
public:
    ResolveConflictCommand();
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
