// What the cylinder and the sphere share: radius, rings, sections and shader with
// their attributes, the built unit mesh and its local matrix, the context around the
// mesh's drawing (world matrix, renormalised normals), ray tests through the mesh and
// the stored settings.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "StoredReference.h"
#include "zattributes/PersistentAttributeProviderBase.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/Persistent.h"
#include "zmath/Matrix.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zscenehelp/LightTracker.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Primitives.h"
#include "zscenerenderables/RenderableContext.h"

namespace ZScene {

// Rings and sections above this are built as this many, so that a stored count
// cannot size a mesh beyond about a million vertices.
inline constexpr uint32_t kMostPrimitiveDivisions = 1024;

// A new mesh data in an open edit with the fields position, normal and texture,
// intersectable, drawn with `shader` or, without one, a new simple shader of the
// fixed-function class. Null when the mesh data or that shader cannot be made.
ZUtils::Ptr<IndexedMeshData> beginPrimitiveMesh(ZRender::Shader* shader);
// Calls the container's onChildChanged for `node` when it has a container.
void tellContainer(Node* node, Container* container);

// `Base` is the class's light tracker over its stored attribute base
// (PersistentAttributeProviderBase) over its node base; the class's face (Cylinder or
// Sphere) is `Face`.
template <class Face, class Base>
class PrimitiveBase : public ScheduleOnlyRenderable<Base> {
public:
    using ScheduleOnlyRenderable<Base>::ScheduleOnlyRenderable;

    ZUtils::Result setRadius(float radius) override
    {
        if (radius == mRadius)
            return ZUtils::kSuccess;
        mRadius = radius;
        changed();
        return ZUtils::kSuccess;
    }
    float getRadius() override { return mRadius; }
    ZUtils::Result setRings(uint32_t rings) override { return setDivisions(mRings, rings); }
    uint32_t getRings() override { return mRings; }
    ZUtils::Result setSections(uint32_t sections) override { return setDivisions(mSections, sections); }
    uint32_t getSections() override { return mSections; }
    // The mesh takes the new shader; the fields it was built with stay.
    ZUtils::Result setShader(ZRender::Shader* shader) override
    {
        if (shader == mShader.get())
            return ZUtils::kSuccess;
        mShader = shader;
        if (mMesh && shader)
            mMesh->setShader(shader);
        markModified(face());
        return ZUtils::kSuccess;
    }
    ZUtils::Result getShader(ZRender::Shader** out) override
    {
        *out = ZUtils::Ptr<ZRender::Shader>(mShader).detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        if (id == kAttrRings || id == kAttrSections)
            mMesh = nullptr;
        if (id == kAttrRadius || id == kAttrRings || id == kAttrSections)
            tellContainer(face(), this->mContainer);
        return Base::attributeChanged(id, slot, attribute);
    }

    ZUtils::Result applyContext(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*) override
    {
        device->setState(ZDraw::StateWorldMatrix, 0, mLocalMatrix);
        device->getState(ZDraw::StateRenormalize, 0, mSavedRenormalize);
        return device->setState(ZDraw::StateRenormalize, 0, true);
    }
    ZUtils::Result restoreContext(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*) override
    {
        return device->setState(ZDraw::StateRenormalize, 0, mSavedRenormalize);
    }

    // Renderable: the mesh, built on first need, with this node as its context and the
    // tracked lights registered for it.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags) override
    {
        ZUtils::Result result = ensureMesh();
        if (ZUtils::failed(result))
            return result;
        if (!meshInView(device))
            return ZUtils::kFalse;
        auto* meshContext = static_cast<ZRender::RenderableContext*>(this);
        this->registerLights(context, meshContext);
        return mMesh->scheduleRender(context, device, profile, meshContext, flags);
    }

    // The ray in world space; 1 before the mesh is built.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter*, Intersection** out) override
    {
        if (!mMesh)
            return ZUtils::kFalse;
        ZMath::Matrix4f toLocal;
        toLocal.invertAffine(mLocalMatrix);
        return mMesh->intersect(ray.transform(toLocal), (flags & 0xFF) != 0, face(), mLocalMatrix, out);
    }

    // The built mesh (null until the first scheduling) and its placement.
    IndexedMeshData* mesh() const { return mMesh.get(); }
    const ZMath::Matrix4f& localMatrix() const { return mLocalMatrix; }

protected:
    void declareAttributes() override
    {
        this->declareFloatAttribute(&mRadius, kAttrRadius, 0);
        this->declareUIntAttribute(&mRings, kAttrRings, 0);
        this->declareUIntAttribute(&mSections, kAttrSections, 0);
    }
    Face* face() { return this; }
    uint32_t builtRings() const { return std::min(mRings, kMostPrimitiveDivisions); }
    uint32_t builtSections() const { return std::min(mSections, kMostPrimitiveDivisions); }

    // The unit mesh, built when missing: a new primitive mesh (beginPrimitiveMesh), the
    // shape's vertices and triangles (buildShape), the edit applied.
    ZUtils::Result ensureMesh()
    {
        if (mMesh)
            return ZUtils::kSuccess;
        ZUtils::Ptr<IndexedMeshData> mesh = beginPrimitiveMesh(mShader.get());
        if (!mesh)
            return ZUtils::kFailure;
        ZUtils::Result result = buildShape(mesh.get());
        if (ZUtils::failed(result) || ZUtils::failed(result = mesh->applyVertexChanges()))
            return result;
        mMesh = std::move(mesh);
        return ZUtils::kSuccess;
    }
    // Adds the unit shape to `mesh`, an open edit with the fields position, normal and
    // texture.
    virtual ZUtils::Result buildShape(IndexedMeshData* mesh) = 0;
    // Whether the built mesh is in view (kFalse from scheduleRender when not); the
    // device decides at the mesh's own scheduling unless the shape tests first.
    virtual bool meshInView(ZDraw::Renderer*) { return true; }
    // The settings a clone copies (the mesh is built again by the copy).
    void copySettingsTo(PrimitiveBase& other) const
    {
        other.mRadius = mRadius;
        other.mRings = mRings;
        other.mSections = mSections;
        other.mShader = mShader;
    }
    // "radius", "rings", "sections" and the "shader" reference.
    ZUtils::Result persistSettings(ZIO::Codec* codec)
    {
        ZUtils::Result result;
        if (ZUtils::failed(result = codec->codeFloat("radius", &mRadius)) ||
            ZUtils::failed(result = codec->codeUInt32("rings", &mRings)) ||
            ZUtils::failed(result = codec->codeUInt32("sections", &mSections)))
            return result;
        if (codec->isReading())
            mMesh = nullptr;
        return codeStoredReference(codec, "shader", mShader);
    }

    float mRadius = 1.0f;
    uint32_t mRings = 16;
    uint32_t mSections = 16;
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZUtils::Ptr<IndexedMeshData> mMesh;
    ZMath::Matrix4f mLocalMatrix = ZMath::Matrix4f::identity;
    bool mSavedRenormalize = false;

private:
    ZUtils::Result setDivisions(uint32_t& held, uint32_t count)
    {
        if (count == held)
            return ZUtils::kSuccess;
        held = count;
        mMesh = nullptr;
        changed();
        return ZUtils::kSuccess;
    }
    void changed()
    {
        markModified(face());
        tellContainer(face(), this->mContainer);
    }
};

} // namespace ZScene
