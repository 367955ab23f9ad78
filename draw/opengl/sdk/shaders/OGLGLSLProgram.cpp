// A GLSL program on the OpenGL device: its stages, link, and the uniforms it tracks.
//
// What is where: vertex usages and uniform type tables; construction; adding vertex,
// fragment and compute stages from text or media; link and the mapping of uniforms,
// images and attributes; sampler entries; tracked states; bind, unbind and the upload
// of uniforms.
#include "OGLGLSLProgram.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "GLFunctions.h"
#include "OGLVertexArray.h"
#include "zio/Media.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZDraw {
namespace {

// Builds a GLSL program from separately compiled stages and keeps its inputs fed from the device.
// Adding a stage compiles it and appends it to a list; link attaches the listed stages and then
// asks GL for the active uniforms and attributes, sorting them into tracked states, sampler units,
// image units and vertex attributes. Those lists are the shared state: bind walks them to set up a
// draw, and unbind turns the attributes off again. Linking empties them first, so trackState and
// setSamplerEntry calls belong after a successful link and have to be repeated after the next one.
constexpr ZUtils::Result kNoMediaObject = ZUtils::resultCode(0x80040001);

// The vertex usages by name, in usage order: attribute names are matched against them.
constexpr const char* kUsageNames[10] = {"Position", "BlendWeight", "BlendIndices", "Normal", "Tangent",
                                         "Binormal", "Color",       "Fog",          "Depth",  "Texture"};

// Pairs a built-in GLSL input with the vertex component it stands for, so gl_SecondaryColor is the
// colour usage with index 1. mapAttribute compares the whole name here, unlike the looser match it
// uses for other attributes.
struct BuiltInAttribute {
    const char* name;
    uint32_t usage;
    uint32_t usageIndex;
};
constexpr BuiltInAttribute kBuiltInAttributes[] = {{"gl_Vertex", kSemanticPosition, 0},
                                                   {"gl_Normal", kSemanticNormal, 0},
                                                   {"gl_Color", kSemanticColor, 0},
                                                   {"gl_SecondaryColor", kSemanticColor, 1},
                                                   {"gl_MultiTexCoord0", kSemanticTexture, 0},
                                                   {"gl_MultiTexCoord1", kSemanticTexture, 1},
                                                   {"gl_MultiTexCoord2", kSemanticTexture, 2},
                                                   {"gl_MultiTexCoord3", kSemanticTexture, 3},
                                                   {"gl_MultiTexCoord4", kSemanticTexture, 4},
                                                   {"gl_MultiTexCoord5", kSemanticTexture, 5},
                                                   {"gl_MultiTexCoord6", kSemanticTexture, 6},
                                                   {"gl_MultiTexCoord7", kSemanticTexture, 7}};
// Vertex inputs the GL counts out itself, which no stream of the model feeds.
constexpr const char* kGeneratedInputs[] = {"gl_VertexID", "gl_InstanceID", "gl_InstanceIDARB"};

// The value type a GLSL type carries; 0 for types that are not supported.
uint32_t valueTypeOf(GLenum type)
{
    // The vector sizes share one value type, as do mat3 and mat4, so the GLSL type is kept beside
    // it in Tracked to pick the upload call later. Types such as mat2 or the bool vectors fall
    // through to 0, which makes mapUniform log the uniform and leave it untracked.
    switch (type) {
    case GL_BOOL_ARB:
        return kStateBool;
    case GL_INT:
        return kStateInt;
    case GL_FLOAT:
        return kStateFloat;
    case GL_FLOAT_VEC2_ARB:
    case GL_FLOAT_VEC3_ARB:
    case GL_FLOAT_VEC4_ARB:
        return kStateVec4f;
    case GL_FLOAT_MAT3_ARB:
    case GL_FLOAT_MAT4_ARB:
        return kStateMatrix;
    case GL_INT_VEC2_ARB:
    case GL_INT_VEC3_ARB:
    case GL_INT_VEC4_ARB:
        return kStateVec4i;
    default:
        return 0;
    }
}

bool isImageType(GLenum type)
{
    // An image type outside these three is passed by link to mapUniform, which reports it as
    // unsupported.
    return type == GL_IMAGE_2D || type == GL_IMAGE_3D || type == GL_IMAGE_CUBE;
}

bool isSamplerType(GLenum type)
{
    return type == GL_SAMPLER_2D_ARB || type == GL_SAMPLER_3D_ARB || type == GL_SAMPLER_CUBE_ARB ||
           type == GL_SAMPLER_2D_ARRAY || type == GL_SAMPLER_2D_SHADOW_ARB;
}

// The texture target a sampler uniform of the GLSL type reads.
GLenum samplerTarget(GLenum type)
{
    switch (type) {
    case GL_SAMPLER_3D_ARB:
        return GL_TEXTURE_3D;
    case GL_SAMPLER_CUBE_ARB:
        return GL_TEXTURE_CUBE_MAP;
    case GL_SAMPLER_2D_ARRAY:
        return GL_TEXTURE_2D_ARRAY;
    // Plain and shadow 2D samplers both end here; setSamplerEntry has ruled out non-sampler types
    // before it asks.
    default:
        return GL_TEXTURE_2D;
    }
}

// Whether a uniform of the GLSL type can carry a state of the value type; the
// mismatch is logged.
bool checkUniformType(uint32_t valueType, GLenum type)
{
    // Stays null when the types agree, so one test after the switch covers both outcomes.
    const char* expected = nullptr;
    switch (valueType) {
    case kStateBool:
        if (type != GL_BOOL_ARB)
            expected = "a bool";
        break;
    case kStateInt:
        if (type != GL_INT)
            expected = "an int";
        break;
    case kStateFloat:
        if (type != GL_FLOAT)
            expected = "a float";
        break;
    // A four-component state may feed a shorter vector: uploadUniforms then sends just the leading
    // two or three components.
    case kStateVec4f:
        if (type != GL_FLOAT_VEC2_ARB && type != GL_FLOAT_VEC3_ARB && type != GL_FLOAT_VEC4_ARB)
            expected = "vec2, vec3 or vec4";
        break;
    case kStateMatrix:
        if (type != GL_FLOAT_MAT3_ARB && type != GL_FLOAT_MAT4_ARB)
            expected = "mat3 or mat4";
        break;
    case kStateVec4i:
        break;
    default:
        Z_LOG_ERROR("draw", "GLSLProgram::trackState type mismatch - unexpected void??");
        return false;
    }
    if (expected) {
        Z_LOG_ERROR("draw", "GLSLProgram::trackState type mismatch - expected %s", expected);
        return false;
    }
    return true;
}

// The built-in names through which GLSL reads the matrices GL keeps for the fixed
// function: the model-view and projection matrices and what is derived from them.
constexpr const char* kFixedMatrixNames[] = {"gl_ModelView", "gl_Projection", "gl_NormalMatrix", "ftransform"};

// A plain text search, so a name inside a comment counts too; the cost is an extra applyMatrices
// call at bind. The entries act as prefixes: "gl_ModelView" also finds gl_ModelViewMatrix and
// gl_ModelViewProjectionMatrix. Null text, as a define without a value may have, reads nothing.
bool readsFixedMatrices(const char* text)
{
    if (!text)
        return false;
    for (const char* name : kFixedMatrixNames)
        if (std::strstr(text, name))
            return true;
    return false;
}

uint32_t symbolOf(const std::string& name)
{
    // Without a symbol manager the id is 0 for any name, so callers can't tell names apart by id
    // in that case.
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name.c_str()) : 0;
}

} // namespace

