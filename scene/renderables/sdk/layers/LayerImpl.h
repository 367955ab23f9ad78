// The image layer class ("ZScene::CImageLayer"); stored form version 3.
#pragma once

#include <stdint.h>

#include "DeviceResetSubscription.h"
#include "LayerBase.h"
#include "zdraw/Geometry.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/Receiver.h"
#include "zrender/Shader.h"
#include "zscenerenderables/ImageLayer.h"
#include "zutils/Implement.h"

namespace ZScene {

// How much a layer that keeps its shape is scaled across and up so that one layer unit
// covers as many pixels across as up: layer space of `layerExtent` units shown on a
// back buffer of `bufferExtent` pixels at `bufferScale`. (1, 1) when a size is 0.
ZMath::Vec2<float> aspectCorrection(const ZMath::Vec2<float>& layerExtent, const ZMath::Vec2<float>& bufferExtent,
                                    const ZMath::Vec2<float>& bufferScale);

class LayerImpl final
    : public LayerBase<
          ZUtils::ImplementAggregatable<ImageLayer, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                        ZRender::Renderable, Intersectable, ZIO::Persistent, ZMessage::Receiver>> {
public:
    static constexpr uint32_t kVersion = 3;

    explicit LayerImpl(ZUtils::Unknown* outer);
    ~LayerImpl() override;

    // Layer
    ZUtils::Result setPreserveAspect(bool preserve) override;
    bool getPreserveAspect() override { return mPreserveAspect; }

    // ImageLayer
    ZUtils::Result setIntersectable(bool intersectable) override;
    bool isIntersectable() override { return mIntersectable; }
    ZRender::Shader* getShader() override;
    ZUtils::Result setShader(ZRender::Shader* shader) override;
    ZUtils::Result setColor(uint32_t corner, const ZMath::Vec4f& color) override;
    ZUtils::Result setColors(const ZMath::Vec4f& color) override;
    ZUtils::Result getColor(uint32_t corner, ZMath::Vec4f& out) override;
    ZUtils::Result setCoord(uint32_t corner, const ZMath::Vec2<float>& coord) override;
    ZUtils::Result getCoord(uint32_t corner, ZMath::Vec2<float>& out) override;
    bool isCameraAligned() override { return mCameraAligned; }
    ZUtils::Result setCameraAligned(bool aligned) override;

    // Renderable: queued, then the quad's four vertices are rewritten.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Intersectable: only the ray's start is tested, against the half-open rectangle.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // Receiver: the draw device's reset drops the quad's device objects.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CImageLayer::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The quad's device objects (null before the first scheduling and after a reset).
    ZDraw::VertexArray* vertexArray() const { return mVertexArray.get(); }
    ZDraw::Model* model() const { return mModel.get(); }

protected:
    void declareAttributes() override;
    void placeFrame() override;

private:
    // Creates the vertex array and the model; false when the device cannot.
    bool createQuad(ZDraw::Renderer* device);
    // Writes the four vertices; false when the position cannot be locked.
    bool writeQuad();
    void releaseQuad();
    ZUtils::Result markChangedField();

    ZMath::Vec4f mColors[4];
    ZMath::Vec2<float> mCoords[4];
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZUtils::Ptr<ZUtils::Unknown> mShaderState;
    bool mCameraAligned = false;
    bool mIntersectable = false;
    bool mPreserveAspect = false;
    ZUtils::Ptr<ZDraw::VertexArray> mVertexArray;
    ZUtils::Ptr<ZDraw::Model> mModel;
    DeviceResetSubscription mReset;
};

} // namespace ZScene
