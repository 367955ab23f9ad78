// A model of the OpenGL device: a vertex array, a primitive type and, when indexed,
// an index list in a GL element buffer (or in memory without buffer objects).
#pragma once

#include <stdint.h>

#include <vector>

#include <GL/gl.h>

#include "OGLGLSLProgram.h"
#include "OGLMultiVertexArray.h"
#include "OGLVertexArray.h"
#include "zdrawstates/ModelFields.h"
#include "zdrawstates/OwnObject.h"
#include "zmath/Box.h"

namespace ZDraw {

// The primitive types this driver draws: the shared ones and triangle fans.
inline constexpr uint32_t kGLPrimitiveTriangleFan = 5;

class OGLModelIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLModelIdentity, ZUtils::Unknown, "{A16FC885-035A-11D9-B416-00A0C9302C7B}");
};

class OGLModel : public ModelFields<ZUtils::Implement<Model, OGLModelIdentity>>, public OGLResource {
public:
    // Over a vertex array or (vertices null) a multi-stream array.
    OGLModel(OGLDevice* device, uint32_t usage, uint32_t primitiveType, bool indexed, OGLVertexArray* vertices,
             OGLMultiVertexArray* streams, bool bufferObjects);
    ~OGLModel() override;

    static ZUtils::Ptr<OGLModel> fromForeign(ZUtils::Unknown* object)
    {
        return ownObject<OGLModel, OGLModelIdentity>(object);
    }

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    uint32_t getIndexCount() override { return mElementCount; }
    uint32_t getBytesPerIndex() override { return mBytesPerIndex; }
    ZUtils::Result allocateIndices(uint32_t count, uint32_t bytesPerIndex) override;
    void* lockIndices(uint32_t first, uint32_t count, uint32_t lockMode) override;
    ZUtils::Result unlockIndices() override;
    ZUtils::Result releaseVertexData() override { return ZUtils::kSuccess; }
    ZUtils::Result getMultiVertexArray(MultiVertexArray** array) override;
    ZUtils::Result getVertexArray(VertexArray** array) override;
    ZUtils::Result reservedModelOperation(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result setIndexRange(uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }

    // Draws with the device's current states (prepared by the caller, whose context is
    // current), with the program bound around the draw when one is given; false when
    // the box is outside the view and nothing was drawn.
    bool draw(OGLProgram* program = nullptr);
    uint32_t primitiveCount() const { return mPrimitiveCount; }

private:
    // The draw call of the elements (indexed or not) from the streams bound.
    void drawElements();

    GLenum mIndexUsage;
    GLenum mMode;
    bool mBufferObjects;
    ZUtils::Ptr<OGLVertexArray> mVertices;
    ZUtils::Ptr<OGLMultiVertexArray> mStreams;
    uint32_t mBytesPerIndex = 0;
    uint32_t mElementCount = 0;
    uint32_t mPrimitiveCount = 0;
    GLuint mIndexBuffer = 0;
    std::vector<uint8_t> mIndexMemory;
    uint8_t* mMappedIndices = nullptr;
    uint32_t mSmallestIndex = 0;
    uint32_t mLargestIndex = 0;
};

} // namespace ZDraw
