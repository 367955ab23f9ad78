// The console's "packmesh" command: packs the named meshes in place with the mesh
// packer, their copies going into the output database.
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zscenetools/MeshPacker.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZScene {

class PackMeshCommand final : public ZStore::EditCommandBase {
public:
    PackMeshCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

private:
    CMeshPacker mPacker;
    ZUtils::Ptr<ZShell::IntegerOption> mMargin;
    ZUtils::Ptr<ZShell::Vec2uiOption> mMaxSize;
};

} // namespace ZScene
