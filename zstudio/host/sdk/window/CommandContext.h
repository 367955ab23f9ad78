// Which of the plug-ins' commands the Commands menu enables: a command that a class or
// interface description offers in its context menus ("Edit IndexedMeshData..." for a
// mesh's data) acts on an entry of that kind, so it is enabled only while such an entry
// is selected; every command also by its own state. While the menu shows, each of its
// commands is followed: its enabled message (kCommandEnabledMessage) enables or disables
// its entry at once.
#pragma once

#include <string>
#include <vector>

#include <QPointer>

#include "zsdescriptions/HostServices.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

class QAction;

namespace ZStudioHost {

class EntryImpl;

// The commands the descriptions offer: for the entry, the commands of its class's and
// interfaces' descriptions; for null, those of every registered class description and
// of every entry of the open database. A command offered by class id is known by its
// class, one handed out as a ready-made object by its key (Command::getName).
struct DescribedCommands {
    std::vector<ZUtils::UUID> classes;
    std::vector<std::string> keys;
    // Whether the registered command of the class is among them.
    bool has(const ZUtils::UUID& classId, ZStudio::Command* command) const;
};
DescribedCommands describedCommands(EntryImpl* entry);

// Follows the commands of a menu's entries while it lives.
class CommandFollowers {
public:
    CommandFollowers();
    ~CommandFollowers();
    CommandFollowers(const CommandFollowers&) = delete;
    CommandFollowers& operator=(const CommandFollowers&) = delete;

    // The action follows the command's enabled messages, enabled when the command says
    // so and `inContext` holds.
    void follow(ZStudio::Command* command, QAction* action, bool inContext);
    // Follows none any more.
    void clear();

private:
    class Follower;
    std::vector<ZUtils::Ptr<Follower>> mFollowers;
};

} // namespace ZStudioHost
