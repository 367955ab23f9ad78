#include "InstalledClasses.h"

#include "zutils/InstalledClasses.h"

namespace ZStore {

std::vector<InstalledCommand> newInstalledCommands()
{
    std::vector<InstalledCommand> commands;
    ZUtils::CFactoryManager manager;
    ZUtils::forEachInstalledFactory(manager.get(), EditCommand::kIID, [&](ZUtils::ClassFactoryExt* factory) {
        ZUtils::ErrorSuppression quietMissingFile(ZUtils::kFileNotFound);
        ZUtils::ErrorSuppression quietMissingClass(ZUtils::kClassNotAvailable);
        InstalledCommand entry{ZUtils::Ptr<ZUtils::ClassFactoryExt>(factory), nullptr};
        if (ZUtils::succeeded(
                manager->createInstanceFromFactory(factory, nullptr, EditCommand::kIID, entry.command.putVoid())) &&
            entry.command)
            commands.push_back(std::move(entry));
    });
    return commands;
}

} // namespace ZStore
