// The host's popup menu that editors make by class id: a Qt menu whose items run
// their commands through the command executor, with the item's context or, when the
// item carries none, the menu's (a submenu's items: the nearest menu's above that has
// one). Its settings and the object it is about are kept. Submenus are popup menus of
// their own, held by the menu they are in. The entry menu service shows an entry's
// commands in one.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <vector>

#include <QMenu>

#include "zmessage/Message.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudioHost {

class PopupMenuImpl final : public ZUtils::Implement<ZStudio::PopupMenu, ZStudio::SubMenuHost> {
public:
    PopupMenuImpl();
    ~PopupMenuImpl() override;

    // A null item is a separator.
    ZUtils::Result addItem(ZStudio::CommandItem* item, int32_t a, int32_t b) override;
    ZUtils::Result setOption(uint32_t index, bool on) override;
    ZUtils::Result setContext(ZMessage::Message* context) override { return ZUtils::setMember(mContext, context); }
    ZUtils::Result setObject(ZUtils::Unknown* object) override { return ZUtils::setMember(mObject, object); }
    // The submenu is a PopupMenuImpl.
    ZUtils::Result addSubMenu(const char* text, ZUtils::Unknown* icon, ZStudio::ContextMenu** out) override;

    QMenu* menu() const { return mMenu.get(); }
    bool option(uint32_t index) const;
    ZUtils::Unknown* object() const { return mObject.get(); }

private:
    ZMessage::Message* context() const;

    std::unique_ptr<QMenu> mMenu;
    std::map<uint32_t, bool> mOptions;
    ZUtils::Ptr<ZMessage::Message> mContext;
    ZUtils::Ptr<ZUtils::Unknown> mObject;
    // The menu this one is a submenu of (it holds this one).
    PopupMenuImpl* mParent = nullptr;
    // Gone before the menu, so that their Qt menus leave it first.
    std::vector<ZUtils::Ptr<PopupMenuImpl>> mSubMenus;
};

// Adds to the menu the commands of the class description (given the object they are
// for; null for the class's own), then those of each interface description it has.
void addDescribedCommands(ZStudio::ClassDesc* description, ZUtils::Unknown* object, ZStudio::ContextMenu* menu);

// Shows an entry's commands in a popup menu (kEntryMenuServiceClass).
class EntryMenuServiceImpl final : public ZUtils::Implement<ZStudio::EntryMenuService> {
public:
    ZUtils::Result showEntryMenu(ZStudio::Entry* entry, int32_t x, int32_t y) override;
    ZUtils::Result addEntryCommands(ZStudio::Entry* entry, void* menu, const char* name) override;
};

} // namespace ZStudioHost
