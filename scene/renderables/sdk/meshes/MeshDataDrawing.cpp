// Mesh data on the draw device: the device vertex array and model built from the
// geometry, dropped at a device reset, and the scheduling and drawing through the
// shader's phases.
#include <string.h>

#include "MeshDataImpl.h"
#include "MeshPhases.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderManager.h"
#include "zrender/Shader.h"
#include "zscenerenderables/RenderableContext.h"
#include "zscenerenderables/Skeleton.h"
#include "zstore/Storable.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Skinning palettes above this many joints need the device's wide palette.
constexpr uint32_t kPaletteJoints = 48;

constexpr uint32_t kUsageStatic = 0;
// Used only when the vertices carry weights and the wide palette is needed.
constexpr uint32_t kUsageMapped = 2;
// Goes with the three indices per triangle that buildModel() allocates.
constexpr uint32_t kTriangleList = 2;

} // namespace

// Device resources.

void MeshDataImpl::releaseDeviceResources()
{
    // Undoes the subscription made at the end of buildDeviceResources(), so that a rebuild does
    // not leave two in place.
    mReset.withdraw(static_cast<ZMessage::Receiver*>(this));
    mVertexArray = nullptr;
    mModel = nullptr;
}

// Does not look at the message: whatever arrives drops the device resources. They are built again
// by the next use that finds mVertexArray null.
ZUtils::Result MeshDataImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*)
{
    releaseDeviceResources();
    return ZUtils::kSuccess;
}

// Declares all components, then sets the vertex count, then copies field by field. A failure can
// leave the array partly filled, so the caller must not keep it.
ZUtils::Result MeshDataImpl::fillVertexArray(ZDraw::VertexArray* array, bool widePalette)
{
    for (size_t i = 0; i < mVertices.fieldCount(); ++i) {
        VertexStream* field = mVertices.field(i);
        // Without the wide palette, weights go to the device as four floats whatever their stored
        // type. The copy loop below repeats this test and must agree with it.
        bool widened = field->semantic() == kSemanticWeight && !widePalette;
        array->setComponent(widened ? kElementVec4f : field->type(), field->semantic(), field->index());
    }
    uint32_t count = mVertices.vertexCount();
    ZUtils::Result result = array->setVertexCount(count);
    if (ZUtils::failed(result)) {
        // Room for the vertices is asked of the render manager; the next use tries again.
        int64_t vertexBytes = 0;
        // Adds up the stored bytes of one vertex: a three-float position and a two-float texture
        // coordinate make 20, so 1000 vertices ask for 20000. The 64-bit sum keeps the product
        // from wrapping at 32 bits.
        for (size_t i = 0; i < mVertices.fieldCount(); ++i)
            vertexBytes += mVertices.field(i)->elementSize();
        if (ZRender::CRenderManager manager; manager)
            manager->freeMemory(vertexBytes * count);
        return result;
    }
    for (size_t i = 0; i < mVertices.fieldCount(); ++i) {
        VertexStream* field = mVertices.field(i);
        bool widened = field->semantic() == kSemanticWeight && !widePalette;
        uint32_t stride = 0;
        // The lock reports the device's own stride, so writes step by stride while reads step by
        // the field's element size.
        auto* to = static_cast<uint8_t*>(array->lock(field->semantic(), field->index(), 0, 0, 0, stride));
        if (!to)
            return ZUtils::kFailure;
        uint32_t size = field->elementSize();
        // Keeps reads inside a field that has fewer elements than the mesh has vertices: with 6
        // elements for 8 vertices the copy stops after the sixth.
        uint32_t elements = field->elementCount() < count ? field->elementCount() : count;
        for (uint32_t v = 0; v < count; ++v) {
            // Clears all four floats before the copy, so two stored weights 0.75 and 0.25 become
            // 0.75, 0.25, 0, 0.
            if (widened)
                memset(to + static_cast<size_t>(v) * stride, 0, 16);
            if (v < elements)
                memcpy(to + static_cast<size_t>(v) * stride, field->bytes() + static_cast<size_t>(v) * size, size);
        }
        array->unlock(field->semantic(), field->index());
    }
    return ZUtils::kSuccess;
}

