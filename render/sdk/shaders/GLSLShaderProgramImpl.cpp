/*
 * Keeps ordered source lists for the vertex, pixel and compute stages and builds a device program
 * from them. Preparation decides from which lists are filled whether to build; building hands
 * macros and sources to a fresh device program, links it, and only then puts it in place of the
 * held one. List access goes through one stage lookup, which raises the error for an unknown
 * stage. After loading, entries without an object are dropped, because building uses each source
 * unchecked.
 */
#include "GLSLShaderProgramImpl.h"

#include <algorithm>

#include "ShaderSupport.h"
#include "zdraw/Compute.h"
#include "zdraw/GLSLProgram.h"

namespace ZRender {

GLSLShaderProgramImpl::Sources* GLSLShaderProgramImpl::sourcesOf(uint32_t stage, ZUtils::Result& result)
{
    // The stages up to kPixelStage index mSources directly, which has just two entries; the
    // compute stage has its own list. Any other stage, such as kGeometryStage, is refused.
    if (stage <= kPixelStage || stage == kComputeStage) {
        result = ZUtils::kSuccess;
        return stage == kComputeStage ? &mComputeSources : &mSources[stage];
    }
    result = ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Unrecognised shader type %d",
                                 static_cast<int>(stage));
    return nullptr;
}

// An unknown stage counts as 0 sources, though the lookup has still raised its error.
uint32_t GLSLShaderProgramImpl::getSourceCount(uint32_t stage)
{
    ZUtils::Result result;
    Sources* sources = sourcesOf(stage, result);
    return sources ? static_cast<uint32_t>(sources->size()) : 0;
}

ZUtils::Result GLSLShaderProgramImpl::clearSources(uint32_t stage)
{
    ZUtils::Result result;
    Sources* sources = sourcesOf(stage, result);
    if (!sources)
        return result;
    sources->clear();
    changed();
    return ZUtils::kSuccess;
}

// Null is refused before the stage is looked at, so this call cannot put an empty entry in a list.
// Sources are appended, and the same object may be added twice; they reach the device in this
// order.
ZUtils::Result GLSLShaderProgramImpl::addSource(uint32_t stage, ZIO::MediaObject* source)
{
    if (!source)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Attempting to add a null GLSL media object",
                                  renderCategory().id());
    ZUtils::Result result;
    Sources* sources = sourcesOf(stage, result);
    if (!sources)
        return result;
    sources->emplace_back(source);
    changed();
    return ZUtils::kSuccess;
}

// The output is written only on success, and the caller then owns a reference to release.
ZUtils::Result GLSLShaderProgramImpl::getSource(uint32_t stage, uint32_t index, ZIO::MediaObject** out)
{
    ZUtils::Result result;
    Sources* sources = sourcesOf(stage, result);
    if (!sources)
        return result;
    if (index >= sources->size())
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Index %d out of range",
                                   static_cast<int>(index));
    *out = ZUtils::Ptr<ZIO::MediaObject>((*sources)[index]).detach();
    return ZUtils::kSuccess;
}

// Asks only whether the device makes the GLSL program; whether that program takes compute shaders
// is found out in build.
bool GLSLShaderProgramImpl::isSupported(ZDraw::Renderer* device)
{
    return deviceMakes(device, ZDraw::GLSLProgram::kIID);
}

