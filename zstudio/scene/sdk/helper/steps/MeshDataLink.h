// Adding mesh data to a mesh, or removing it, as an undoable action: its redo adds
// (removes), its undo does the opposite; both entries are held, and a mesh or mesh
// data that has gone changes nothing. The mesh's page uses it.
#pragma once

#include <string>

#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class MeshDataLinkAction final : public ActionBase<> {
public:
    MeshDataLinkAction(bool add, Entry* mesh, Entry* data);

    ZUtils::Result redo() override { return run(true); }
    ZUtils::Result undo() override { return run(false); }

private:
    ZUtils::Result run(bool forward);

    bool mAdd;
    ZUtils::Ptr<Entry> mMesh;
    ZUtils::Ptr<Entry> mData;
};

} // namespace ZStudio
