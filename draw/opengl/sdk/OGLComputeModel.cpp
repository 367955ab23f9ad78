#include "OGLComputeModel.h"

#include "GLFunctions.h"
#include "OGLDevice.h"

namespace ZDraw {

ZUtils::Result OGLComputeModel::dispatch()
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning() || !gl.glDispatchCompute)
        return ZUtils::kFailure;
    owner->makeCurrent();
    gl.glDispatchCompute(mX, mY, mZ);
    // What the dispatch wrote is seen by every later read, drawn or fetched.
    gl.glMemoryBarrier(GL_ALL_BARRIER_BITS);
    owner->checkGLError("ComputeModel::dispatch");
    return ZUtils::kSuccess;
}

} // namespace ZDraw
