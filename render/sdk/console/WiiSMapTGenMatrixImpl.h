// The console shadow-map matrix provider (class
// "ZRender::CWiiShadowmapTexGenMatrixProvider"): four TextureMatrix attributes made at
// the first update, refreshed for the current spot light on a console draw device. The
// four stored texGen matrices (the third one the last ramp matrix) are stored as
// version 1.
#pragma once

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"
#include "zrender/WiiShadowmapTexGen.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace ZDraw {
class Renderer;
}

namespace ZRender {

class SpotLight;

class WiiSMapTGenMatrixImpl final
    : public ZUtils::ImplementAggregatable<WiiShadowmapTexGenMatrixProvider, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit WiiSMapTGenMatrixImpl(ZUtils::Unknown* outer);

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result update(RenderContext* context) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CWiiShadowmapTexGenMatrixProvider::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    static constexpr int kMatrixCount = 4;
    static constexpr int kRampSlot = 2;
    static constexpr int kShadowSlot = 3;

    ZUtils::Result makeAttributes();
    // Fills the ramp and shadow attributes for the light on the device.
    ZUtils::Result computeMatrices(SpotLight* light, ZDraw::Renderer* device);

    ZMath::Matrix4f mTexGen[kMatrixCount];
    ZUtils::Ptr<ZShell::Attribute> mAttributes[kMatrixCount];
};

} // namespace ZRender