OGLGLSLProgram::OGLGLSLProgram(OGLDevice* device) : OGLResource(device, true) {}

OGLGLSLProgram::~OGLGLSLProgram()
{
    // The user states are withdrawn whether or not the device is running, while the GL program is
    // deleted just when there is a running device whose context can be made current.
    forgetMappings();
    if (device() && device()->isRunning() && mProgram) {
        device()->makeCurrent();
        gl.glDeleteObjectARB(mProgram);
    }
}

// The user states it declared go from the device; the lists start empty.
void OGLGLSLProgram::forgetMappings()
{
    // The keys have to be walked before the list is cleared, since mUserStates is the record of
    // what this program declared. With no device left there is nothing to withdraw from, and the
    // lists are simply emptied.
    if (device())
        for (const StateKey& key : mUserStates)
            device()->undeclareUserState(key.id, key.index);
    mUserStates.clear();
    mTracked.clear();
    mAttributes.clear();
    mSamplerLocations.clear();
    mSamplerEntries.clear();
    mSamplerTargets.clear();
    mImageEntries.clear();
}

ZUtils::Result OGLGLSLProgram::addShader(GLenum stage, const char* source, uint32_t count, const ShaderDefine* defines)
{
    if (!device())
        return ZUtils::kFailure;
    // The compile log goes to mErrorLog. A stage that fails is not added to any list, so a later
    // link can still succeed with the stages that did compile.
    GLhandleARB shader = device()->compileShader(stage, source, count, defines, &mErrorLog);
    if (!shader)
        return ZUtils::kFailure;
    // Remembered because GL ignores gl_PointSize unless a switch is enabled, which bind and unbind
    // take care of. Like the matrix flag below, it is not reset by link, just as the stage lists
    // are kept for linking again.
    if (stage == GL_VERTEX_SHADER_ARB && std::strstr(source, "gl_PointSize"))
        mSetsPointSize = true;
    bool readsMatrices = readsFixedMatrices(source);
    // A define may expand to a matrix name that the source itself doesn't contain, so the values
    // are searched too, stopping at the first hit.
    for (uint32_t i = 0; i < count && !readsMatrices; ++i)
        readsMatrices = readsFixedMatrices(defines[i].value);
    mReadsFixedMatrices = mReadsFixedMatrices || readsMatrices;
    (stage == GL_VERTEX_SHADER_ARB ? mVertexShaders
     : stage == GL_COMPUTE_SHADER  ? mComputeShaders
                                   : mFragmentShaders)
        .push_back(shader);
    return ZUtils::kSuccess;
}

