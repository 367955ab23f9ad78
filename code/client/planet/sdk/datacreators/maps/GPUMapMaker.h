// What the draw-device makers of one map of a chunk from another map of the same chunk
// share: the draw-device fields, whose source 0 is the source asset, and the
// destination's name, category and pixel format. Each setter marks the maker modified.
//
//     class WaterMaker final : public HV::GPUMapMaker<Face, WaterTask, WaterMaker> { ... };
#pragma once

#include <stdint.h>

#include "StoredLinks.h"
#include "planetcreatorbase/GPUTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"

namespace HV {

template <class Face, class Task, class Maker>
class GPUMapMaker : public SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker> {
public:
    explicit GPUMapMaker(ZUtils::Unknown* outer) : SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker>(outer)
    {}

    ZUtils::Result setSource(uint32_t name, uint32_t category) override
    {
        mGPU.sources[0] = {name, category};
        modified();
        return ZUtils::kSuccess;
    }

    const GPUMakerBase& getGPU() const { return mGPU; }

    // Persistent: the stored form of a draw-device maker, the draw-device fields with
    // the destination's name and category; the version is not checked. Makers that
    // store more code these first.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override
    {
        return mGPU.code(codec, this->mName, this->mCategory);
    }

protected:
    void modified() { markModified(static_cast<Face*>(this)); }
    void assignDestination(uint32_t name, uint32_t category, ZImageTools::PixelFormat* format)
    {
        this->mName = name;
        this->mCategory = category;
        mGPU.format = format;
        modified();
    }

    GPUMakerBase mGPU;
};

} // namespace HV
