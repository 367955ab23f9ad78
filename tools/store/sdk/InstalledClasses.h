// What the factory manager has installed for the console: a new instance of every
// console command class.
#pragma once

#include <vector>

#include "zeditcommand/EditCommand.h"
#include "zutils/ClassFactory.h"
#include "zutils/Ptr.h"

namespace ZStore {

struct InstalledCommand {
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    ZUtils::Ptr<EditCommand> command;
};

// One new instance of every installed EditCommand class, in the factory manager's order,
// with the factory that made it. A class whose library cannot be loaded is left out,
// quietly.
std::vector<InstalledCommand> newInstalledCommands();

} // namespace ZStore
