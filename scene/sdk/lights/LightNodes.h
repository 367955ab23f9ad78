// The point light (class "ZScene::CLight") and the spot light ("ZScene::CSpotLight"):
// the light nodes of the scene (zscenehelp/LightNodeBase.h), each with its box, its
// clone and its stored form (version 1).
#pragma once

#include <stdint.h>

#include "zio/StoredVersion.h"
#include "zscene/Lights.h"
#include "zscenehelp/LightNodeBase.h"

namespace ZScene {

class LightImpl final : public LightNodeBase<ZRender::Light> {
public:
    using LightNodeBase::LightNodeBase;

    // The z axis of the world matrix as it stands.
    ZUtils::Result getDirection(float& x, float& y, float& z) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CLight::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

protected:
    void declareAttributes() override { declareSharedAttributes(); }
    uint32_t drawLightKind() const override { return ZDraw::kLightPoint; }
    void placeDrawLight() override;
    ZMath::Box3f localBox() const override;
    // The cube around the world position, whatever the rotation.
    ZMath::Box3f worldBox() const override;
    bool changesBox(uint32_t) const override { return true; }
};

class SpotLightImpl final : public SpotLightNodeBase<ZRender::SpotLight> {
public:
    using SpotLightNodeBase::SpotLightNodeBase;

    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSpotLight::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

protected:
    ZMath::Box3f localBox() const override;
};

} // namespace ZScene
