// An interleaved vertex array of the OpenGL device: its vertices live in a GL buffer
// object (or in memory without buffer objects); locking maps the buffer.
#pragma once

#include <stdint.h>

#include <vector>

#include <GL/gl.h>

#include "OGLAttributeSource.h"
#include "OGLResource.h"
#include "zdrawstates/OwnObject.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class OGLVertexArrayIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLVertexArrayIdentity, ZUtils::Unknown, "{A16FC884-035A-11D9-B416-00A0C9302C7B}");
};

class OGLVertexArray : public ZUtils::Implement<VertexArray, OGLVertexArrayIdentity>,
                       public OGLResource,
                       public OGLAttributeSource {
public:
    struct Component {
        uint32_t type;
        uint32_t usage;
        uint32_t usageIndex;
        uint32_t offset;
        GLint glComponents;
        GLenum glType;
        bool locked;
    };

    OGLVertexArray(OGLDevice* device, uint32_t usage, bool bufferObjects);
    ~OGLVertexArray() override;

    // The driver's own array behind an interface, or null for a foreign one.
    static ZUtils::Ptr<OGLVertexArray> fromForeign(ZUtils::Unknown* object)
    {
        return ownObject<OGLVertexArray, OGLVertexArrayIdentity>(object);
    }

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    uint32_t getVertexCount() override { return mVertexCount; }
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mComponents.size()); }
    ZUtils::Result getComponent(uint32_t number, uint32_t& type, uint32_t& usage, uint32_t& usageIndex) override;
    ZUtils::Result setComponent(uint32_t type, uint32_t usage, uint32_t usageIndex) override;
    ZUtils::Result setVertexCount(uint32_t count) override;
    void* lock(uint32_t usage, uint32_t usageIndex, uint32_t firstVertex, uint32_t vertexCount, uint32_t lockMode,
               uint32_t& stride) override;
    ZUtils::Result unlock(uint32_t usage, uint32_t usageIndex) override;
    ZUtils::Result reservedVertexOperation(uint32_t) override { return ZUtils::kNotImplemented; }

    // Points GL's fixed-function streams (position, normal, colours, texture
    // coordinates) at the components, enabling them unless `enabled` says the previous
    // array left the same streams on; unbind disables them again.
    void bind(bool enabled);
    void unbind();
    // Forgets the binding without GL calls: the next array uses the same streams.
    void forgetBinding() { mBound = false; }
    // A generic GLSL attribute at `location` reading the component (usage, usage
    // index) as it is stored (not normalised), or (on false) turned off again; false
    // when the array has no such component.
    bool pointAttribute(GLuint location, uint32_t usage, uint32_t usageIndex, bool on) override;
    // The same for a component of this array.
    void pointAttributeAt(GLuint location, const Component& component, bool on);
    // One bit per fixed-function stream the array enables.
    uint32_t streams() const { return mStreams; }

    // Skinning on the processor. An array made for skinning whose components all fit
    // the skinning layout (64-byte vertices: position at 0, blend indices at 12 (28
    // for the second set), normal at 16, blend weights at 32 (48), texture coordinates
    // at 48) keeps its vertices in memory and is drawn through a derived array of
    // positions, normals and texture coordinates, blended again whenever the world or
    // a palette matrix changed.
    bool isSkinned() const { return mSkinned; }
    uint32_t blendWeightCount() const { return mWeightCount; }
    uint32_t largestBlendIndex() const { return mLargestBlendIndex; }
    // The array to draw: the derived one, blended for the device's current palette.
    OGLVertexArray* arrayToDraw();
    uint32_t vertexSize() const { return mVertexSize; }

    // Streams of a multi-stream array: the component (usage, usage index), pointed at
    // as the fixed-function stream of another usage; enableStream/disableStream turn
    // that stream on and off. readRecord copies the component of one vertex as floats
    // (at most four; false for a component that is not floats).
    const Component* component(uint32_t usage, uint32_t usageIndex) const;
    void pointStream(const Component& component, uint32_t usage, uint32_t usageIndex);
    static void enableStream(uint32_t usage, uint32_t usageIndex, bool on);
    bool readRecord(const Component& component, uint32_t vertex, float* values);

private:
    Component* find(uint32_t usage, uint32_t usageIndex);
    // Moves the components to the skinning layout when all fit; false otherwise.
    bool takeSkinningLayout();
    void noteLargestBlendIndex(const uint8_t* data);
    // Blends every vertex into the derived array.
    void skin(OGLVertexArray& derived);
    // Where component data starts for GL: the buffer offset 0, or the memory.
    const uint8_t* base() const;

    GLenum mBufferUsage;
    bool mBufferObjects;
    std::vector<Component> mComponents;
    uint32_t mVertexSize = 0;
    uint32_t mVertexCount = 0;
    GLuint mBuffer = 0;
    std::vector<uint8_t> mMemory;
    uint8_t* mMapped = nullptr;
    bool mReadBack = false;
    uint32_t mOpenLocks = 0;
    uint32_t mFirstLocked = 0;
    uint32_t mLockedCount = 0;
    bool mBound = false;
    uint32_t mStreams = 0;
    bool mSkinningAllowed;
    bool mSkinned = false;
    uint32_t mWeightCount = 0;
    bool mSecondWeightSet = false;
    uint32_t mLargestBlendIndex = 0;
    ZUtils::Ptr<OGLVertexArray> mDerived;
    uint32_t mSkinnedFor = 0;
};

} // namespace ZDraw
