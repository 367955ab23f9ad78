// A material: its two textures, two scale factors and the average colour of its
// colour texture; stored as "stretchScale", "heightScale", "colorMap",
// "normalAndHeightMap" and "averageColor".
#pragma once

#include "planet/Materials.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class MaterialImpl : public ZUtils::ImplementAggregatable<Material, ZIO::Persistent> {
public:
    explicit MaterialImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result setStretchScale(float scale) override { return ZUtils::setMember(mStretchScale, scale); }
    float getStretchScale() override { return mStretchScale; }
    ZUtils::Result setHeightScale(float scale) override { return ZUtils::setMember(mHeightScale, scale); }
    float getHeightScale() override { return mHeightScale; }
    ZUtils::Result setColorMap(ZRender::MipMapTexture* map) override;
    ZUtils::Result getColorMap(ZRender::MipMapTexture** map) override { return ZUtils::handOut(mColorMap, map); }
    ZUtils::Result getAverageColor(ZMath::Vec4f* color) override;
    ZUtils::Result setNormalAndHeightMap(ZRender::MipMapTexture* map) override
    {
        return ZUtils::setMember(mNormalAndHeightMap, map);
    }
    ZUtils::Result getNormalAndHeightMap(ZRender::MipMapTexture** map) override
    {
        return ZUtils::handOut(mNormalAndHeightMap, map);
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kMaterialClass, 1);
    }
    // Every stored version is read with the one layout; the stored average colour is
    // taken as it stands.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // The mean of the texels of the colour map's first level.
    ZUtils::Result computeAverageColor();

    float mStretchScale = 1.0f;
    // A material made by its factory starts without height scaling; stored materials
    // carry their own value.
    float mHeightScale = 0.0f;
    ZUtils::Ptr<ZRender::MipMapTexture> mColorMap;
    ZUtils::Ptr<ZRender::MipMapTexture> mNormalAndHeightMap;
    ZMath::Vec4f mAverageColor{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace HV