ZUtils::Result OGLGLSLProgram::addShaderFromMedia(GLenum stage, ZIO::MediaObject* source, uint32_t count,
                                                  const ShaderDefine* defines)
{
    if (!source)
        return kNoMediaObject;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::Result opened = source->openRead(0, 0, in.put()); ZUtils::failed(opened))
        return opened;
    std::string text;
    char piece[511];
    // Reads pieces of up to 511 bytes until a successful read yields none, so a short read does
    // not end the text early. A failed read drops what was gathered and no stage is added.
    for (;;) {
        uint32_t got = 0;
        ZUtils::Result read = in->read(piece, sizeof piece, &got, true);
        if (ZUtils::failed(read))
            return read;
        if (got == 0)
            break;
        text.append(piece, got);
    }
    // The text is passed on as a C string, so a zero byte in the media would end the source there.
    return addShader(stage, text.c_str(), count, defines);
}

ZUtils::Result OGLGLSLProgram::addVertexShader(const char* source, uint32_t count, const ShaderDefine* defines)
{
    return addShader(GL_VERTEX_SHADER_ARB, source, count, defines);
}

ZUtils::Result OGLGLSLProgram::addFragmentShader(const char* source, uint32_t count, const ShaderDefine* defines)
{
    return addShader(GL_FRAGMENT_SHADER_ARB, source, count, defines);
}

ZUtils::Result OGLGLSLProgram::addComputeShader(const char* source, uint32_t count, const ShaderDefine* defines)
{
    // Tested before compiling so that a device without compute support answers kNotImplemented and
    // not a general failure.
    if (!device() || !device()->hasComputeShaders())
        return ZUtils::kNotImplemented;
    return addShader(GL_COMPUTE_SHADER, source, count, defines);
}

ZUtils::Result OGLGLSLProgram::addComputeShaderFromMedia(ZIO::MediaObject* source, uint32_t count,
                                                         const ShaderDefine* defines)
{
    if (!device() || !device()->hasComputeShaders())
        return ZUtils::kNotImplemented;
    return addShaderFromMedia(GL_COMPUTE_SHADER, source, count, defines);
}

ZUtils::Result OGLGLSLProgram::addVertexShaderFromMedia(ZIO::MediaObject* source, uint32_t count,
                                                        const ShaderDefine* defines)
{
    return addShaderFromMedia(GL_VERTEX_SHADER_ARB, source, count, defines);
}

ZUtils::Result OGLGLSLProgram::addFragmentShaderFromMedia(ZIO::MediaObject* source, uint32_t count,
                                                          const ShaderDefine* defines)
{
    return addShaderFromMedia(GL_FRAGMENT_SHADER_ARB, source, count, defines);
}

