/*
 * Answers the calls in one of three fixed ways, with no state between them, so they may come in
 * any order. Scheduling and rendering report success though nothing is queued or drawn, which lets
 * a frame containing this mesh carry on. getShader clears its out pointer and reports kFailure.
 * The remaining bodies return kNotImplemented and leave the caller's out parameters as they were.
 */
#include "zscenerenderablestest/InertMeshData.h"

namespace ZSceneRenderablesTest {

// Success here does not mean that render will follow: nothing is queued, so a test that expects a
// draw has to override this.
ZUtils::Result InertMeshData::scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                             ZUtils::Unknown*, uint32_t)
{
    return ZUtils::kSuccess;
}

// Does not go through beginPhase or endPhase, so overriding those alone records nothing when
// render is called.
ZUtils::Result InertMeshData::render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                                     ZUtils::Unknown*)
{
    return ZUtils::kSuccess;
}

ZUtils::Result InertMeshData::addField(uint8_t, uint8_t, uint8_t)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::removeField(uint8_t, uint8_t)
{
    return ZUtils::kNotImplemented;
}

// The three references are not written for any index; with a field count of 0, even index 0 is
// past the end.
ZUtils::Result InertMeshData::getField(uint32_t, uint8_t&, uint8_t&, uint8_t&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::findField(uint8_t, uint8_t, uint8_t&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::setShader(ZRender::Shader*)
{
    return ZUtils::kNotImplemented;
}

// `out` must not be null, since it is written unconditionally. Clearing it first means a caller
// that looks only at the pointer also finds no shader.
ZUtils::Result InertMeshData::getShader(ZRender::Shader** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result InertMeshData::markVerticesChanged()
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::applyVertexChanges()
{
    return ZUtils::kNotImplemented;
}

// The box keeps the caller's values, so the result has to be checked before the box is used.
ZUtils::Result InertMeshData::getBoundingBox(ZMath::Box3f&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::setBoundingBox(const ZMath::Box3f&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::setRenderable(bool)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::setIntersectable(bool)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::intersect(const ZMath::Rayf&, bool, ZUtils::Unknown*, const ZMath::Matrix4f&,
                                        ZScene::Intersection**)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::setSkeleton(ZScene::Skeleton*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::getSkeleton(ZScene::Skeleton**)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::setJointMapEntry(uint32_t, uint8_t)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::getJointMapEntry(uint32_t, uint8_t&)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::setRetainData(bool)
{
    return ZUtils::kNotImplemented;
}

// No draw shader is handed out and the pointer is not cleared, so there is no reference for the
// caller to release.
ZUtils::Result InertMeshData::beginPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                                         ZUtils::Unknown*, ZDraw::Shader**)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                                       ZUtils::Unknown*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::getDrawVertexArray(ZDraw::Renderer*, ZDraw::VertexArray**)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::getDrawModel(ZDraw::Renderer*, ZDraw::Model**)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::createModelFor(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result InertMeshData::createModelForMulti(ZDraw::Renderer*, ZUtils::Unknown*, ZDraw::Model**)
{
    return ZUtils::kNotImplemented;
}

} // namespace ZSceneRenderablesTest
