// Console commands about the console's surroundings: "addpath" (search path folders),
// "addregistry" (class registries recorded in the output database) and "classes" (the
// class ids the connected databases use).
#pragma once

#include "zeditcommand/EditCommandBase.h"

namespace ZStore {

class AddPathCommand final : public EditCommandBase {
public:
    AddPathCommand();
    ZUtils::Result run(EditContext* context) override;
};

class AddRegistryCommand final : public EditCommandBase {
public:
    AddRegistryCommand();
    // Stops at the first registry that is not the installation's or that the
    // database refuses; rebuilds the command list when all were added.
    ZUtils::Result run(EditContext* context) override;
};

class ClassesCommand final : public EditCommandBase {
public:
    ClassesCommand();
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