// A second link starts from empty lists: the mappings belong to the new program.
ZUtils::Result OGLGLSLProgram::link()
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return ZUtils::kFailure;
    owner->makeCurrent();
    forgetMappings();
    // The old program goes before the new one is tried. If linking then fails, mProgram stays 0
    // and the lists stay empty, which makes bind return at once and findUniform find nothing.
    if (mProgram) {
        gl.glDeleteObjectARB(mProgram);
        mProgram = 0;
    }
    // GL links a program without stages (it would draw with the fixed pipeline): a
    // program whose every stage failed to compile is no program.
    if (mVertexShaders.empty() && mFragmentShaders.empty() && mComputeShaders.empty()) {
        Z_LOG_ERROR("draw", "shader program link failed: %s", "no stage compiled");
        return ZUtils::kFailure;
    }
    GLhandleARB program = gl.glCreateProgramObjectARB();
    for (GLhandleARB shader : mVertexShaders)
        gl.glAttachObjectARB(program, shader);
    for (GLhandleARB shader : mFragmentShaders)
        gl.glAttachObjectARB(program, shader);
    for (GLhandleARB shader : mComputeShaders)
        gl.glAttachObjectARB(program, shader);
    gl.glLinkProgramARB(program);
    GLint linked = 0;
    gl.glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (!linked) {
        GLint length = 0;
        gl.glGetObjectParameterivARB(program, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
        // The buffer holds at least one character even when GL reports no log. GL's length counts
        // the terminating zero, and the resize to the written count removes it.
        std::string log(size_t(length > 0 ? length : 1), '\0');
        GLsizei written = 0;
        gl.glGetInfoLogARB(program, GLsizei(log.size()), &written, log.data());
        log.resize(size_t(written));
        Z_LOG_ERROR("draw", "shader program link failed: %s", log.c_str());
        mErrorLog = log;
        gl.glDeleteObjectARB(program);
        owner->checkGLError("GLSLProgram::link");
        return ZUtils::kFailure;
    }
    // Has to be set before the loops below: mapUniform, mapImage and setSamplerEntry look up
    // locations through mProgram and not through the local variable.
    mProgram = program;
    GLint count = 0;
    gl.glGetObjectParameterivARB(program, GL_OBJECT_ACTIVE_UNIFORMS_ARB, &count);
    char name[512];
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveUniformARB(program, GLuint(i), sizeof name, &length, &size, &type, name);
        // Samplers and images are picked out first because valueTypeOf has no value type for them
        // and mapUniform would reject them. A sampler starts out bound to the entry named like the
        // uniform; a later setSamplerEntry call can replace that.
        if (isSamplerType(type))
            setSamplerEntry(name, symbolOf(name));
        else if (isImageType(type))
            mapImage(std::string(name, size_t(length)));
        else
            mapUniform(std::string(name, size_t(length)), type, size);
    }
    gl.glGetObjectParameterivARB(program, GL_OBJECT_ACTIVE_ATTRIBUTES_ARB, &count);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.glGetActiveAttribARB(program, GLuint(i), sizeof name, &length, &size, &type, name);
        mapAttribute(gl.glGetAttribLocationARB(program, name), std::string(name, size_t(length)));
    }
    owner->checkGLError("GLSLProgram::link");
    return ZUtils::kSuccess;
}

void OGLGLSLProgram::mapUniform(const std::string& name, GLenum type, GLint size)
{
    // GL usually lists an array once, as "name[0]" with its element count in size. Without a
    // bracket the position is npos and the base is the whole name.
    const size_t bracket = name.find('[');
    const std::string base = name.substr(0, bracket);
    const uint32_t valueType = valueTypeOf(type);
    // Rejecting a uniform here does not fail the link. It is logged, gets no entry in mTracked,
    // and bind leaves its value alone.
    if (valueType == 0) {
        Z_LOG_ERROR("draw", "Unsupported uniform variable type for '%s'", name.c_str());
        return;
    }
    uint32_t id = 0;
    uint32_t start = 0;
    // The prefix "State" is reserved for the device's standard states: a uniform that starts with
    // it but doesn't parse as a state name is logged and skipped, not treated as a user state.
    const bool standard = base.compare(0, 5, "State") == 0;
    if (standard) {
        if (!parseStateName(base.c_str(), id, start)) {
            Z_LOG_ERROR("draw", "Unknown state name %s", base.c_str());
            return;
        }
        if (standardStateType(id) != valueType) {
            Z_LOG_ERROR("draw", "Unsupported uniform variable type for '%s'", name.c_str());
            return;
        }
    } else {
        id = symbolOf(base);
    }
    // The number in the bracket is added to the index from the state name. For a user array
    // "weights[0]" of size 3, start is 0 and the loop tracks indices 0, 1 and 2 at the location,
    // the location + 1 and the location + 2.
    if (bracket != std::string::npos)
        start += uint32_t(std::strtoul(name.c_str() + bracket + 1, nullptr, 10));
    const GLint location = gl.glGetUniformLocationARB(mProgram, name.c_str());
    for (GLint k = 0; k < size; ++k) {
        const uint32_t index = start + uint32_t(k);
        mTracked.push_back(Tracked{location + k, id, valueType, index, type});
        // Standard states exist on the device already. User states are declared one array element
        // at a time and noted in mUserStates so that forgetMappings can withdraw exactly these.
        if (!standard) {
            mUserStates.push_back(StateKey{id, index});
            device()->declareUserState(id, index, valueType, "");
        }
    }
}

