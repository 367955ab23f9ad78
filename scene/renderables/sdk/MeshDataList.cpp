/*
 * Stores a mesh data list as a counted group of object references and also hands it out as a
 * collector; on reading, the stored count drives the loop.
 */
#include "MeshDataList.h"

#include "StoredReference.h"
#include "zio/Persistent.h"
#include "zscene/StoredCount.h"

namespace ZScene {

ZUtils::Result codeMeshDataList(ZIO::Codec* codec, const char* group, MeshDataList& list)
{
    // Writing stores this count; reading replaces it with the stored one.
    size_t size = list.size();
    ZUtils::Result result = beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        list.clear();
        for (size_t i = 0; i < size; ++i) {
            ZUtils::Ptr<MeshData> data;
            // An element that fails to read or comes back empty is left out and the loop goes on,
            // so a stored count of 5 can give a list of 4.
            if (ZUtils::succeeded(codeStoredReference(codec, "element", data)) && data)
                list.push_back(std::move(data));
        }
    } else {
        for (auto& data : list)
            if (ZUtils::failed(result = codeStoredReference(codec, "element", data)))
                return result;
    }
    return codec->endGroup(group);
}

ZUtils::Result collectMeshDatas(const MeshDataList& list, ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    for (auto& data : list) {
        ZUtils::Unknown* item = data.get();
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScene
