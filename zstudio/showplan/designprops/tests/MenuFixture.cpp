/*
 * Lets tests read and run the context menu of an entry without any user interface. menuOf and
 * runMenuEntry both look up the interface's description, let it fill a ContextMenuImpl for the
 * named entry, and then either collect the texts or execute the matching item. planCommandTexts
 * gives the command texts to compare such a menu with.
 */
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
    // The failure comes back as a one-item list, so a comparison with the expected menu fails and
    // shows the reason.
    if (!found || ZUtils::failed(description.query(found.get())))
        return {"no description"};
    ZUtils::Ptr<ZStudioHost::ContextMenuImpl> menu = ZUtils::make<ZStudioHost::ContextMenuImpl>();
    description->addContextCommands(entryNamed(entry), menu.get());
    for (const auto& item : menu->items)
        texts.push_back(item ? item->text : "-");
    return texts;
}

const std::set<std::string>& planCommandTexts()
{
    // Built once, on the first call, and shared afterwards. Being a set, it is sorted and holds no
    // duplicates, so it tells which commands belong to a plan but not their order in a menu.
    static const std::set<std::string> texts{"Remove Element",
                                             "Group",
                                             "Split",
                                             "Merge",
                                             "Remove a connection",
                                             "Change where a connection is connected.",
                                             "Create Time Connection",
                                             "Change Time Connection Duration",
                                             "Change Connector time",
                                             "Create Connector",
                                             "Remove Connector",
                                             "Rename Connector",
                                             "Remove from Group",
                                             "Reparent an Element",
                                             "Ungroup all items in a group",
                                             "Add Group Elements",
                                             "Create a time element"};
    return texts;
}

// Builds the menu afresh and runs the first item whose text equals the given one, with the context
// that the description attached to it. kFailure can mean no description, no such item or a command
// that failed itself, so a test that needs to know should check menuOf first.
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
