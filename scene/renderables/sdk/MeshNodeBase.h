// MeshNodeBase<Impl>: what the mesh nodes share over LitNodeBase (meshes and blend
// meshes): the box of their parts in their own space, reached through the parent
// link only (kAttrWorldMatrix, 0), and drawn as their parts' context with the world
// matrix and the overrides. The node says whether it has parts: without any it has
// no box.
//
// `Impl` lists Intersectable and ZRender::RenderableContext besides what LitNodeBase asks;
// MeshNodeImpl<Face> is that whole base for a mesh node with the interface `Face`.
#pragma once

#include <stdint.h>

#include "LitNodeBase.h"
#include "ParentInput.h"
#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zmath/Box.h"
#include "zmath/Ray.h"
#include "zrender/Renderable.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/RenderableContext.h"
#include "zutils/Implement.h"

namespace ZScene {

template <class Impl>
class MeshNodeBase : public LitNodeBase<Impl> {
public:
    explicit MeshNodeBase(ZUtils::Unknown* outer) : LitNodeBase<Impl>(outer) { mBox.invalidate(); }

    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override
    {
        if (!hasParts())
            return ZUtils::kFailure;
        box = mBox;
        matrix = this->worldMatrix();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override
    {
        return getParentInput(this->mInput, id, slot, sourceNode, sourceId, sourceSlot);
    }

    // RenderableContext: the world matrix and the overrides around each part.
    ZUtils::Result applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown*) override
    {
        const ZUtils::Result result = device->setState(ZDraw::StateWorldMatrix, 0, this->worldMatrix());
        return this->mOverrides ? this->mOverrides->addOverride(context) : result;
    }
    ZUtils::Result restoreContext(ZRender::RenderContext* context, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        return this->mOverrides ? this->mOverrides->removeOverride(context) : ZUtils::kSuccess;
    }

protected:
    virtual bool hasParts() const = 0;

    // The box in the world, while the node has parts.
    void updateBox(UpdateState& state) const
    {
        state.hasBox = hasParts();
        if (state.hasBox)
            state.box = mBox.transform(this->worldMatrix());
    }

    // The ray in the node's own space; false when the node has no parts or the ray
    // misses their box.
    bool localRay(const ZMath::Rayf& ray, ZMath::Rayf& local) const
    {
        ZMath::Matrix4f toNode;
        toNode.invertAffine(this->worldMatrix());
        local = ray.transform(toNode);
        ZMath::Box3f span;
        span.invalidate();
        span.add(ZMath::Vec3<float>(local.start().x, local.start().y, local.start().z));
        span.add(ZMath::Vec3<float>(local.end().x, local.end().y, local.end().z));
        return hasParts() && span.intersects(mBox);
    }

    ZMath::Box3f mBox;
};

template <class Face>
using MeshNodeImpl = ZShell::AttributeProviderBase<MeshNodeBase<ChildNodeBaseExt<
    ZUtils::ImplementAggregatable<Face, Cloneable, Overlappable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                  ZRender::Renderable, Intersectable, ZRender::RenderableContext, ZIO::Persistent>>>>;

} // namespace ZScene
