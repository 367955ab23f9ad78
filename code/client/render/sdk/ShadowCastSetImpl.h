// One planet's shadows ("HV::CShadowCastSet"): the nodes that cast and receive them,
// in an opaque and a transparent variant, the main planet, and the spot lights that
// throw them with the transforms that turn them. Once per frame the manager asks it to
// fit the lights to what the camera sees of the receivers. Stored as version 2 (the
// transparent lists came with it).
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

#include "misc/HVRenderHelper.h"
#include "planet/Planet.h"
#include "planet/ShadowCastSets.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"
#include "zrender/Light.h"
#include "zscene/Transform.h"
#include "zutils/Implement.h"

namespace HV {

// The opaque and the transparent variant share one body, fit, told apart by its first argument,
// but each has its own node lists and result boxes. The manager asks its sets in order and stops
// at the first that returns kSuccess, so a set that reports success without having fitted a light
// keeps the later sets from being asked.
class ShadowCastSetImpl final : public ZUtils::ImplementAggregatable<ShadowCastSet, ZIO::Persistent> {
public:
    explicit ShadowCastSetImpl(ZUtils::Unknown* outer);

    ZUtils::Result addNode(ZUtils::Unknown* node, bool cast, bool receive, bool receiveTransparent) override;
    ZUtils::Result removeNode(ZUtils::Unknown* node) override;
    ZUtils::Result addTransparentNode(ZUtils::Unknown* node, bool cast, bool receive, bool receiveTransparent) override;
    ZUtils::Result removeTransparentNode(ZUtils::Unknown* node) override;
    ZUtils::Result setMainPlanet(Planet* planet) override;
    ZUtils::Result getMainPlanet(Planet** out) override;
    ZUtils::Result addShadowLight(ZRender::Light* light, ZScene::Transform* transform) override;
    ZUtils::Result removeShadowLight(ZRender::Light* light, ZScene::Transform* transform) override;
    // Counts pairs of light and transform, not distinct lights.
    uint32_t getShadowLightCount() override { return static_cast<uint32_t>(mLights.size()); }
    ZUtils::Result getShadowLight(uint32_t index, ZRender::Light** light, ZScene::Transform** transform) override;
    ZUtils::Result getCasterBounds(ZMath::Box3f& out) override;
    // The manager starts farDistance at 0 and cascades at 1, passes the same two variables to each
    // set it asks, and reads them even when no set succeeded. Whatever a failing fit writes there
    // is therefore seen by the next set and by the cascade render.
    ZUtils::Result updateShadowLights(ZDraw::Renderer* device, ZScene::Camera* camera, float& farDistance,
                                      uint32_t& cascades, uint32_t maxCascades) override
    {
        return fit(false, device, camera, farDistance, cascades, maxCascades);
    }
    // Runs after the opaque fit in the same frame, with a distance and a cascade count of its own.
    // The manager then gives both cascade renders the larger of the two counts.
    ZUtils::Result updateTransparentShadowLights(ZDraw::Renderer* device, ZScene::Camera* camera, float& farDistance,
                                                 uint32_t& cascades, uint32_t maxCascades) override
    {
        return fit(true, device, camera, farDistance, cascades, maxCascades);
    }
    // Called by the manager on its sets when neither the opaque nor the transparent fit succeeded
    // in any of them.
    ZUtils::Result resetShadowLightRanges() override;
    // Like the other three box getters, this copies the stored box and returns success whatever
    // the box holds, so the result does not tell a caller whether a fit has run.
    ZUtils::Result getReceiverBox(ZMath::Box3f& out) override { return copyBox(mReceiverBox, out); }
    ZUtils::Result getCasterBox(ZMath::Box3f& out) override { return copyBox(mCasterBox, out); }
    ZUtils::Result getTransparentReceiverBox(ZMath::Box3f& out) override
    {
        return copyBox(mTransparentReceiverBox, out);
    }
    ZUtils::Result getTransparentCasterBox(ZMath::Box3f& out) override { return copyBox(mTransparentCasterBox, out); }
    ZUtils::Result setEnabled(bool enabled) override;
    bool isEnabled() override { return mEnabled; }

    // Reported by getPersistentInfo. Since persist is handed a version too, a change to the stored
    // layout needs a new number here for the layouts to be told apart.
    static constexpr uint32_t kVersion = 2;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kShadowCastSetClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    using NodeList = std::vector<ZUtils::Ptr<ZScene::Node>>;
    using LightPair = std::pair<ZUtils::Ptr<ZRender::Light>, ZUtils::Ptr<ZScene::Transform>>;

    // What the receivers tell of the camera's place above the planet.
    struct Receivers {
        ZMath::Box3f box;
        float altitude = 0.0f;
        float radius = 0.0f;
    };

    static ZUtils::Result copyBox(const ZMath::Box3f& box, ZMath::Box3f& out)
    {
        out = box;
        return ZUtils::kSuccess;
    }
    ZUtils::Result addTo(ZUtils::Unknown* node, NodeList* castList, bool cast, bool receive, bool receiveTransparent);
    ZUtils::Result removeFrom(ZUtils::Unknown* node, NodeList& castList);
    void markModified();

    ZUtils::Result fit(bool transparent, ZDraw::Renderer* device, ZScene::Camera* camera, float& farDistance,
                       uint32_t& cascades, uint32_t maxCascades);
    // The planet transform of a dynamic clickable at the top of the inverted scene.
    bool planetTransform(ZMath::Matrix4f& out);
    // Fills the receivers' box that gatherCasters takes as input, so it has to come first.
    ZUtils::Result gatherReceivers(ZDraw::Renderer* device, const ZMath::Vec3<float>& eye, bool transparent,
                                   const ZMath::Matrix4f* planet, Receivers& out);
    ZUtils::Result gatherCasters(const ZMath::Box3f& receivers, const ZMath::Matrix4f& lightView, float reach,
                                 bool transparent, const ZMath::Matrix4f* planet, ZMath::Box3f& out);

    NodeList mCasters;
    NodeList mReceivers;
    NodeList mTransparentCasters;
    NodeList mTransparentReceivers;
    ZUtils::Ptr<Planet> mMainPlanet;
    std::vector<LightPair> mLights;
    ZUtils::Ptr<HVRenderHelper> mHelper;
    // One pair of boxes for each variant, so that the opaque and the transparent results of one
    // frame can be read side by side.
    ZMath::Box3f mReceiverBox;
    ZMath::Box3f mCasterBox;
    ZMath::Box3f mTransparentReceiverBox;
    ZMath::Box3f mTransparentCasterBox;
    // Starts out equal to the manager's own flag. The manager passes on changes only, so a new set
    // agrees with a new manager without being told.
    bool mEnabled = true;
};

} // namespace HV
