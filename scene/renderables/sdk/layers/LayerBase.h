// What the drawn layer classes share: the placement fields with their attributes and
// setters, visibility, phase and sort key, the parent link under kAttrMatrix, the
// update of the world matrix, rectangle and world box, and the queueing of the layer
// into a render context.
//
//     class LayerImpl final : public ZScene::LayerBase<ZUtils::ImplementAggregatable<
//                                 ZScene::ImageLayer, ZScene::Cloneable, ZShell::AttributeProvider,
//                                 ZShell::AttributeOwner, ZRender::Renderable, ZIO::Persistent>> {
//         ...  // declareAttributes calls declareLayerAttributes, then adds its own
//     };
//
// `Impl` is the class's component base; it lists an interface derived from Layer,
// Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner and ZRender::Renderable.
// Setters of attributes report the change through attributeChanged, which marks the
// layer modified in its database and, where the class wants it (tellsContainer),
// tells the container that the child changed; setters of other fields mark the layer
// modified directly.
#pragma once

#include <stdint.h>

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenerenderables/Layer.h"

namespace ZScene {

// The matrix, rectangle and box of a layer after its last update, and how it is placed.
struct LayerFrame {
    LayerPlacement placement;
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    LayerRectangle rectangle{0.0f, 0.0f, 1.0f, 1.0f};
    ZMath::Box3f worldBox{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f};

    // Recomputes world matrix, rectangle and world box from the link's parent matrix.
    // A camera-aligned layer whose link takes a three-dimensional node's world matrix
    // keeps its own rotation and scale.
    void update(const ChildHelper& link, bool cameraAligned, bool withAngle,
                const ZMath::Vec2<float>& scale = {1.0f, 1.0f});
    // A hit record naming `layer` when the ray starts inside the rectangle (half-open:
    // the right and top edges are outside); 1 without a hit.
    ZUtils::Result hit(const ZMath::Rayf& ray, Layer* layer, Intersection** out) const;
};

// Whether the link takes its matrix from a three-dimensional node (kAttrWorldMatrix).
bool followsWorldNode(const ChildHelper& link);

// A stored sort key ("sortKey", the codec's size type).
ZUtils::Result codeSortKey(ZIO::Codec* codec, uint32_t& sortKey);

// The placement operations of Layer over the frame: getters, and setters that report
// the attribute of the field when it changed. `Base` is an attribute provider base.
template <class Base>
class LayerPlacementOps : public Base {
public:
    using Base::Base;

