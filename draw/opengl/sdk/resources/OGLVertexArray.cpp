/*
 * Keeps a list of vertex components interleaved in one record, stores the records either in a GL
 * buffer object or in memory, and points GL's fixed-function streams or a program's attributes at
 * them. The calls run in order: setComponent for each field, setVertexCount to fix the layout and
 * create the storage, then lock and unlock to fill it, then the binding methods to draw. A zero
 * buffer name means the vertices are in memory, and base() hides that difference from the code
 * that sets pointers. Locks of several components share one mapping, which the last unlock closes.
 */
#include "OGLVertexArray.h"

#include <algorithm>
#include <cstring>

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {
namespace {

// Both tables are indexed by field type and must keep its order: one to four floats first, then
// three types of four unsigned bytes.
constexpr GLint kGLComponents[kFieldTypeCount] = {1, 2, 3, 4, 4, 4, 4};
constexpr GLenum kGLTypes[kFieldTypeCount] = {GL_FLOAT,         GL_FLOAT,         GL_FLOAT,        GL_FLOAT,
                                              GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE};

// The stream bit of a component (0: not a fixed-function stream).
uint32_t streamBit(uint32_t usage, uint32_t usageIndex)
{
    // Position, normal, first colour and any further colour take bits 0 to 3; texture set n takes
    // bit 4 + n. Set 0 gives 16 and set 27 gives bit 31, the last one that fits, which is why the
    // index must stay below 28.
    switch (usage) {
    case kSemanticPosition:
        // Further position and normal sets (a blend shape's offsets) reach programs by
        // name only.
        return usageIndex == 0 ? 1u : 0u;
    case kSemanticNormal:
        return usageIndex == 0 ? 2u : 0u;
    case kSemanticColor:
        return usageIndex == 0 ? 4u : 8u;
    case kSemanticTexture:
        return usageIndex < 28 ? 16u << usageIndex : 0u;
    default:
        return 0u;
    }
}

// Bits 4 and up, the texture sets of streamBit; unbind tests them to learn whether it moved the
// active texture unit.
constexpr uint32_t kTextureStreams = ~0u << 4;

} // namespace

// Only the dynamic usage gets the streaming hint. The hint is kept because a discarding lock
// allocates the buffer again with it.
OGLVertexArray::OGLVertexArray(OGLDevice* device, uint32_t usage, bool bufferObjects)
    : OGLResource(device, true), mBufferUsage(usage == kUsageDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW),
      mBufferObjects(bufferObjects), mSkinningAllowed(usage == kUsageSkinned)
{}

OGLVertexArray::~OGLVertexArray()
{
    // Without a device there is no context to delete the buffer name in, so the GL work is
    // skipped. With one, the device must first drop its pointer to this array, or it would keep
    // the address of a destroyed object.
    if (OGLDevice* owner = device()) {
        if (owner->boundVertexArray() == this)
            owner->setBoundVertexArray(nullptr);
        if (mBuffer) {
            owner->makeCurrent();
            gl.glDeleteBuffers(1, &mBuffer);
        }
    }
}

ZUtils::Result OGLVertexArray::getComponent(uint32_t number, uint32_t& type, uint32_t& usage, uint32_t& usageIndex)
{
    // A number past the last component is an ordinary answer and raises no error, so a caller can
    // count up from 0 until it gets kNoInterface.
    if (number >= mComponents.size())
        return ZUtils::kNoInterface;
    const Component& component = mComponents[number];
    type = component.type;
    usage = component.usage;
    usageIndex = component.usageIndex;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLVertexArray::setComponent(uint32_t type, uint32_t usage, uint32_t usageIndex)
{
    // The layout is fixed once storage exists; an unknown type has no size.
    if (type >= kFieldTypeCount || mVertexCount != 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "VertexArray::setComponent called with invalid component",
                                  drawLogCategory());
    // The record size so far is the new field's offset, so it is stored before the size grows.
    // Fields of 12 and then 4 bytes get offsets 0 and 12 and leave a record of 16 bytes.
    mComponents.push_back(Component{type, usage, usageIndex, mVertexSize, kGLComponents[type], kGLTypes[type], false});
    mStreams |= streamBit(usage, usageIndex);
    mVertexSize += fieldSize(type);
    // unlock swaps the bytes of such colours in place, which reads the mapped buffer as well as
    // writing it, so the mapping needs read access.
    if (type == kFieldColor4b)
        mReadBack = true;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLVertexArray::setVertexCount(uint32_t count)
{
    if (mOpenLocks != 0 || mVertexCount != 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "VertexArray::setVertexCount called twice", drawLogCategory());
    // Arrays that carry blend weights and indices are skinned here whatever their
    // usage: the short palettes of the scene's meshes come in static arrays, and this
    // device has no shader that skins them.
    if (mSkinningAllowed || (find(kSemanticBlendWeight, 0) && find(kSemanticBlendIndices, 0)))
        mSkinned = takeSkinningLayout();
    // Multiplied in 64 bits so that the limit sees the true size: 0x10000000 vertices of 32 bytes
    // make 0x200000000, which would wrap to 0 in 32 bits.
    const uint64_t bytes = uint64_t(count) * mVertexSize;
    if (bytes > 0x7FFFFFFFu)
        return kOutOfMemory;
    OGLDevice* owner = device();
    // Skinned vertices are read by the processor: they stay in memory.
    if (mBufferObjects && owner && !mSkinned) {
        owner->makeCurrent();
        gl.glGenBuffers(1, &mBuffer);
        gl.glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, mBufferUsage);
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        owner->checkGLError("VertexArray::setVertexCount");
    } else {
        mMemory.assign(size_t(bytes), 0);
    }
    // Set only once the storage exists; a nonzero count is what makes setComponent and a further
    // setVertexCount refuse.
    mVertexCount = count;
    return ZUtils::kSuccess;
}

// Nothing refuses a component added twice, and the first match wins. The pointer goes into the
// component vector, so it holds only until the next setComponent.
OGLVertexArray::Component* OGLVertexArray::find(uint32_t usage, uint32_t usageIndex)
{
    for (Component& component : mComponents)
        if (component.usage == usage && component.usageIndex == usageIndex)
            return &component;
    return nullptr;
}

// Returns the address of the component in the first locked vertex; the caller steps from record to
// record by `stride`. A null return leaves no lock counted, so it needs no unlock.
void* OGLVertexArray::lock(uint32_t usage, uint32_t usageIndex, uint32_t firstVertex, uint32_t vertexCount,
                           uint32_t lockMode, uint32_t& stride)
{
    OGLDevice* owner = device();
    if (!owner) {
        ZUtils::raiseError(ZUtils::kInvalidData, "VertexArray::lock - renderer is not running", drawLogCategory());
        return nullptr;
    }
    // The first test keeps the subtraction from wrapping. With 100 vertices, a lock of 20 from
    // vertex 90 is refused because only 10 remain.
    Component* component = find(usage, usageIndex);
    // A range beyond the vertices would let the caller write past the storage.
    if (!component || firstVertex > mVertexCount || vertexCount > mVertexCount - firstVertex)
        return nullptr;
    uint8_t* data = mMemory.data();
    if (mBuffer) {
        owner->makeCurrent();
        // Only the first open lock maps the buffer, since GL cannot map it twice; later ones reuse
        // the address, and their discard mode has no effect.
        if (mOpenLocks == 0) {
            gl.glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
            // Allocating the same size with no data lets the driver hand out fresh storage instead
            // of waiting for draws that still read the old one. The old contents are lost.
            if (lockMode == kLockDiscard)
                gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertexCount) * mVertexSize, nullptr, mBufferUsage);
            mMapped = static_cast<uint8_t*>(gl.glMapBuffer(GL_ARRAY_BUFFER, mReadBack ? GL_READ_WRITE : GL_WRITE_ONLY));
            gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
            if (!mMapped)
                return nullptr;
        }
        data = mMapped;
    }
    // There is one range for the whole array: a further lock replaces it, and unlock works on the
    // range of the latest lock.
    mFirstLocked = firstVertex;
    // A count of 0 means all vertices from the first one on: from vertex 90 of 100, that is 10.
    mLockedCount = vertexCount == 0 ? mVertexCount - firstVertex : vertexCount;
    ++mOpenLocks;
    component->locked = true;
    stride = mVertexSize;
    return data + size_t(firstVertex) * mVertexSize + component->offset;
}