ZUtils::Result GLSLShaderProgramImpl::build(ZDraw::Renderer* device)
{
    // The OpenGL driver's own program interface: its operation order is the binary
    // layout the driver implements.
    ZUtils::Ptr<ZDraw::GLSLProgram> program;
    // No device, or one that does not make GLSL programs, gives kFalse rather than a failure, so
    // prepare carries on to the samplers.
    if (!device || ZUtils::failed(device->createShader(ZDraw::GLSLProgram::kIID, program.putVoid())) || !program)
        return ZUtils::kFalse;
    std::vector<ZDraw::ShaderDefine> macros;
    // The defines point into the strings held by mMacros. Iterating by reference is essential:
    // with copies, the pointers would dangle after each round.
    for (auto& [name, value] : mMacros)
        macros.push_back({name.c_str(), value.c_str()});
    const uint32_t count = static_cast<uint32_t>(macros.size());
    if (!mComputeSources.empty()) {
        ZUtils::Ptr<ZDraw::GLSLComputeProgram> compute;
        // Compute support is a second interface of the same device program; a device without it
        // ends the build with kFalse, before any source is added.
        if (ZUtils::failed(compute.query(program.get())))
            return ZUtils::kFalse;
        for (auto& source : mComputeSources) {
            ZUtils::Result result = compute->addComputeShaderFromMedia(source.get(), count, macros.data());
            if (ZUtils::failed(result))
                return result;
        }
    }
    for (auto& source : mSources[kVertexStage]) {
        ZUtils::Result result = program->addVertexShaderFromMedia(source.get(), count, macros.data());
        if (ZUtils::failed(result))
            return result;
    }
    for (auto& source : mSources[kPixelStage]) {
        ZUtils::Result result = program->addFragmentShaderFromMedia(source.get(), count, macros.data());
        if (ZUtils::failed(result))
            return result;
    }
    const char* name = objectName(static_cast<GLSLShaderProgram*>(this));
    Z_LOG_INFO("render", "Compiling GLSL shader program %s on demand", name ? name : "<unnamed>");
    ZUtils::Result result = program->link();
    if (ZUtils::failed(result))
        return result;
    // Reached only after a successful link. Every earlier return drops the new program and leaves
    // the previously held one in place.
    mDeviceProgram = program.get();
    return ZUtils::kSuccess;
}

ZUtils::Result GLSLShaderProgramImpl::prepare(ZDraw::Renderer* device)
{
    // A drawing program needs both stages; a compute program its compute sources only.
    const bool draws = !mSources[kVertexStage].empty() && !mSources[kPixelStage].empty();
    // Vertex sources alone, or vertex and compute sources without pixel sources, satisfy neither
    // condition, and nothing is built.
    const bool computes = !mComputeSources.empty() && mSources[kVertexStage].empty() && mSources[kPixelStage].empty();
    if (draws || computes) {
        ZUtils::Result result = build(device);
        if (ZUtils::failed(result))
            return result;
    }
    // Samplers are bound even when nothing was built; only a failed build skips them. The result
    // then tells whether a device program is held, not whether this call built one.
    bindSamplers();
    return mDeviceProgram ? ZUtils::kSuccess : ZUtils::kFalse;
}

// Each step runs only if the one before succeeded, and the order of the groups is part of the
// stored form. Versions above 2 are refused before anything is coded.
ZUtils::Result GLSLShaderProgramImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    // The phase is coded alike in both versions.
    ZUtils::Result result = persistPhase(codec, std::min(version, 1u));
    if (ZUtils::succeeded(result))
        result = persistMacrosAndSamplers(codec);
    auto codeSource = [](ZIO::Codec* c, ZUtils::Ptr<ZIO::MediaObject>& source) {
        return codeObjectField(c, "element", source, 4);
    };
    if (ZUtils::succeeded(result))
        result = ZIO::codeListGroup(codec, "vsGlsl", mSources[kVertexStage], codeSource);
    if (ZUtils::succeeded(result))
        result = ZIO::codeListGroup(codec, "fsGlsl", mSources[kPixelStage], codeSource);
    // Version 1 has no "csGlsl" group, so coding it leaves the compute list untouched.
    if (ZUtils::succeeded(result) && version >= 2)
        result = ZIO::codeListGroup(codec, "csGlsl", mComputeSources, codeSource);
    return result;
}

// A source stored in the database arrives once the database has loaded it, after the
// list was read; the sources that are still missing now were empty or failed to load.
ZUtils::Result GLSLShaderProgramImpl::onLoaded()
{
    // The order of the remaining sources is kept: a list of A, null, B becomes A, B.
    for (Sources* sources : {&mSources[kVertexStage], &mSources[kPixelStage], &mComputeSources})
        std::erase_if(*sources, [](const ZUtils::Ptr<ZIO::MediaObject>& source) { return !source; });
    return ShaderProgramBase::onLoaded();
}

} // namespace ZRender