    ZUtils::Result getPosition(ZMath::Vec2<float>& out) override
    {
        out = mFrame.placement.position;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getExtent(ZMath::Vec2<float>& out) override
    {
        out = mFrame.placement.extent;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getOrigin(ZMath::Vec2<float>& out) override
    {
        out = mFrame.placement.origin;
        return ZUtils::kSuccess;
    }
    float getAngle() override { return mFrame.placement.angle; }
    ZUtils::Result setPosition(const ZMath::Vec2<float>& value) override
    {
        return mFrame.placement.setPosition(value) ? report(kAttrPosition) : ZUtils::kSuccess;
    }
    ZUtils::Result setExtent(const ZMath::Vec2<float>& value) override
    {
        return mFrame.placement.setExtent(value) ? report(kAttrExtent) : ZUtils::kSuccess;
    }
    ZUtils::Result setOrigin(const ZMath::Vec2<float>& value) override
    {
        return mFrame.placement.setOrigin(value) ? report(kAttrOrigin) : ZUtils::kSuccess;
    }
    ZUtils::Result setAngle(float value) override
    {
        return mFrame.placement.setAngle(value) ? report(kAttrAngle) : ZUtils::kSuccess;
    }

    const LayerFrame& frame() const { return mFrame; }

protected:
    ZUtils::Result report(uint32_t id) { return this->attributeChanged(id, 0, nullptr); }
    // Position, extent, origin, angle and the world matrix (read-only).
    void declarePlacementAttributes()
    {
        this->declareVec2fAttribute(&mFrame.placement.position, kAttrPosition, 0);
        this->declareVec2fAttribute(&mFrame.placement.extent, kAttrExtent, 0);
        this->declareVec2fAttribute(&mFrame.placement.origin, kAttrOrigin, 0);
        this->declareFloatAttribute(&mFrame.placement.angle, kAttrAngle, 0);
        this->declareMatrix4fAttribute(&mFrame.world, kAttrMatrix, 0, true);
    }

    LayerFrame mFrame;
};

template <class Impl>
class LayerBase : public LayerPlacementOps<ZShell::AttributeProviderBase<NodeBaseExt<Impl>>> {
    using Base = LayerPlacementOps<ZShell::AttributeProviderBase<NodeBaseExt<Impl>>>;

public:
    using Base::Base;

    // Layer
    bool isVisible() override { return mVisible; }
    ZUtils::Result setVisible(bool visible) override
    {
        if (visible == mVisible)
            return ZUtils::kSuccess;
        mVisible = visible;
        return report(kAttrVisible);
    }
    ZUtils::Result setPhase(uint32_t phase, uint32_t sortKey) override
    {
        if (phase == mPhase && sortKey == mSortKey)
            return ZUtils::kSuccess;
        mPhase = phase;
        mSortKey = sortKey;
        markModified(layer());
        return ZUtils::kSuccess;
    }
    uint32_t getPhase() override { return mPhase; }
    uint32_t getSortKey() override { return mSortKey; }
    // Only layers that can correct their shape keep the flag.
    ZUtils::Result setPreserveAspect(bool) override { return ZUtils::kFailure; }
    bool getPreserveAspect() override { return false; }

    // Node
    ZUtils::Result setContainer(Container* container) override
    {
        this->mContainer = container;
        mInput.refreshParentMatrix();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override { return mInput.getInputs(out); }
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override
    {
        return mInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
    }
    // The container hears of the new link, the parent matrix follows it and the layer
    // is marked modified.
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override
    {
        return mInput.setInput(layer(), id, slot, source, sourceId, sourceSlot);
    }
    void update(UpdateContext*, UpdateState& state, uint32_t) override
    {
        bool changed = this->hasAttributes() && this->updateAttributes();
        placeFrame();
        reportBox(state, changed);
    }
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override
    {
        box = mFrame.placement.localBox();
        matrix = mFrame.world;
        return ZUtils::kSuccess;
    }

    // Renderable: a hidden layer queues nothing (1); a visible one queues itself in its
    // phase and sort key.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown* extra, uint32_t flags) override
    {
        if (!mVisible)
            return ZUtils::kFalse;
        context->queueRenderable(static_cast<ZRender::Renderable*>(this), mPhase, mSortKey, extra,
                                 static_cast<uint8_t>(flags), 0);
        return ZUtils::kSuccess;
    }

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        Base::attributeChanged(id, slot, attribute);
        if (tellsContainer() && this->mContainer)
            this->mContainer->onChildChanged(layer(), 1, this->mEntry);
        return ZUtils::kSuccess;
    }

    const ChildHelper& parentLink() const { return mInput; }

    // The stored fields every drawn layer starts with: "attrs", "parent", "position",
    // "extent" and "origin".
    ZUtils::Result persistLayerHead(ZIO::Codec* codec)
    {
        ZUtils::Result result;
        if (ZUtils::failed(result = this->persistAttributes(codec, "attrs")) ||
            ZUtils::failed(result = mInput.persist(codec, "parent")) ||
            ZUtils::failed(result = codec->codeVec2f("position", &mFrame.placement.position)) ||
            ZUtils::failed(result = codec->codeVec2f("extent", &mFrame.placement.extent)))
            return result;
        return codec->codeVec2f("origin", &mFrame.placement.origin);
    }

protected:
    // Whether an attribute change is also told to the container.
    virtual bool tellsContainer() const { return true; }
    // Recomputes the frame from the parent link (the class may turn and scale).
    virtual void placeFrame() { mFrame.update(mInput, false, true); }

    Layer* layer() { return this; }
    using Base::mFrame;
    using Base::report;
    void reportBox(UpdateState& state, bool changed) const
    {
        state.box = mFrame.worldBox;
        state.hasBox = true;
        state.wantsUpdate = state.wantsUpdate || changed;
    }
    // The attributes every drawn layer offers: the placement's, visibility and phase.
    void declareLayerAttributes()
    {
        this->declarePlacementAttributes();
        this->declareBoolAttribute(&mVisible, kAttrVisible, 0);
        this->declareUIntAttribute(&mPhase, kAttrRenderPhase, 0);
    }

    bool mVisible = true;
    uint32_t mPhase = kLayerForegroundPhase;
    uint32_t mSortKey = 0;
    ChildHelper mInput{kAttrMatrix};
};

} // namespace ZScene