ZUtils::Result OGLVertexArray::unlock(uint32_t usage, uint32_t usageIndex)
{
    Component* component = find(usage, usageIndex);
    // Unlocking a component that is absent or not locked succeeds and changes nothing, so the lock
    // count cannot fall below zero.
    if (!component || !component->locked || mOpenLocks == 0)
        return ZUtils::kSuccess;
    // The work on the written data has to come before the unmapping below, while the address is
    // still valid.
    uint8_t* data = mBuffer ? mMapped : mMemory.data();
    if (component->type == kFieldColor4b && data) {
        // The colour was written blue first; GL reads red first.
        uint8_t* vertex = data + size_t(mFirstLocked) * mVertexSize + component->offset;
        for (uint32_t i = 0; i < mLockedCount; ++i, vertex += mVertexSize)
            std::swap(vertex[0], vertex[2]);
    }
    if (mSkinned && component->usage == kSemanticBlendIndices && component->usageIndex == 0 && data)
        noteLargestBlendIndex(data);
    component->locked = false;
    // Other components may still be written through the same mapping, so it is closed only when
    // the last lock ends.
    if (--mOpenLocks == 0) {
        mFirstLocked = 0;
        mLockedCount = 0;
        if (mBuffer && device()) {
            device()->makeCurrent();
            gl.glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
            gl.glUnmapBuffer(GL_ARRAY_BUFFER);
            gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
            mMapped = nullptr;
            device()->checkGLError("VertexArray::unlock");
        }
    }
    return ZUtils::kSuccess;
}

