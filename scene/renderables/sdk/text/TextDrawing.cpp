/*
 * Copies a text layout into device buffers: a vertex array with position, colour and, for textured
 * text, texture coordinates, and a model indexing it as triangles or lines. build() drops the old
 * buffers, allocates new ones, stores them in the members and then fills them through
 * writeVertices and writeIndices, which work on those members.
 */
#include "TextDrawing.h"

#include <string.h>

#include "zdraw/LockedComponent.h"
#include "zrender/RenderManager.h"

namespace ZScene {

namespace {

// What the render manager is asked to free when the device refuses the storage.
constexpr int64_t kBytesPerVertex = 24;
constexpr int64_t kBytesPerIndex = 6;

void freeDeviceMemory(int64_t bytes)
{
    ZRender::CRenderManager manager;
    if (manager)
        manager->freeMemory(bytes);
}

} // namespace

void TextDrawing::release()
{
    mModel = nullptr;
    mVertices = nullptr;
}

bool TextDrawing::build(ZDraw::Renderer* device, const TextLayout& layout, bool textured, const ZMath::Color4b& color)
{
    release();
    uint32_t vertexCount = uint32_t(layout.vertices.size());
    uint32_t indexCount = uint32_t(layout.indices.size());
    // An empty layout succeeds with no model, so true doesn't mean there is something to draw.
    if (vertexCount == 0 || indexCount == 0)
        return true;
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    // Success with a null result counts as failure too.
    if (ZUtils::failed(device->createVertexArray(ZDraw::kUsageStatic, vertices.put())) || !vertices)
        return false;
    vertices->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    if (textured)
        vertices->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0);
    vertices->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0);
    ZUtils::Ptr<ZDraw::Model> model;
    uint32_t primitives = textured ? ZDraw::kPrimitiveTriangles : ZDraw::kPrimitiveLines;
    if (ZUtils::failed(device->createModel(ZDraw::kUsageStatic, primitives, true, vertices.get(), model.put())) ||
        !model)
        return false;
    if (ZUtils::failed(vertices->setVertexCount(vertexCount))) {
        // Memory is asked for, but the allocation isn't retried here: 100 vertices request 2400
        // bytes, and the build still fails.
        freeDeviceMemory(kBytesPerVertex * vertexCount);
        return false;
    }
    // vertexCount is at least 1 here, so the subtraction can't wrap.
    model->reservedModelOperation(0, vertexCount - 1);
    if (ZUtils::failed(model->allocateIndices(indexCount, sizeof(uint16_t)))) {
        freeDeviceMemory(kBytesPerIndex * indexCount);
        return false;
    }
    // Until this point the new objects are local, so an earlier failure leaves the drawing empty.
    mVertices = std::move(vertices);
    mModel = std::move(model);
    // A half-written drawing is dropped rather than kept.
    if (!writeVertices(layout, textured, color) || !writeIndices(layout)) {
        release();
        return false;
    }
    return true;
}

bool TextDrawing::writeVertices(const TextLayout& layout, bool textured, const ZMath::Color4b& color)
{
    ZDraw::LockedComponent positions(mVertices.get(), ZDraw::kSemanticPosition, 0);
    ZDraw::LockedComponent colors(mVertices.get(), ZDraw::kSemanticColor, 0);
    if (!positions || !colors)
        return false;
    if (textured) {
        ZDraw::LockedComponent coords(mVertices.get(), ZDraw::kSemanticTexture, 0);
        if (!coords)
            return false;
        for (size_t i = 0; i < layout.vertices.size(); ++i)
            coords.write(i, ZMath::Vec2<float>(layout.vertices[i].u, layout.vertices[i].v));
    }
    // One colour serves the whole text, so it is packed once.
    uint32_t packed = color.value();
    for (size_t i = 0; i < layout.vertices.size(); ++i) {
        positions.write(i, ZMath::Vec3<float>(layout.vertices[i].x, layout.vertices[i].y, 0.0f));
        colors.write(i, packed);
    }
    return true;
}

bool TextDrawing::writeIndices(const TextLayout& layout)
{
    void* indices = mModel->lockIndices(0, 0, ZDraw::kLockWrite);
    if (!indices)
        return false;
    // The byte count relies on layout indices being 16-bit, matching the size allocated in
    // build().
    memcpy(indices, layout.indices.data(), layout.indices.size() * sizeof(uint16_t));
    mModel->unlockIndices();
    return true;
}

} // namespace ZScene