void OGLGLSLProgram::mapImage(const std::string& name)
{
    // Images are numbered in the order GL lists them, from 0 and apart from the sampler units, as
    // GL keeps image units and texture units separate.
    const GLint unit = GLint(mImageEntries.size());
    mImageEntries.push_back(StateKey{symbolOf(name), 0});
    // glUniform calls write to the program in use, so this program must be current before the unit
    // is set.
    device()->useProgram(mProgram);
    gl.glUniform1iARB(gl.glGetUniformLocationARB(mProgram, name.c_str()), unit);
}

void OGLGLSLProgram::mapAttribute(GLint location, const std::string& name)
{
    if (name.compare(0, 3, "gl_") == 0) {
        for (const BuiltInAttribute& builtIn : kBuiltInAttributes) {
            if (name == builtIn.name) {
                // The location -1 marks an input with no generic attribute. bind, unbind and
                // skinsVertices pass over such entries.
                mAttributes.push_back(Attribute{-1, builtIn.usage, builtIn.usageIndex});
                return;
            }
        }
        for (const char* generated : kGeneratedInputs) {
            if (name == generated)
                return;
        }
        Z_LOG_ERROR("draw", "Unrecognised gl attribute %s", name.c_str());
        return;
    }
    const size_t digit = name.find_first_of("0123456789");
    const std::string stem = name.substr(0, digit);
    // "Texture3" splits into the stem "Texture" and the index 3; a name without a digit gets index
    // 0.
    const uint32_t usageIndex =
        digit == std::string::npos ? 0 : uint32_t(std::strtoul(name.c_str() + digit, nullptr, 0));
    for (uint32_t usage = 0; usage < 10; ++usage) {
        // The comparison runs over the length of the stem, so a shortened name matches as well:
        // "Tex" finds Texture. The first hit in usage order wins, which makes "Blend" mean
        // BlendWeight and not BlendIndices. Case matters.
        if (std::strncmp(kUsageNames[usage], stem.c_str(), stem.size()) == 0) {
            mAttributes.push_back(Attribute{location, usage, usageIndex});
            return;
        }
    }
    Z_LOG_ERROR("draw", "Unrecognised attribute %s", name.c_str());
}

// Asks GL afresh on each call and compares the full name as GL lists it, including any "[0]". The
// outputs are written for each uniform passed on the way, so they mean something just when the
// result is true.
bool OGLGLSLProgram::findUniform(const char* name, GLenum& type, GLint& size) const
{
    if (!mProgram || !name)
        return false;
    GLint count = 0;
    gl.glGetObjectParameterivARB(mProgram, GL_OBJECT_ACTIVE_UNIFORMS_ARB, &count);
    char found[512];
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        gl.glGetActiveUniformARB(mProgram, GLuint(i), sizeof found, &length, &size, &type, found);
        if (std::strcmp(found, name) == 0)
            return true;
    }
    return false;
}