// With a buffer bound, GL takes a pointer as a byte offset into it. A null base plus a component's
// offset gives just that, while for vertices in memory the sum is a real address.
const uint8_t* OGLVertexArray::base() const
{
    return mBuffer ? nullptr : mMemory.data();
}

// Sets the pointers of all fixed-function components. `enabled` tells that the client states are
// on already, so only the pointers change. The context must be current, as this does not make it
// so.
void OGLVertexArray::bind(bool enabled)
{
    // Left bound: the pointers below refer to it (0 for vertices in memory).
    gl.glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    auto enable = [enabled](GLenum stream) {
        if (!enabled)
            gl.glEnableClientState(stream);
    };
    const uint8_t* start = base();
    for (const Component& c : mComponents) {
        const void* pointer = start + c.offset;
        switch (c.usage) {
        case kSemanticPosition:
            if (c.usageIndex != 0)
                break;
            gl.glVertexPointer(c.glComponents, c.glType, GLsizei(mVertexSize), pointer);
            enable(GL_VERTEX_ARRAY);
            break;
        case kSemanticNormal:
            if (c.usageIndex != 0)
                break;
            gl.glNormalPointer(c.glType, GLsizei(mVertexSize), pointer);
            enable(GL_NORMAL_ARRAY);
            break;
        case kSemanticColor:
            if (c.usageIndex == 0) {
                gl.glColorPointer(c.glComponents, c.glType, GLsizei(mVertexSize), pointer);
                enable(GL_COLOR_ARRAY);
            } else if (gl.glSecondaryColorPointerEXT) {
                // GL accepts only three components for the secondary colour, so the fourth byte is
                // left out and the stride steps over it.
                gl.glSecondaryColorPointerEXT(3, c.glType, GLsizei(mVertexSize), pointer);
                enable(GL_SECONDARY_COLOR_ARRAY_EXT);
            }
            break;
        case kSemanticTexture:
            // The texture coordinate pointer belongs to the active client unit, so the unit is
            // selected first. It stays on the last set's unit until unbind returns it to 0.
            if (gl.glClientActiveTexture)
                gl.glClientActiveTexture(GL_TEXTURE0 + c.usageIndex);
            gl.glTexCoordPointer(c.glComponents, c.glType, GLsizei(mVertexSize), pointer);
            enable(GL_TEXTURE_COORD_ARRAY);
            break;
        default:
            break;
        }
    }
    mBound = true;
}

// False means the array has no such component, and the location is then left as it was.
bool OGLVertexArray::pointAttribute(GLuint location, uint32_t usage, uint32_t usageIndex, bool on)
{
    const Component* c = component(usage, usageIndex);
    if (!c)
        return false;
    pointAttributeAt(location, *c, on);
    return true;
}

void OGLVertexArray::pointAttributeAt(GLuint location, const Component& c, bool on)
{
    if (!on) {
        gl.glDisableVertexAttribArrayARB(location);
        return;
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // The attribute keeps the buffer bound at this call. GL_FALSE leaves integers unscaled: a byte
    // of 255 reaches the program as 255.0, not 1.0.
    gl.glVertexAttribPointerARB(location, c.glComponents, c.glType, GL_FALSE, GLsizei(mVertexSize), base() + c.offset);
    gl.glEnableVertexAttribArrayARB(location);
}

void OGLVertexArray::unbind()
{
    if (!mBound)
        return;
    // Cleared even when the device is gone, so a second call returns at once.
    mBound = false;
    if (!device())
        return;
    device()->makeCurrent();
    // Mirrors the cases of bind, so that each client state turned on there is turned off here; one
    // left on would make later draws read this array's pointers.
    for (const Component& c : mComponents) {
        switch (c.usage) {
        case kSemanticPosition:
            if (c.usageIndex == 0)
                gl.glDisableClientState(GL_VERTEX_ARRAY);
            break;
        case kSemanticNormal:
            if (c.usageIndex == 0)
                gl.glDisableClientState(GL_NORMAL_ARRAY);
            break;
        case kSemanticColor:
            if (c.usageIndex == 0) {
                gl.glDisableClientState(GL_COLOR_ARRAY);
                device()->colorStreamUnbound();
            } else if (gl.glSecondaryColorPointerEXT) {
                gl.glDisableClientState(GL_SECONDARY_COLOR_ARRAY_EXT);
            }
            break;
        case kSemanticTexture:
            if (gl.glClientActiveTexture)
                gl.glClientActiveTexture(GL_TEXTURE0 + c.usageIndex);
            gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            break;
        default:
            break;
        }
    }
    if ((mStreams & kTextureStreams) && gl.glClientActiveTexture)
        gl.glClientActiveTexture(GL_TEXTURE0);
}

} // namespace ZDraw

