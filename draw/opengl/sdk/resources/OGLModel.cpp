/*
 * Keeps the index list of a model and issues its GL draw calls, over one vertex array or a set of
 * streams. Indices are allocated, then written between lockIndices and unlockIndices, and the
 * unlock records the smallest and largest index. The draw method depends on that range to reject
 * indices beyond the vertices, and refuses to run while the list is still mapped. Code that
 * touches the element buffer binding directly puts it back to 0 and tells the device to forget
 * what it had bound.
 */
#include "OGLModel.h"

#include <algorithm>

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {
namespace {

// Indexed directly by the primitive type, so the order must follow the type values, with the
// triangle fan at 5, and the constructor needs a type from 0 to 5.
constexpr GLenum kModes[] = {GL_POINTS, GL_LINES, GL_TRIANGLES, GL_LINE_STRIP, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};

// Leftover elements that complete no primitive are dropped: 7 elements make 3 lines, 2 triangles,
// 6 strip lines or 5 triangles of a strip or fan. The zero checks keep the unsigned subtraction
// from wrapping.
uint32_t primitivesOf(uint32_t type, uint32_t n)
{
    switch (type) {
    case kPrimitivePoints:
        return n;
    case kPrimitiveLines:
        return n / 2;
    case kPrimitiveTriangles:
        return n / 3;
    case kPrimitiveLineStrip:
        return n > 0 ? n - 1 : 0;
    default:
        return n > 1 ? n - 2 : 0;
    }
}

GLenum indexType(uint32_t bytes)
{
    return bytes == 1 ? GL_UNSIGNED_BYTE : bytes == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
}

uint32_t readIndex(const uint8_t* data, uint32_t bytes, uint32_t i)
{
    switch (bytes) {
    case 1:
        return data[i];
    case 2:
        return reinterpret_cast<const uint16_t*>(data)[i];
    default:
        return reinterpret_cast<const uint32_t*>(data)[i];
    }
}

} // namespace

OGLModel::OGLModel(OGLDevice* device, uint32_t usage, uint32_t primitiveType, bool indexed, OGLVertexArray* vertices,
                   OGLMultiVertexArray* streams, bool bufferObjects)
    : ModelFields(primitiveType, indexed), OGLResource(device, true),
      mIndexUsage(usage == kUsageDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW), mMode(kModes[primitiveType]),
      mBufferObjects(bufferObjects), mVertices(vertices), mStreams(streams)
{}

// The buffer name belongs to the device's context, so it is deleted only while the device exists
// and after its context is made current.
OGLModel::~OGLModel()
{
    if (mIndexBuffer && device()) {
        device()->makeCurrent();
        gl.glDeleteBuffers(1, &mIndexBuffer);
        device()->forgetIndexBuffer();
    }
}

// An indexed model takes a non-empty list only once. Without indices the width is ignored and the
// count is simply the number of vertices to draw.
ZUtils::Result OGLModel::allocateIndices(uint32_t count, uint32_t bytesPerIndex)
{
    if (indexed()) {
        if ((bytesPerIndex != 1 && bytesPerIndex != 2 && bytesPerIndex != 4) || mElementCount != 0)
            return ZUtils::raiseError(ZUtils::kInvalidData, "Model::allocateIndices called with invalid indices",
                                      drawLogCategory());
        const GLsizeiptr bytes = GLsizeiptr(count) * bytesPerIndex;
        if (mBufferObjects && device()) {
            device()->makeCurrent();
            gl.glGenBuffers(1, &mIndexBuffer);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
            gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, nullptr, mIndexUsage);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            device()->forgetIndexBuffer();
            device()->checkGLError("Model::allocateIndices");
        } else {
            mIndexMemory.assign(size_t(bytes), 0);
        }
        mBytesPerIndex = bytesPerIndex;
    }
    mElementCount = count;
    mPrimitiveCount = primitivesOf(primitiveType(), count);
    return ZUtils::kSuccess;
}

// The count and mode are ignored: the whole buffer is mapped once, and further locks reuse that
// mapping until unlockIndices. With 2-byte indices, first = 10 gives an address 20 bytes in.
void* OGLModel::lockIndices(uint32_t first, uint32_t, uint32_t)
{
    if (!indexed() || first > mElementCount)
        return nullptr;
    uint8_t* data = mIndexMemory.data();
    if (mIndexBuffer) {
        if (!device())
            return nullptr;
        device()->makeCurrent();
        if (!mMappedIndices) {
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
            // Read access is needed as well as write, because unlockIndices reads the list back
            // through this pointer.
            mMappedIndices = static_cast<uint8_t*>(gl.glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_WRITE));
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
            device()->forgetIndexBuffer();
        }
        data = mMappedIndices;
    }
    return data ? data + size_t(first) * mBytesPerIndex : nullptr;
}