// Builds an indexed model over either a single vertex array or a set of streams, found out by
// querying the object. Serves both the mesh's own array and vertices supplied by a caller; null
// means no model could be made.
ZUtils::Ptr<ZDraw::Model> MeshDataImpl::buildModel(ZDraw::Renderer* device, ZUtils::Unknown* vertices)
{
    // createModelFor() can come here after discardGeometry() has emptied the triangles, so they
    // have to be back before they are counted.
    reloadIfDiscarded();
    uint32_t triangles = mTriangles->count();
    if (triangles == 0 || !vertices)
        return nullptr;
    ZUtils::Ptr<ZDraw::Model> model;
    ZUtils::Ptr<ZDraw::VertexArray> array;
    ZUtils::Ptr<ZDraw::MultiVertexArray> streams;
    if (ZUtils::succeeded(array.query(vertices)))
        device->createModel(kUsageStatic, kTriangleList, true, array.get(), model.put());
    else if (ZUtils::succeeded(streams.query(vertices)))
        device->createModel(kUsageStatic, kTriangleList, true, streams.get(), model.put());
    if (!model)
        return nullptr;
    uint8_t width = mTriangles->bytesPerIndex();
    void* indices = nullptr;
    // The lock is tried only once the allocation has succeeded, and either failure ends in the
    // same message. 100 triangles need 300 indices, 600 bytes at width 2.
    if (ZUtils::failed(model->allocateIndices(3 * triangles, width)) || !(indices = model->lockIndices(0, 0, 0))) {
        Z_LOG_ERROR("scene", "Could not create ZDraw::Model of %d triangles using %d bytes per vertex index.",
                    triangles, width);
        return nullptr;
    }
    // Starts at the opposite extremes so that real indices replace both: triangles using vertices
    // 4 to 9 give 4 and 9.
    uint32_t smallest = 0xFFFFFFFFu;
    uint32_t largest = 0;
    mTriangles->copyIndices(indices, smallest, largest);
    // Unlocked before the range check, so the early return below does not drop a model that is
    // still locked.
    model->unlockIndices();
    // Indices past the vertices would make the device read outside the array.
    if (largest >= mVertices.vertexCount()) {
        Z_LOG_ERROR("scene", "Mesh triangles use vertex %d of %d vertices", largest, mVertices.vertexCount());
        return nullptr;
    }
    model->reservedModelOperation(smallest, largest);
    model->releaseVertexData();
    return model;
}

// Replaces the vertex array and model together. If the array fails, mVertexArray stays null and
// the next use tries again; if only the model fails, the array is kept and mModel stays null.
void MeshDataImpl::buildDeviceResources(ZDraw::Renderer* device)
{
    // Must come before the count test, since geometry dropped by discardGeometry() would otherwise
    // look like an empty mesh.
    reloadIfDiscarded();
    if (mVertices.vertexCount() == 0 || !device)
        return;
    if (mVertexArray)
        releaseDeviceResources();
    // A joint map of 48 entries or fewer keeps the palette narrow even for a large skeleton. With
    // 60 joints, an empty map or one of 50 entries needs the wide palette and one of 30 does not;
    // a 40-joint skeleton never does.
    bool widePalette = mSkeleton && (mJointMap.empty() || mJointMap.size() > kPaletteJoints) &&
                       mSkeleton->getJointCount() > kPaletteJoints;
    bool weights = false;
    for (size_t i = 0; i < mVertices.fieldCount() && !weights; ++i)
        weights = mVertices.field(i)->semantic() == kSemanticWeight;
    ZUtils::Ptr<ZDraw::VertexArray> array;
    device->createVertexArray(weights && widePalette ? kUsageMapped : kUsageStatic, array.put());
    if (!array || ZUtils::failed(fillVertexArray(array.get(), widePalette))) {
        Z_LOG_WARNING("scene", "Couldn't create vertex array");
        return;
    }
    mVertexArray = array;
    mModel = buildModel(device, array.get());
    // Comes after buildModel(), which still reads the triangles and the vertex count.
    discardGeometry();
    mReset.subscribe(static_cast<ZMessage::Receiver*>(this));
}

