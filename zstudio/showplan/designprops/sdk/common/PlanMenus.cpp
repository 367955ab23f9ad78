/*
 * Fills plan context menus with separators, single command entries, zoom entries and titled
 * groups. Command entries and groups go through addCommandEntry, which binds a command class to a
 * context message, while the zoom entries are built here on one shared context. MenuGroup collects
 * its items first and writes them to a menu only in addTo.
 */
#include "PlanMenus.h"

#include "EntrySet.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"

namespace ZShowPlan {

namespace {

constexpr ZUtils::UUID kZoomActiveViewCommand = ZUtils::UUID::literal("{5E1C4204-ADD1-11DA-8CCC-00FFC29517CE}");
constexpr ZUtils::UUID kZoomAllViewsCommand = ZUtils::UUID::literal("{5E1C4205-ADD1-11DA-8CCC-00FFC29517CE}");
// The entries a zoom command shows (an object set of the host).
constexpr uint32_t kEntrySetField = 0x60043;

// Tries to create the command and drops it again at once. The suppression covers the
// class-not-available error for this scope, since a host without the command is an expected case.
bool hostHasCommand(const ZUtils::UUID& commandClass)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
    ZUtils::Ptr<ZStudio::Command> command;
    return ZUtils::succeeded(command.create(commandClass)) && command;
}

} // namespace

void addSeparator(ZStudio::ContextMenu* menu)
{
    // A null item stands for the separator.
    menu->addItem(nullptr, 1, 0);
}

void addCommandEntry(ZStudio::ContextMenu* menu, const ZUtils::UUID& commandClass, ZMessage::Message* context,
                     const char* text, bool enabled, uint32_t code)
{
    ZUtils::Ptr<ZStudio::CommandItem> item = ZStudio::createClassCommandMenuItem(
        commandClass, static_cast<int32_t>(code), ZStudio::ContextCommand::kContextEntryOrObject, context, text,
        enabled ? 1 : 0, 0);
    // Without an item the menu stays as it was.
    if (item)
        menu->addItem(item.get(), 1, 0);
}

void addZoomEntries(ZStudio::ContextMenu* menu, ZStudio::Entry* entry)
{
    ZUtils::Ptr<ZStudio::ObjectSet> set = entrySetOf({entry});
    if (!set)
        return;
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(kEntrySetField, set.get());
    const std::pair<ZUtils::UUID, const char*> zooms[] = {{kZoomActiveViewCommand, "Zoom Active View"},
                                                          {kZoomAllViewsCommand, "Zoom All Views"}};
    for (const auto& [command, text] : zooms)
        if (hostHasCommand(command))
            if (ZUtils::Ptr<ZStudio::CommandItem> item =
                    ZStudio::createCommandMenuItem(command, context.get(), text, nullptr, nullptr))
                menu->addItem(item.get(), 1, 0);
}

void MenuGroup::add(const ZUtils::UUID& commandClass, ZUtils::Ptr<ZMessage::Message> context, const std::string& text)
{
    // The item keeps its own reference to the context until addTo hands it over.
    mItems.push_back({commandClass, std::move(context), text});
}

void MenuGroup::addTo(ZStudio::ContextMenu* menu) const
{
    if (mItems.empty())
        return;
    addSeparator(menu);
    // The title "Rename Connector" and the item "Start" give "Rename Connector: Start". The joined
    // text is a temporary that lives only until the call returns.
    for (const Item& item : mItems)
        addCommandEntry(menu, item.command, item.context.get(), (mTitle + ": " + item.text).c_str(), true);
}

} // namespace ZShowPlan
