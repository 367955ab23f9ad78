// "ZStore::CApplicationOptions": the store's command-line options of every
// application ("-noresolve", "-o"/"-output", "-t"/"-truncate", "-O"/"-out"), the
// output database they open, and the resolver for databases named on the command
// line.
#pragma once

#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zstore/Database.h"
#include "zstore/DatabaseResolver.h"
#include "zstore/StoreOptions.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class AppOptionImpl final : public ZUtils::Implement<ZShell::ApplicationOptions, ApplicationOptions> {
public:
    AppOptionImpl();

    // ZShell::ApplicationOptions
    // "-noresolve" makes the resolver a NoDbResolver; "-O" (emptied first) or "-o"
    // (emptied with "-t") opens the output database read-write.
    ZUtils::Result apply(ZShell::Application* application) override;
    // Flushes and lets go of the output database.
    ZUtils::Result finish() override;
    ZUtils::Result getOptions(ZShell::Options** out) override { return ZUtils::handOut(mOptions, out); }

    // ZStore::ApplicationOptions
    ZUtils::Result getOutputDatabase(Database** out) override;
    ZUtils::Result getResolver(DatabaseResolver** out) override;

private:
    // Opens the named database read-write, emptied first when `truncate`; records
    // the option error when it cannot be opened.
    ZUtils::Result openOutput(ZShell::Application* application, const char* name, bool truncate);

    ZShell::COptions mOptions;
    ZUtils::Ptr<Database> mOutput;
    ZUtils::Ptr<DatabaseResolver> mResolver;
    ZShell::CBoolOption mNoResolve;
    ZShell::CStringOption mOutputName;
    ZShell::CBoolOption mTruncate;
    ZShell::CStringOption mOutName;
};

} // namespace ZStore
