#include "MenuFixture.h"

#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "PlanFixture.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostServices.h"

namespace PlanTest {

std::vector<std::string> menuOf(const ZUtils::UUID& interfaceId, const char* entry)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<ZStudio::InterfaceDesc> description;
    ZStudioHost::hostEntries()->findInterfaceDesc(interfaceId, found.put());
    std::vector<std::string> texts;
    if (!found || ZUtils::failed(description.query(found.get())))
        return {"no description"};
    ZUtils::Ptr<ZStudioHost::ContextMenuImpl> menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
    description->addContextCommands(entryNamed(entry), menu.get());
    for (const auto& item : menu->items)
        texts.push_back(item ? item->text : "-");
    return texts;
}

ZUtils::Result runMenuEntry(const ZUtils::UUID& interfaceId, const char* entry, const std::string& text)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<ZStudio::InterfaceDesc> description;
    ZStudioHost::hostEntries()->findInterfaceDesc(interfaceId, found.put());
    if (!found || ZUtils::failed(description.query(found.get())))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStudioHost::ContextMenuImpl> menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
    description->addContextCommands(entryNamed(entry), menu.get());
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    for (const auto& item : menu->items)
        if (item && item->text == text)
            return executor->executeByClassId(item->command, item->context.get());
    return ZUtils::kFailure;
}

} // namespace PlanTest
