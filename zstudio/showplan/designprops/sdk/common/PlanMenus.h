// Building the plan pages' context-menu entries: the entry and plan object a menu is
// asked for, a separator, an entry that runs one of
// the library's commands by class id on a context, the host's zoom commands for an
// entry, and groups of entries ("Rename Connector", ...) that the host's menu shows as
// a titled run of entries after a separator, each entry named "<group>: <item>".
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "element/ElementActions.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

// The entry a page's context menu is asked for and the entry's plan object as I.
template <class I>
struct MenuTarget {
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<I> object;
};

// Both null without a menu, for an object that is no entry or an entry of no I.
template <class I>
MenuTarget<I> menuTargetOf(ZUtils::Unknown* object, ZStudio::ContextMenu* menu)
{
    MenuTarget<I> target;
    if (menu && ZUtils::succeeded(target.entry.query(object)))
        target.object = ZStudio::entryObject<I>(target.entry.get());
    if (!target.object)
        target.entry = nullptr;
    return target;
}

void addSeparator(ZStudio::ContextMenu* menu);

// An entry for the command with the context, acting on the object of field `code`
// (the entry when there is one, else the object); enabled unless `enabled` is false.
void addCommandEntry(ZStudio::ContextMenu* menu, const ZUtils::UUID& commandClass, ZMessage::Message* context,
                     const char* text, bool enabled, uint32_t code = 0);

// "Zoom Active View" and "Zoom All Views" on the entry, when the host has those commands.
void addZoomEntries(ZStudio::ContextMenu* menu, ZStudio::Entry* entry);

class MenuGroup {
public:
    explicit MenuGroup(std::string title) : mTitle(std::move(title)) {}
    void add(const ZUtils::UUID& commandClass, ZUtils::Ptr<ZMessage::Message> context, const std::string& text);
    // Nothing for a group that received no entry.
    void addTo(ZStudio::ContextMenu* menu) const;

private:
    struct Item {
        ZUtils::UUID command;
        ZUtils::Ptr<ZMessage::Message> context;
        std::string text;
    };
    std::string mTitle;
    std::vector<Item> mItems;
};

} // namespace ZShowPlan
