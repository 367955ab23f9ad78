// What the factory manager has installed for the console: a new instance of every
// console command class, and the classes that offer an interface.
#pragma once

#include <vector>

#include "zeditcommand/EditCommand.h"
#include "zutils/ClassFactory.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStore {

struct InstalledCommand {
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    ZUtils::Ptr<EditCommand> command;
};

// One new instance of every installed EditCommand class, in the factory manager's order,
// with the factory that made it. A class whose library cannot be loaded is left out,
// quietly.
std::vector<InstalledCommand> newInstalledCommands();

// The class ids of the installed classes that offer the interface, in the factory
// manager's order.
std::vector<ZUtils::UUID> installedClassIds(const ZUtils::UUID& interfaceId);

} // namespace ZStore