namespace ZDraw {

const OGLVertexArray::Component* OGLVertexArray::component(uint32_t usage, uint32_t usageIndex) const
{
    for (const Component& c : mComponents)
        if (c.usage == usage && c.usageIndex == usageIndex)
            return &c;
    return nullptr;
}

// The stream is chosen by the arguments, not by the component's own usage, so a component can feed
// another stream than its own. It enables nothing, which is left to enableStream, and puts the
// client unit back to 0 after a texture set.
void OGLVertexArray::pointStream(const Component& c, uint32_t usage, uint32_t usageIndex)
{
    gl.glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const void* pointer = base() + c.offset;
    const GLsizei stride = GLsizei(mVertexSize);
    switch (usage) {
    case kSemanticPosition:
        if (usageIndex == 0)
            gl.glVertexPointer(c.glComponents, c.glType, stride, pointer);
        break;
    case kSemanticNormal:
        if (usageIndex == 0)
            gl.glNormalPointer(c.glType, stride, pointer);
        break;
    case kSemanticColor:
        if (usageIndex == 0)
            gl.glColorPointer(c.glComponents, c.glType, stride, pointer);
        else if (gl.glSecondaryColorPointerEXT)
            gl.glSecondaryColorPointerEXT(3, c.glType, stride, pointer);
        break;
    case kSemanticTexture:
        if (gl.glClientActiveTexture)
            gl.glClientActiveTexture(GL_TEXTURE0 + usageIndex);
        gl.glTexCoordPointer(c.glComponents, c.glType, stride, pointer);
        if (gl.glClientActiveTexture)
            gl.glClientActiveTexture(GL_TEXTURE0);
        break;
    default:
        break;
    }
}

// Looks at no component and leaves mBound alone, so unbind does not undo it by itself: a stream
// turned on here is turned off by a call with `on` false.
void OGLVertexArray::enableStream(uint32_t usage, uint32_t usageIndex, bool on)
{
    auto set = [on](GLenum stream) {
        if (on)
            gl.glEnableClientState(stream);
        else
            gl.glDisableClientState(stream);
    };
    switch (usage) {
    case kSemanticPosition:
        if (usageIndex == 0)
            set(GL_VERTEX_ARRAY);
        break;
    case kSemanticNormal:
        if (usageIndex == 0)
            set(GL_NORMAL_ARRAY);
        break;
    case kSemanticColor:
        if (usageIndex == 0)
            set(GL_COLOR_ARRAY);
        else if (gl.glSecondaryColorPointerEXT)
            set(GL_SECONDARY_COLOR_ARRAY_EXT);
        break;
    case kSemanticTexture:
        if (gl.glClientActiveTexture)
            gl.glClientActiveTexture(GL_TEXTURE0 + usageIndex);
        set(GL_TEXTURE_COORD_ARRAY);
        if (gl.glClientActiveTexture)
            gl.glClientActiveTexture(GL_TEXTURE0);
        break;
    default:
        break;
    }
}

bool OGLVertexArray::readRecord(const Component& c, uint32_t vertex, float* values)
{
    // Only the float types are read, so `values` needs room for four floats at most. Byte fields
    // and vertices past the end give false with `values` untouched.
    if (c.type > kFieldVec4f || vertex >= mVertexCount)
        return false;
    // With records of 24 bytes, the field at offset 12 of vertex 10 starts at byte 252.
    const size_t at = size_t(vertex) * mVertexSize + c.offset;
    const size_t bytes = fieldSize(c.type);
    if (!mBuffer) {
        std::memcpy(values, mMemory.data() + at, bytes);
        return true;
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const auto* mapped = static_cast<const uint8_t*>(gl.glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
    if (mapped)
        std::memcpy(values, mapped + at, bytes);
    gl.glUnmapBuffer(GL_ARRAY_BUFFER);
    return mapped != nullptr;
}

} // namespace ZDraw
