// Building the plan pages' context-menu entries: a separator, an entry that runs one of
// the library's commands by class id on a context, the host's zoom commands for an
// entry, and groups of entries ("Rename Connector", ...) that the host's menu shows as
// a titled run of entries after a separator, each entry named "<group>: <item>".
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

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
