/*
 * Fills a scene object's context menu and implements the command that sets or clears the host's
 * origin. addNodeContextCommands() adds the zoom submenu, the origin item and the connection
 * entries in that order, each group depending on what the host offers. The origin command keeps no
 * entry of its own: it reads it from the message it is run with, so the menu and the registered
 * class can share it.
 */
#include "NodeCommands.h"

#include <string_view>
#include <utility>

#include "ConnectMenu.h"
#include "InputControl.h"

#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio::StdObjNodeHelpers {

SetOriginCmdImpl::SetOriginCmdImpl()
{
    setText("Set As Origin");
    setName("zstudio:scene:tool.setOrigin");
}

// With no entry, no origin service or no origin set, the command ends up unchecked.
void SetOriginCmdImpl::takeStateOf(Entry* entry)
{
    ZUtils::Ptr<OriginService> origin = createHostService<OriginService>(kOriginServiceClass);
    ZUtils::Ptr<Entry> current;
    if (origin)
        origin->getOrigin(current.put());
    setChecked(entry && current.get() == entry);
}

ZUtils::Result SetOriginCmdImpl::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<Entry> entry = context ? messageObject<Entry>(context, kEntryField) : ZUtils::Ptr<Entry>();
    ZUtils::Ptr<OriginService> origin = createHostService<OriginService>(kOriginServiceClass);
    if (!entry || !origin)
        return ZUtils::kFailure;
    // The choice rests on the origin at the time of running, not on the check mark, which may be
    // out of date. Running the command twice on the same entry sets the origin and then clears it.
    ZUtils::Ptr<Entry> current;
    origin->getOrigin(current.put());
    return origin->setOrigin(current.get() == entry.get() ? nullptr : entry.get());
}

ZUtils::Result addNodeContextCommands(Entry* entry, ContextMenu* menu)
{
    // The inputs list's row menu holds the source's own commands, not the node's.
    if (!entry || !menu || std::string_view(menu->getMenuName()) == InputControlHandlerImpl::kMenuName)
        return ZUtils::kSuccess;
    // "Zoom": the host's commands that bring the entry into view (in a host whose menus
    // hold submenus).
    ZUtils::Ptr<SubMenuHost> submenus;
    if (ZUtils::succeeded(submenus.query(menu)))
        menu->addItem(nullptr, 0, 0);
    // Without submenu support `submenus` is null and the whole zoom block is skipped.
    if (ZUtils::Ptr<ContextMenu> zoom = submenus ? addSubMenu(menu, "Zoom", nullptr) : nullptr) {
        ZUtils::Ptr<ObjectList> entries;
        // The zoom commands read a list of entries from their own field, so they get a message
        // separate from the single-entry context made below.
        ZUtils::Ptr<ZMessage::Message> viewed = makeCommandContext();
        if (ZUtils::succeeded(entries.create(kObjectListClass)) && entries && viewed) {
            entries->add(entry, 1);
            viewed->addObjectField(kZoomEntriesField, entries.get());
        }
        for (const auto& [command, text] :
             {std::pair{kZoomActiveViewCommand, "Zoom Active View"}, std::pair{kZoomAllViewsCommand, "Zoom All Views"}})
            if (ZUtils::Ptr<CommandItem> item = createCommandMenuItem(command, viewed.get(), text, nullptr, nullptr))
                zoom->addItem(item.get(), 0, 0);
    }
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    if (context)
        context->addObjectField(kEntryField, entry);
    ZUtils::Ptr<SetOriginCmdImpl> setOrigin = ZUtils::make<SetOriginCmdImpl>();
    // Done before the menu item is made from the command, so the item starts from the current
    // check state.
    setOrigin->takeStateOf(entry);
    ZUtils::Ptr<CommandItem> item = createCommandMenuItem(setOrigin.get(), context.get(), "Set As Origin", nullptr);
    // A host whose items run command classes only makes the command when it is chosen.
    if (!item)
        item = createCommandMenuItem(kSetOriginCommandClass, context.get(), "Set As Origin", nullptr, nullptr);
    if (item) {
        menu->addItem(nullptr, 0, 0);
        menu->addItem(item.get(), 0, 0);
    }
    // "Connect" or "Disconnect": the entry's inputs and the selected entries'.
    ConnectMenuBuilder connections(entry);
    // The selection adds to the clicked entry and does not replace it; without a selection service
    // the menu is built for that entry alone.
    if (ZUtils::Ptr<SelectionService> selection = createHostService<SelectionService>(kSelectionServiceClass)) {
        for (uint32_t i = 0; i < selection->getCount(); ++i) {
            ZUtils::Ptr<Entry> selected;
            if (ZUtils::succeeded(selection->getEntry(i, selected.put())) && selected)
                connections.take(selected.get());
        }
    }
    // Comes after all take() calls, since the builder has to know every entry before it fills the
    // menu.
    connections.fill(menu);
    return ZUtils::kSuccess;
}

namespace {

// Registers the command at load time under the class id that the fallback above passes when the
// host can't take a command object.
const PluginNewEachTime<SetOriginCmdImpl> sSetOrigin(kSetOriginCommandClass,
                                                     "ZStudio::StdObjNodeHelpers::SetOriginCmdImpl", "Set As Origin",
                                                     "zsscene");

} // namespace

} // namespace ZStudio::StdObjNodeHelpers