ZUtils::Result OGLGLSLProgram::setSamplerEntry(const char* name, uint32_t entry)
{
    if (!device() || !device()->isRunning())
        return ZUtils::kFailure;
    device()->makeCurrent();
    GLenum type = 0;
    GLint size = 0;
    // GL lists active uniforms only, so a sampler the shader declares but doesn't use is not
    // found. That counts as success and changes nothing, whereas trackState fails for an unknown
    // name.
    if (!findUniform(name, type, size))
        return ZUtils::kSuccess;
    if (!isSamplerType(type))
        return ZUtils::raiseError(kStateTypeMismatch,
                                  "GLSLProgram::setSampler type mismatch - expected sampler2D, sampler3D, "
                                  "samplerCube or sampler2DShadow",
                                  drawLogCategory());
    const GLint location = gl.glGetUniformLocationARB(mProgram, name);
    // The position in mSamplerLocations is the texture unit. With locations 5 and 9 known, setting
    // the sampler at 9 again reuses unit 1, and one at 12 is appended as unit 2.
    size_t unit = 0;
    while (unit < mSamplerLocations.size() && mSamplerLocations[unit] != location)
        ++unit;
    if (unit == mSamplerLocations.size())
        mSamplerLocations.push_back(location);
    device()->useProgram(mProgram);
    gl.glUniform1iARB(location, GLint(unit));
    // Entries and targets are indexed by unit and must keep the same length, because
    // bindSamplerUnits gets one count for both arrays.
    if (mSamplerEntries.size() < unit + 1) {
        mSamplerEntries.resize(unit + 1, StateKey{0, 0});
        mSamplerTargets.resize(unit + 1, GL_TEXTURE_2D);
    }
    mSamplerEntries[unit] = StateKey{entry, 0};
    mSamplerTargets[unit] = samplerTarget(type);
    device()->checkGLError("GLSLProgram::setSampler");
    return ZUtils::kSuccess;
}

ZUtils::Result OGLGLSLProgram::logDisassembly()
{
    Z_LOG_INFO("draw", "Disassemble not supported for GLSL shaders");
    return ZUtils::kSuccess;
}

ZUtils::Result OGLGLSLProgram::trackState(const char* uniform, uint32_t id, uint32_t index)
{
    if (!device() || !device()->isRunning())
        return ZUtils::kFailure;
    // User states are refused here; those are tracked by link under the uniform's own name.
    if (!isStandardState(id))
        return ZUtils::raiseError(kStateInvalid, "Invalid index", drawLogCategory());
    device()->makeCurrent();
    GLenum type = 0;
    GLint size = 0;
    if (!findUniform(uniform, type, size))
        return ZUtils::kFailure;
    const uint32_t valueType = standardStateType(id);
    if (!checkUniformType(valueType, type))
        return ZUtils::raiseError(kStateTypeMismatch, "State type mismatch", drawLogCategory());
    // The new entry has not been uploaded yet, so the next bind sends its value whatever the state
    // holds. Its index is taken as given.
    mTracked.push_back(Tracked{gl.glGetUniformLocationARB(mProgram, uniform), id, valueType, index, type});
    return ZUtils::kSuccess;
}

void OGLGLSLProgram::bind(OGLAttributeSource* vertices)
{
    OGLDevice* owner = device();
    if (!owner || !mProgram)
        return;
    // Without a vertex stage GL transforms the vertices by its own matrices. The
    // matrices left unloaded stay marked, so the next draw that reads them loads them.
    if (mReadsFixedMatrices || mVertexShaders.empty())
        owner->applyMatrices();
    // Must come before uploadUniforms, whose glUniform calls act on the program in use.
    owner->useProgram(mProgram);
    if (mSetsPointSize)
        gl.glEnable(GL_VERTEX_PROGRAM_POINT_SIZE_ARB);
    if (!mSamplerEntries.empty())
        owner->bindSamplerUnits(uint32_t(mSamplerEntries.size()), mSamplerEntries.data(), mSamplerTargets.data());
    if (!mImageEntries.empty())
        owner->bindImageUnits(uint32_t(mImageEntries.size()), mImageEntries.data());
    uploadUniforms();
    // Without a vertex source the program, its units and its uniforms are still set up; just the
    // attributes are left out.
    if (!vertices)
        return;
    for (const Attribute& attribute : mAttributes)
        if (attribute.location >= 0)
            vertices->pointAttribute(GLuint(attribute.location), attribute.usage, attribute.usageIndex, true);
}

bool OGLGLSLProgram::skinsVertices() const
{
    // Tells whether the shader itself reads blend weights or blend indices, going by the
    // attributes found at link. Before a successful link the list is empty and the answer is
    // false.
    for (const Attribute& attribute : mAttributes)
        if (attribute.location >= 0 &&
            (attribute.usage == kSemanticBlendWeight || attribute.usage == kSemanticBlendIndices))
            return true;
    return false;
}

