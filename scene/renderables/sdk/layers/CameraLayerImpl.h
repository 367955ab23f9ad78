// The camera layer class ("ZScene::CCameraLayer"); stored form version 3.
#pragma once

#include <stdint.h>

#include <vector>

#include "LayerBase.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscenerenderables/CameraLayer.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

class SceneContext;

// A rectangle in pixels of a render target (origin top-left, y down).
struct PixelRectangle {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    bool empty = true;

    void add(float x, float y);
    float width() const { return empty ? 0.0f : maxX - minX; }
    float height() const { return empty ? 0.0f : maxY - minY; }
};

class CameraLayerImpl final
    : public LayerBase<ZUtils::ImplementAggregatable<CameraLayer, Cloneable, ZShell::AttributeProvider,
                                                     ZShell::AttributeOwner, ZRender::Renderable, Intersectable,
                                                     ZIO::Persistent, ZUtils::WorkQueueListener>> {
public:
    static constexpr uint32_t kVersion = 3;

    explicit CameraLayerImpl(ZUtils::Unknown* outer);
    ~CameraLayerImpl() override;

    // Layer: the camera layer does not turn; visibility is a plain stored field.
    float getAngle() override { return 0.0f; }
    ZUtils::Result setAngle(float) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setVisible(bool visible) override;

    // CameraLayer
    Camera* getCamera() override;
    ZUtils::Result setCamera(Camera* camera) override;
    ZRender::ShaderProfile* getProfile() override;
    ZUtils::Result setProfile(ZRender::ShaderProfile* profile) override;
    ZUtils::Result layerToLocal(const ZMath::Vec2<float>& point, ZMath::Vec2<float>& out) override;
    ZUtils::Result localToLayer(const ZMath::Vec2<float>& point, ZMath::Vec2<float>& out) override;
    ZUtils::Result getPickRay(const ZMath::Vec3<float>& point, ZMath::Rayf& out, bool clip) override;
    ZUtils::Result unprojectPoint(const ZMath::Vec2<float>& local, ZMath::Vec3<float>& out) override;
    ZUtils::Result projectPoint(const ZMath::Vec3<float>& point, ZMath::Vec2<float>& out) override;
    ZUtils::Result unprojectAtDepth(const ZMath::Vec3<float>& point, const ZMath::Vec2<float>& local,
                                    ZMath::Vec3<float>& out) override;
    ZUtils::Result setUniformScaling(bool uniform) override;
    bool getUniformScaling() override { return mUniform; }
    ZUtils::Result addListener(CameraLayerListener* listener) override;
    ZUtils::Result removeListener(CameraLayerListener* listener) override;

    // Node: the shown scene is activated and updated by update, given up by deactivate.
    void deactivate() override;
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;

    // Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Intersectable: rays cast into layer space pick through the camera.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // WorkQueueListener
    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CCameraLayer::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The shown scene and the pixel rectangle of the last update or drawing.
    Container* shownContainer() const { return mShown.get(); }
    const PixelRectangle& pixelRectangle() const { return mPixels; }

protected:
    void declareAttributes() override;
    bool tellsContainer() const override { return false; }
    void placeFrame() override { mFrame.update(mInput, false, false); }

private:
    void chooseProfile(SceneContext* sceneContext);
    void followCamera();
    // The pixel position of a local point on the known render target.
    ZMath::Vec2<float> pixelOf(float x, float y) const;
    void computePixelRectangle();
    // Builds the picking matrices when they are out of date; false without a camera
    // or before the layer has drawn.
    bool pickingMatrices();
    void forgetShown();
    void cancelLoad(ZUtils::Ptr<ZUtils::WorkHandle>& load);
    bool loadPending() const { return mContainerLoad || mProfileLoad; }

    ZUtils::Ptr<Camera> mCamera;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfileInUse;
    bool mUniform = true;
    ZUtils::Ptr<Container> mShown;
    bool mNeedsActivation = false;
    // The shown container was activated by this layer.
    bool mActivatedShown = false;
    ZUtils::Ptr<ZUtils::WorkHandle> mContainerLoad;
    ZUtils::Ptr<ZUtils::WorkHandle> mProfileLoad;
    std::vector<CameraLayerListener*> mListeners;
    ZMath::Vec2<float> mScreenExtent{0.0f, 0.0f};
    PixelRectangle mPixels;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
    ZUtils::Ptr<ZRender::RenderContext> mInner;
    ZMath::Matrix4f mPick = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mPickInverse = ZMath::Matrix4f::identity;
    bool mPickValid = false;
};

} // namespace ZScene
