#include "InstalledClasses.h"

#include "zutils/FactoryManager.h"

namespace ZStore {

namespace {

// Calls `visit` with each installed factory of a class that offers the interface.
template <class Visit>
void forEachFactory(ZUtils::FactoryManager* manager, const ZUtils::UUID& interfaceId, Visit&& visit)
{
    ZUtils::Ptr<ZUtils::EnumUnknown> factories;
    if (!manager || ZUtils::failed(manager->enumClasses(interfaceId, factories.put())) || !factories)
        return;
    ZUtils::Unknown* item = nullptr;
    while (factories->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        factory.query(item);
        item->release();
        if (factory)
            visit(factory);
    }
}

} // namespace

std::vector<InstalledCommand> newInstalledCommands()
{
    std::vector<InstalledCommand> commands;
    ZUtils::CFactoryManager manager;
    forEachFactory(manager.get(), EditCommand::kIID, [&](ZUtils::Ptr<ZUtils::ClassFactoryExt>& factory) {
        ZUtils::ErrorSuppression quietMissingFile(ZUtils::kFileNotFound);
        ZUtils::ErrorSuppression quietMissingClass(ZUtils::kClassNotAvailable);
        InstalledCommand entry{factory, nullptr};
        if (ZUtils::succeeded(manager->createInstanceFromFactory(factory.get(), nullptr, EditCommand::kIID,
                                                                 entry.command.putVoid())) &&
            entry.command)
            commands.push_back(std::move(entry));
    });
    return commands;
}

} // namespace ZStore