void OGLGLSLProgram::unbind(OGLAttributeSource* vertices)
{
    // The program stays bound for the next draw; draws without it bind their own or none.
    if (!device())
        return;
    if (mSetsPointSize)
        gl.glDisable(GL_VERTEX_PROGRAM_POINT_SIZE_ARB);
    if (!vertices)
        return;
    // Needs the same vertex source that bind was given, since this turns off the attributes that
    // bind pointed at it.
    for (const Attribute& attribute : mAttributes)
        if (attribute.location >= 0)
            vertices->pointAttribute(GLuint(attribute.location), attribute.usage, attribute.usageIndex, false);
}

// Every tracked uniform is read from the device at every bind and uploaded when it
// differs from the value the program holds.
void OGLGLSLProgram::uploadUniforms()
{
    OGLDevice& owner = *device();
    // Reads the uniform's state into `value`; whether it differs from what was uploaded
    // (and is kept as uploaded from now on).
    auto readChanged = [&owner](Tracked& t, auto& value) {
        owner.getState(t.id, t.index, value);
        // Compares bytes, not numbers: 0.0 and -0.0 count as different, and an unchanged NaN
        // counts as equal. An entry not uploaded before is sent even if its value is zero, and
        // t.last must have room for the largest type, the matrix.
        if (t.uploaded && std::memcmp(t.last.data(), &value, sizeof value) == 0)
            return false;
        std::memcpy(t.last.data(), &value, sizeof value);
        t.uploaded = true;
        return true;
    };
    // Entries are uploaded in list order, and a break inside a case leaves just the switch, so an
    // unchanged uniform doesn't stop the ones after it.
    for (Tracked& t : mTracked) {
        switch (t.type) {
        case kStateBool: {
            bool value = false;
            if (!readChanged(t, value))
                break;
            gl.glUniform1iARB(t.location, value ? 1 : 0);
            break;
        }
        case kStateInt: {
            int32_t value = 0;
            if (!readChanged(t, value))
                break;
            gl.glUniform1iARB(t.location, value);
            break;
        }
        case kStateFloat: {
            float value = 0.0f;
            if (!readChanged(t, value))
                break;
            gl.glUniform1fARB(t.location, value);
            break;
        }
        case kStateVec4f: {
            Vec4f value(0.0f, 0.0f, 0.0f, 0.0f);
            if (!readChanged(t, value))
                break;
            // The change test covers all four components, so a change in w alone sends a vec2
            // again with the same two numbers.
            if (t.glslType == GL_FLOAT_VEC2_ARB)
                gl.glUniform2fvARB(t.location, 1, &value.x);
            else if (t.glslType == GL_FLOAT_VEC3_ARB)
                gl.glUniform3fvARB(t.location, 1, &value.x);
            else
                gl.glUniform4fvARB(t.location, 1, &value.x);
            break;
        }
        case kStateMatrix: {
            Matrix4f value = Matrix4f::identity;
            if (!readChanged(t, value))
                break;
            // A mat3 takes the first three components of the first three rows, so upper[3] is
            // value[1].x and the fourth row and column are dropped. With GL_FALSE GL reads each
            // run of three as a column, the same order the mat4 upload uses.
            if (t.glslType == GL_FLOAT_MAT3_ARB) {
                float upper[9];
                for (int row = 0; row < 3; ++row)
                    for (int column = 0; column < 3; ++column)
                        upper[row * 3 + column] = (&value[row].x)[column];
                gl.glUniformMatrix3fvARB(t.location, 1, GL_FALSE, upper);
            } else {
                gl.glUniformMatrix4fvARB(t.location, 1, GL_FALSE, &value[0].x);
            }
            break;
        }
        case kStateVec4i: {
            Vec4i value(0, 0, 0, 0);
            if (!readChanged(t, value))
                break;
            const GLint* v = &value.x;
            if (t.glslType == GL_INT_VEC2_ARB)
                gl.glUniform2ivARB(t.location, 1, v);
            else if (t.glslType == GL_INT_VEC3_ARB)
                gl.glUniform3ivARB(t.location, 1, v);
            else
                gl.glUniform4ivARB(t.location, 1, v);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace ZDraw
