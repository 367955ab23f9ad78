// The driver's GLSL program. At link time every active uniform is bound to a device
// state by its name ("State" + a standard state's name, with an optional "_n" index,
// or else a user-defined state of that name, declared on the device), every sampler
// uniform to the device sampler entry of its name, and every vertex attribute to a
// vertex component by its usage name ("gl_" attributes to the fixed-function
// streams); a program of compute shaders binds its image uniforms to the textures of
// the sampler entries of their names. Each bind reads the states from the device and
// uploads them, so the program needs no feeding per frame.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include "OGLDevice.h"
#include "OGLResource.h"
#include "zdraw/Compute.h"
#include "zdraw/GLSLProgram.h"
#include "zutils/Implement.h"

namespace ZDraw {

class OGLAttributeSource;

// The driver's side of a program that the programmable shader binds around a draw.
class OGLProgram : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLProgram, ZUtils::Unknown, "{2ED66E01-07DC-11D9-B416-00A0C9302C7B}");
    // Makes the program current with its uniforms, samplers and attributes (the
    // vertices, a vertex array or a multi-stream array, may be null: no attributes are
    // pointed).
    virtual void bind(OGLAttributeSource* vertices) = 0;
    virtual void unbind(OGLAttributeSource* vertices) = 0;
    // Whether the program reads blend weights and indices: it skins the vertices
    // itself, so a skinned vertex array is drawn as it is, not skinned on the processor.
    virtual bool skinsVertices() const = 0;
};

class OGLGLSLProgram : public ZUtils::Implement<GLSLProgram, OGLProgram, GLSLComputeProgram>, public OGLResource {
public:
    explicit OGLGLSLProgram(OGLDevice* device);
    ~OGLGLSLProgram() override;

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    ZUtils::Result reservedProgramOperation(uint32_t, uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setSamplerEntry(const char* name, uint32_t entry) override;
    ZUtils::Result logDisassembly() override;
    ZUtils::Result trackState(const char* uniform, uint32_t id, uint32_t index) override;
    ZUtils::Result addVertexShaderFromMedia(ZIO::MediaObject* source, uint32_t count,
                                            const ShaderDefine* defines) override;
    ZUtils::Result addVertexShader(const char* source, uint32_t count, const ShaderDefine* defines) override;
    ZUtils::Result addFragmentShaderFromMedia(ZIO::MediaObject* source, uint32_t count,
                                              const ShaderDefine* defines) override;
    ZUtils::Result addFragmentShader(const char* source, uint32_t count, const ShaderDefine* defines) override;
    ZUtils::Result link() override;
    const char* getErrorLog() override { return mErrorLog.c_str(); }
    // GLSLComputeProgram: compute shaders, for a program of compute shaders only.
    ZUtils::Result addComputeShaderFromMedia(ZIO::MediaObject* source, uint32_t count,
                                             const ShaderDefine* defines) override;
    ZUtils::Result addComputeShader(const char* source, uint32_t count, const ShaderDefine* defines) override;

    void bind(OGLAttributeSource* vertices) override;
    void unbind(OGLAttributeSource* vertices) override;
    bool skinsVertices() const override;

    // What the link found, for tests and the shader.
    struct Tracked {
        GLint location;
        uint32_t id;
        uint32_t type; // the state's value type
        uint32_t index;
        GLenum glslType;
        // The value this program last got, while `uploaded` says it has one: a program
        // keeps its uniforms from bind to bind, so an unchanged value is not sent again.
        std::array<uint32_t, 16> last{};
        bool uploaded = false;
    };
    struct Attribute {
        GLint location; // -1 for the built-in "gl_" attributes
        uint32_t usage;
        uint32_t usageIndex;
    };
    const std::vector<Tracked>& tracked() const { return mTracked; }
    const std::vector<Attribute>& attributes() const { return mAttributes; }
    const std::vector<StateKey>& samplerEntries() const { return mSamplerEntries; }
    // The sampler entries whose textures the image uniforms read and write, by unit.
    const std::vector<StateKey>& imageEntries() const { return mImageEntries; }
    GLhandleARB glProgram() const { return mProgram; }

private:
    ZUtils::Result addShader(GLenum stage, const char* source, uint32_t count, const ShaderDefine* defines);
    ZUtils::Result addShaderFromMedia(GLenum stage, ZIO::MediaObject* source, uint32_t count,
                                      const ShaderDefine* defines);
    // The active uniform's GLSL type and array size; false when there is none.
    bool findUniform(const char* name, GLenum& type, GLint& size) const;
    void mapUniform(const std::string& name, GLenum type, GLint size);
    void mapAttribute(GLint location, const std::string& name);
    // The image uniform takes the next image unit, bound to the sampler entry of its name.
    void mapImage(const std::string& name);
    void forgetMappings();
    void uploadUniforms();

    std::vector<GLhandleARB> mVertexShaders;
    std::vector<GLhandleARB> mFragmentShaders;
    std::vector<GLhandleARB> mComputeShaders;
    GLhandleARB mProgram = 0;
    // A vertex shader writes gl_PointSize: GL takes the size from the program only
    // while the program point size is enabled, which this program's binds do.
    bool mSetsPointSize = false;
    // A stage reads a fixed-function matrix (gl_ModelViewMatrix, ftransform() ...): the
    // device loads its matrices into GL before this program's draws. Programs that
    // read the matrices only from their tracked uniforms leave GL's alone.
    bool mReadsFixedMatrices = false;
    std::vector<Tracked> mTracked;
    std::vector<Attribute> mAttributes;
    std::vector<StateKey> mUserStates;
    std::vector<GLint> mSamplerLocations;
    std::vector<StateKey> mSamplerEntries;
    // The texture target each unit's sampler reads.
    std::vector<GLenum> mSamplerTargets;
    std::vector<StateKey> mImageEntries;
    std::string mErrorLog;
};

} // namespace ZDraw
