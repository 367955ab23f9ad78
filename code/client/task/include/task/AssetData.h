// Reading an asset's data through one of its interfaces, with the reason logged when
// it cannot be had:
//
//     ZUtils::Ptr<HV::Texture> map;
//     HV::getSourceAssetData(runtime, HV::kChunkMapsCategory, HV::kHeightMapKey, map.put());
#pragma once

#include <stdint.h>

#include "task/Asset.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace HV {

// The handle's data as I, with a reference: 0; kFailure while the data is being made,
// without data or without the interface; the making's own failure otherwise.
template <class I>
ZUtils::Result getAssetData(AssetHandle* handle, I** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZUtils::Unknown> data;
    const ZUtils::Result result = handle->getData(data.put());
    if (result == kTaskNotReady) {
        Z_LOG_ERROR("planet", "Handle not ready");
        return ZUtils::kFailure;
    }
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("planet", "Handle failed");
        return result;
    }
    if (!data) {
        Z_LOG_ERROR("planet", "Handle had no data");
        return ZUtils::kFailure;
    }
    if (ZUtils::failed(data->queryInterface(I::kIID, reinterpret_cast<void**>(out))) || !*out) {
        *out = nullptr;
        Z_LOG_ERROR("planet", "Data does not support desired interface");
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

// The data of the source's asset (category, name) as I: getAssetData's result, or the
// source's failure to give the asset (nothing written then).
template <class I>
ZUtils::Result getSourceAssetData(AssetSource* source, uint32_t category, uint32_t name, I** out)
{
    *out = nullptr;
    ZUtils::Ptr<AssetHandle> handle;
    const ZUtils::Result result = source->getAsset(category, name, handle.put());
    if (ZUtils::failed(result) || !handle)
        return result;
    return getAssetData(handle.get(), out);
}

} // namespace HV