void MeshDataImpl::discardGeometry()
{
    // Meshes flagged for intersection or for retained data keep their geometry in memory.
    if (mFlags & (kMeshIntersectable | kMeshRetainData))
        return;
    ZUtils::Ptr<ZStore::Storable> stored;
    // Geometry is dropped only if it can be loaded again unchanged; a modified mesh holds the only
    // copy of its edits.
    if (ZUtils::failed(stored.query(self())) || stored->isModified())
        return;
    mVertices.clear();
    mTriangles->clear();
    dropTree();
}

// On success the caller owns one reference: the temporary pointer adds it and detach() leaves it
// uncounted down. On failure out is not written.
ZUtils::Result MeshDataImpl::getDrawVertexArray(ZDraw::Renderer* device, ZDraw::VertexArray** out)
{
    if (!mVertexArray)
        buildDeviceResources(device);
    if (!mVertexArray)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZDraw::VertexArray>(mVertexArray).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::getDrawModel(ZDraw::Renderer* device, ZDraw::Model** out)
{
    // Tests the vertex array, not the model, so a mesh whose model could not be made fails below
    // without rebuilding everything at each call.
    if (!mVertexArray)
        buildDeviceResources(device);
    if (!mModel)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZDraw::Model>(mModel).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::createModelFor(ZDraw::Renderer* device, ZUtils::Unknown* vertices, ZDraw::Model** out)
{
    // The mesh's own array and model must exist first, even though the new model uses the caller's
    // vertices. The new model is not kept here.
    if (!mVertexArray)
        buildDeviceResources(device);
    if (!mVertexArray || !mModel)
        return ZUtils::kFailure;
    *out = buildModel(device, vertices).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MeshDataImpl::createModelForMulti(ZDraw::Renderer* device, ZUtils::Unknown* vertices, ZDraw::Model** out)
{
    // One path serves both, because buildModel() itself tells a single array from several streams.
    return createModelFor(device, vertices, out);
}

// Scheduling and drawing.

ZUtils::Result MeshDataImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                            ZRender::ShaderProfile* profile, ZUtils::Unknown* meshContext,
                                            uint32_t flags)
{
    // Having nothing to draw is reported as kFalse rather than as a failure.
    if (!isRenderable() || !mShader)
        return ZUtils::kFalse;
    // The step through IndexedMeshData selects which base leads to Renderable.
    auto* part = static_cast<ZRender::Renderable*>(static_cast<IndexedMeshData*>(this));
    return queueMeshPart(part, mShader.get(), mBox, context, device, profile, meshContext, flags);
}

ZUtils::Result MeshDataImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                    ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext)
{
    ZUtils::Ptr<ZRender::RenderableContext> owner;
    // Applied before beginPhase(), so the owner's settings are in place when the shader starts its
    // phase.
    if (meshContext && ZUtils::succeeded(owner.query(meshContext)))
        owner->applyContext(context, device, self());
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    ZUtils::Result result = beginPhase(context, device, profile, phase, meshContext, drawShader.put());
    // Only an exact kSuccess leads to drawing and endPhase(); any other result, kFalse included,
    // goes back to the caller unchanged.
    if (result == ZUtils::kSuccess) {
        // A failed draw rebuilds the resources for later use. The phase is not drawn again, and
        // the caller sees the result of endPhase(), not the draw failure.
        if (mModel && drawShader && ZUtils::failed(drawMeshModel(drawShader.get(), mModel.get())))
            buildDeviceResources(device);
        result = endPhase(context, device, profile, phase, meshContext);
    }
    // Runs whether or not the phase began, so each applyContext() is matched by a restore.
    if (owner)
        owner->restoreContext(context, device, self());
    return result;
}

ZUtils::Result MeshDataImpl::beginPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                        ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext,
                                        ZDraw::Shader** drawShader)
{
    if (!mVertexArray)
        buildDeviceResources(device);
    // A missing model is no obstacle here; render() tests for it separately before drawing.
    if (!mVertexArray || !mShader)
        return ZUtils::kFailure;
    return mShaderStates.begin(mShader.get(), context, device, profile, phase, meshContext, drawShader);
}

ZUtils::Result MeshDataImpl::endPhase(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                      ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* meshContext)
{
    // Closes what beginPhase() opened in mShaderStates, so it needs the same shader, phase and
    // mesh context.
    return mShader ? mShaderStates.end(mShader.get(), context, device, profile, phase, meshContext) : ZUtils::kFailure;
}

} // namespace ZScene
