// The console's "meshtest" and "meshopt" commands: the first reports how a mesh
// data's triangle order suits the 32-entry vertex cache, the second reorders named
// mesh data (or every mesh data of the output database) with the mesh creator.
#pragma once

#include <stdint.h>

#include "zeditcommand/EditCommandBase.h"
#include "zutils/UUID.h"

namespace ZScene {

inline constexpr ZUtils::UUID kMeshTestCommandClass = ZUtils::UUID::literal("{A69F91F6-31CD-11DB-8F00-000FEAE922AD}");
inline constexpr ZUtils::UUID kMeshOptimizeCommandClass =
    ZUtils::UUID::literal("{A69F91F7-31CD-11DB-8F00-000FEAE922AD}");

class MeshTestCommand final : public ZStore::EditCommandBase {
public:
    MeshTestCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;
};

class MeshOptimizeCommand final : public ZStore::EditCommandBase {
public:
    MeshOptimizeCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;
};

} // namespace ZScene
