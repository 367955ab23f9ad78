/*
 * Stores, edits and measures the ordered list of mesh datas that a mesh node draws. Reading sizes
 * the list first and then fills its slots, so a slot may stay null until a later delivery or until
 * dropEmptyMeshDatas removes it; the box union skips null slots for that reason. Adding and
 * removing compare pointers, not contents.
 */
#include "MeshDataList.h"

#include <algorithm>

#include "StoredReference.h"
#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zutils/CollectObjects.h"

namespace ZScene {

ZUtils::Result codeMeshDataList(ZIO::Codec* codec, const char* group, MeshDataList& list)
{
    size_t size = list.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // A mesh data stored on its own may be delivered later, by its own loader on the
        // background work queue, into its slot: the slots are the list's own.
        list.assign(size, nullptr);
        // An element that ends the list leaves the remaining slots null, and the group is still
        // closed below.
        for (auto& data : list)
            if (ZIO::storedListEnds(codeStoredReference(codec, "element", data)))
                break;
    } else {
        for (auto& data : list)
            if (ZUtils::failed(result = codeStoredReference(codec, "element", data)))
                return result;
    }
    return codec->endGroup(group);
}

bool addListedMeshData(MeshDataList& list, MeshData* data)
{
    for (auto& held : list)
        if (held.get() == data)
            return false;
    list.emplace_back(data);
    return true;
}

bool removeListedMeshData(MeshDataList& list, MeshData* data)
{
    auto found = std::find_if(list.begin(), list.end(), [&](auto& held) { return held.get() == data; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

void dropEmptyMeshDatas(MeshDataList& list)
{
    std::erase_if(list, [](const ZUtils::Ptr<MeshData>& data) { return !data; });
}

ZUtils::Result collectMeshDatas(const MeshDataList& list, ZUtils::UnknownCollector** out)
{
    auto objectOf = [](const ZUtils::Ptr<MeshData>& data) -> ZUtils::Unknown* { return data.get(); };
    if (ZUtils::failed(ZUtils::collectObjects(list, objectOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZMath::Box3f meshDatasBox(const MeshDataList& list)
{
    ZMath::Box3f united;
    // The union starts invalid so that it covers only boxes added below.
    united.invalidate();
    for (const auto& data : list) {
        ZMath::Box3f box;
        if (data && ZUtils::succeeded(data->getBoundingBox(box)))
            united.add(box);
    }
    return united;
}

} // namespace ZScene
