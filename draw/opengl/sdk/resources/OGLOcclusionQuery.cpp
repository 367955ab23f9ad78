/*
 * Wraps one GL query name made at construction: begin and end bracket the draws to count, and
 * getResult reads the number after end. The device's context is made current before the GL calls,
 * because the name belongs to it. Once the device is detached no GL call is made, not even to
 * delete the name.
 */
#include "OGLOcclusionQuery.h"

#include <GL/glext.h>

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {

OGLOcclusionQuery::OGLOcclusionQuery(OGLDevice* device) : OGLResource(device, true)
{
    device->makeCurrent();
    gl.glGenQueriesARB(1, &mName);
}

OGLOcclusionQuery::~OGLOcclusionQuery()
{
    if (OGLDevice* owner = device()) {
        owner->makeCurrent();
        gl.glDeleteQueriesARB(1, &mName);
    }
}

ZUtils::Result OGLOcclusionQuery::begin()
{
    OGLDevice* owner = device();
    if (!owner)
        return ZUtils::kFailure;
    owner->makeCurrent();
    gl.glBeginQueryARB(GL_SAMPLES_PASSED_ARB, mName);
    return ZUtils::kSuccess;
}

ZUtils::Result OGLOcclusionQuery::end()
{
    OGLDevice* owner = device();
    if (!owner)
        return ZUtils::kFailure;
    owner->makeCurrent();
    gl.glEndQueryARB(GL_SAMPLES_PASSED_ARB);
    return ZUtils::kSuccess;
}

uint32_t OGLOcclusionQuery::getResult()
{
    OGLDevice* owner = device();
    if (!owner)
        return 0;
    owner->makeCurrent();
    GLuint samples = 0;
    gl.glGetQueryObjectuivARB(mName, GL_QUERY_RESULT_ARB, &samples);
    return samples;
}

} // namespace ZDraw
