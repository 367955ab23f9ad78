// An ordered list of mesh datas, as the nodes that draw them hand it out and store it.
#pragma once

#include <vector>

#include "zmath/Box.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

using MeshDataList = std::vector<ZUtils::Ptr<MeshData>>;

// The group `group`: "size", then one object reference "element" per mesh data.
// Reading replaces the list, one slot per element; the elements delivered later by their
// own loaders land in their slots. dropEmptyMeshDatas, once loading is over, drops the
// slots of elements that failed to read.
ZUtils::Result codeMeshDataList(ZIO::Codec* codec, const char* group, MeshDataList& list);
void dropEmptyMeshDatas(MeshDataList& list);

// Appends `data` to the list; false (the list unchanged) when it is listed already.
bool addListedMeshData(MeshDataList& list, MeshData* data);
// Takes `data` out of the list; false when it is not listed.
bool removeListedMeshData(MeshDataList& list, MeshData* data);

// A new collector holding the list's mesh datas in order.
ZUtils::Result collectMeshDatas(const MeshDataList& list, ZUtils::UnknownCollector** out);

// The box around the boxes of the listed mesh datas; invalid when none has a box.
ZMath::Box3f meshDatasBox(const MeshDataList& list);

} // namespace ZScene
