/*
 * Builds context menus from the commands that class and interface descriptions offer for an
 * object. There are two routes: showEntryMenu fills a PopupMenuImpl, which makes Qt actions as
 * items arrive, and runs it on screen, while addEntryCommands collects the items in a
 * ContextMenuImpl and has fillQtMenu add them to a menu the caller owns. Both gather their
 * commands through addDescribedCommands.
 */
#include "PopupMenuImpl.h"

#include <algorithm>

#include <QAction>
#include <QPoint>

#include "DeleteObjectCommand.h"
#include "DockAreaImpl.h"
#include "EntryManagerImpl.h"
#include "HostServicesImpl.h"
#include "MenuFilling.h"
#include "zsdescriptions/HostServices.h"

namespace ZStudioHost {

PopupMenuImpl::PopupMenuImpl() : mMenu(std::make_unique<QMenu>()) {}

PopupMenuImpl::~PopupMenuImpl()
{
    // QMenu::addMenu takes no ownership of a submenu, so the submenus are released here, while the
    // parent's QMenu still exists.
    mSubMenus.clear();
}

ZUtils::Result PopupMenuImpl::addItem(ZStudio::CommandItem* item, int32_t, int32_t)
{
    auto* command = dynamic_cast<CommandItemImpl*>(item);
    // The cast gives null both for a null item and for one of a foreign class, so this test has to
    // come first: null means a separator, a foreign item is refused below.
    if (!item) {
        mMenu->addSeparator();
        return ZUtils::kSuccess;
    }
    if (!command)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<CommandItemImpl> held(command);
    // The item's command, else the one of its class, shows its key.
    ZUtils::Ptr<ZStudio::Command> run = command->object;
    if (!run && ZUtils::failed(run.create(command->command)))
        run.reset();
    // context() is evaluated when the action is triggered, so a context set after the item was
    // added still reaches the command.
    QAction* action =
        mMenu->addAction(iconOf(command->icon.get()), withKeyOf(QString::fromStdString(command->text), run.get()),
                         mMenu.get(), [this, held] { held->run(context()); });
    showToggleState(action, *command);
    return ZUtils::kSuccess;
}

ZUtils::Result PopupMenuImpl::addSubMenu(const char* text, ZUtils::Unknown* icon, ZStudio::ContextMenu** out)
{
    ZUtils::Ptr<PopupMenuImpl> submenu = ZUtils::make<PopupMenuImpl>();
    // The link upwards lets commands in the submenu find the context of the menu around it.
    submenu->mParent = this;
    submenu->mMenu->setTitle(QString::fromUtf8(text ? text : ""));
    submenu->mMenu->setIcon(iconOf(icon));
    mMenu->addMenu(submenu->mMenu.get());
    // This reference keeps the submenu alive with its parent; the caller gets another one of its
    // own.
    mSubMenus.push_back(submenu);
    *out = ZUtils::Ptr<ZStudio::ContextMenu>(static_cast<ZStudio::PopupMenu*>(submenu.get())).detach();
    return ZUtils::kSuccess;
}

// The nearest context wins: a submenu two levels down without one uses its parent's, then the top
// menu's. Commands get null when none of them has one.
ZMessage::Message* PopupMenuImpl::context() const
{
    for (const PopupMenuImpl* menu = this; menu; menu = menu->mParent) {
        if (menu->mContext)
            return menu->mContext.get();
    }
    return nullptr;
}

ZUtils::Result PopupMenuImpl::setOption(uint32_t index, bool on)
{
    mOptions[index] = on;
    return ZUtils::kSuccess;
}

bool PopupMenuImpl::option(uint32_t index) const
{
    // An option that was never set reads as off, and asking does not add it to the map.
    const auto found = mOptions.find(index);
    return found != mOptions.end() && found->second;
}

void addDescribedCommands(ZStudio::ClassDesc* description, ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    // Without an object the descriptions ask the interface-command service themselves;
    // an object's menu gets the commands kept for its class and interfaces after each
    // description's own.
    ZUtils::Ptr<ZStudio::Entry> entry;
    // An object that is not an entry leaves this null; its described commands are still added.
    if (object)
        entry.query(object);
    description->addContextCommands(object, menu);
    if (object)
        addKeptCommands(menu, description, entry.get());
    // Brought up to date before the count is read. For a class with interfaces A and B the menu
    // then gets the class's commands, A's and B's, in that order.
    description->updateInterfaceDescs();
    for (uint32_t index = 0; index < description->getInterfaceDescCount(); ++index) {
        ZUtils::Ptr<ZStudio::InterfaceDesc> part;
        if (ZUtils::succeeded(description->getInterfaceDesc(index, part.put())) && part) {
            part->addContextCommands(object, menu);
            if (object)
                addKeptCommands(menu, part.get(), entry.get());
        }
    }
}

ZUtils::Result EntryMenuServiceImpl::showEntryMenu(ZStudio::Entry* entry, int32_t x, int32_t y)
{
    ZUtils::Ptr<ZStudio::ClassDesc> description;
    if (!entry)
        return ZUtils::kInvalidData;
    if (ZUtils::failed(entry->getClassDesc(description.put())) || !description)
        return ZUtils::kNotImplemented;
    ZUtils::Ptr<PopupMenuImpl> menu = ZUtils::make<PopupMenuImpl>();
    menu->setObject(entry);
    addDescribedCommands(description.get(), entry, static_cast<ZStudio::PopupMenu*>(menu.get()));
    addDeleteAction(menu->menu(), dynamic_cast<EntryImpl*>(entry));
    const QList<QAction*> actions = menu->menu()->actions();
    // A menu of nothing but separators is not shown. A submenu counts as content here, even if it
    // is empty.
    if (std::none_of(actions.begin(), actions.end(), [](QAction* action) { return !action->isSeparator(); }))
        return ZUtils::kNotImplemented;
    // Takes screen coordinates and blocks until the menu closes; the local reference keeps the
    // menu alive meanwhile. Closing it without a choice is a success too.
    menu->menu()->exec(QPoint(x, y));
    return ZUtils::kSuccess;
}

ZUtils::Result EntryMenuServiceImpl::addEntryCommands(ZStudio::Entry* entry, void* menu, const char* name)
{
    // The pointer arrives untyped and is not checked, so callers have to pass a QMenu.
    auto* shown = static_cast<QMenu*>(menu);
    if (!entry || !shown)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZStudio::ClassDesc> description;
    if (ZUtils::failed(entry->getClassDesc(description.put())) || !description)
        return ZUtils::kNotImplemented;
    ZUtils::Ptr<ContextMenuImpl> items = ZUtils::make<ContextMenuImpl>();
    items->name = name ? name : "";
    addDescribedCommands(description.get(), entry, items.get());
    // Separators are null in both lists, so a result of separators alone leaves the caller's menu
    // untouched.
    if (std::none_of(items->items.begin(), items->items.end(), [](const auto& item) { return bool(item); }) &&
        std::none_of(items->submenus.begin(), items->submenus.end(), [](const auto& submenu) { return bool(submenu); }))
        return ZUtils::kNotImplemented;
    // The collected list is released on return; the actions hold their own references to the
    // items. Failed commands report through showHostStatus.
    fillQtMenu(shown, items.get(), showHostStatus);
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