ZUtils::Result OGLModel::unlockIndices()
{
    const uint8_t* data = mIndexBuffer ? mMappedIndices : mIndexMemory.data();
    if (!data)
        return ZUtils::kSuccess;
    // The scan covers the whole list, not just the locked part, and must precede the unmap, which
    // invalidates the pointer. Indices 4, 7, 5 give a range of 4 to 7.
    mSmallestIndex = 0xFFFFFFFFu;
    mLargestIndex = 0;
    for (uint32_t i = 0; i < mElementCount; ++i) {
        const uint32_t index = readIndex(data, mBytesPerIndex, i);
        mSmallestIndex = std::min(mSmallestIndex, index);
        mLargestIndex = std::max(mLargestIndex, index);
    }
    if (mElementCount == 0)
        mSmallestIndex = 0;
    if (mIndexBuffer && device()) {
        device()->makeCurrent();
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        gl.glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        device()->forgetIndexBuffer();
        mMappedIndices = nullptr;
        device()->checkGLError("Model::unlockIndices");
    }
    return ZUtils::kSuccess;
}

ZUtils::Result OGLModel::getMultiVertexArray(MultiVertexArray** array)
{
    *array = ZUtils::Ptr<MultiVertexArray>(mStreams.get()).detach();
    return *array ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result OGLModel::getVertexArray(VertexArray** array)
{
    *array = ZUtils::Ptr<VertexArray>(mVertices.get()).detach();
    return *array ? ZUtils::kSuccess : ZUtils::kFailure;
}

bool OGLModel::draw(OGLProgram* program)
{
    OGLDevice* owner = device();
    if (!owner || (!mVertices && !mStreams) || mElementCount == 0)
        return false;
    if (hasBoundingBox() && !owner->isBoxVisible(boundingBox()))
        return false;
    uint32_t available = 0;
    if (mVertices) {
        available = mVertices->getVertexCount();
    } else {
        // The first stream's vertex count sets the limit, and the second stream's is used when the
        // first reports none.
        available = mStreams->getVertexCount(0);
        if (available == 0)
            available = mStreams->getVertexCount(1);
    }
    // An index list still mapped, or indices beyond the vertices, would make GL read
    // outside the storage.
    if (indexed() && (mMappedIndices || mLargestIndex >= available))
        return false;
    // Vertices are read from 0 up, so a count equal to the available vertices still fits, whereas
    // an index must stay below it: with 100 vertices the largest allowed is 99.
    if (!indexed() && mElementCount > available)
        return false;
    if (mVertices) {
        // A program that skins gets the model's own array; otherwise arrayToDraw chooses the one
        // to read.
        OGLVertexArray* array = program && program->skinsVertices() ? mVertices.get() : mVertices->arrayToDraw();
        owner->setBoundVertexArray(array);
        if (program)
            program->bind(array);
        drawElements();
        if (program)
            program->unbind(array);
        owner->countDraw(mPrimitiveCount);
        return true;
    }
    owner->setBoundVertexArray(nullptr);
    uint32_t times = 0;
    if (program)
        program->bind(mStreams.get());
    const ZUtils::Result drawn = mStreams->draw([this] { drawElements(); }, times);
    // Unbinding comes before the result is checked, so a failed stream draw does not leave the
    // program bound.
    if (program)
        program->unbind(mStreams.get());
    if (ZUtils::failed(drawn))
        return false;
    // The streams may run the draw callback repeatedly: 12 primitives drawn 3 times count as 36.
    owner->countDraw(mPrimitiveCount * times);
    return true;
}

void OGLModel::drawElements()
{
    // The InstanceCount state draws the primitives that many times, the shaders
    // telling the instances apart.
    OGLDevice* owner = device();
    const GLsizei instances = owner ? GLsizei(owner->instanceCount()) : 1;
    // The entry points are null when GL lacks them, and the model is then drawn once.
    const bool instanced = instances > 1 && gl.glDrawArraysInstanced && gl.glDrawElementsInstanced;
    if (indexed()) {
        // Indices in memory are read through a pointer, which GL takes as an offset
        // while an index buffer is bound: they draw with none.
        const void* indices = mIndexBuffer ? nullptr : mIndexMemory.data();
        if (owner)
            owner->bindIndexBuffer(mIndexBuffer);
        if (instanced)
            gl.glDrawElementsInstanced(mMode, GLsizei(mElementCount), indexType(mBytesPerIndex), indices, instances);
        else if (gl.glDrawRangeElements)
            gl.glDrawRangeElements(mMode, mSmallestIndex, mLargestIndex, GLsizei(mElementCount),
                                   indexType(mBytesPerIndex), indices);
        else
            gl.glDrawElements(mMode, GLsizei(mElementCount), indexType(mBytesPerIndex), indices);
    } else if (instanced) {
        gl.glDrawArraysInstanced(mMode, 0, GLsizei(mElementCount), instances);
    } else {
        gl.glDrawArrays(mMode, 0, GLsizei(mElementCount));
    }
}

} // namespace ZDraw
