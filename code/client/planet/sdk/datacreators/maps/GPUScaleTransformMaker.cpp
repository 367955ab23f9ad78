/*
 * Shrinks a map by a factor chosen once, in the task's constructor, from which the shader and the
 * destination size both follow. prepareTargets has to run before setShaderParameters, because it
 * computes the mWidth and mHeight that go into the shader's user vector.
 */
#include "GPUScaleTransformMaker.h"

#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetManager.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"

namespace HV {

GPUScaleTransformer::GPUScaleTransformer(GPUScaleTransformMakerImpl* maker, ChunkRuntime* chunk) : GPUTaskBase(chunk)
{
    // Without a planet manager mFactor keeps its initial value of 4.
    const ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    if (manager)
        mFactor = factorOf(manager->getTessellation());
    mSamplerBindings[0] = kPlanetScaledCopySourceEntry;
    setUpDestination(maker->getGPU(), maker->getDestinationName(), maker->getDestinationCategory());
}

uint32_t GPUScaleTransformer::factorOf(int32_t tessellation)
{
    if (tessellation <= 5)
        return 16;
    return tessellation == 6 ? 8 : 4;
}

const char* GPUScaleTransformer::shaderName(uint32_t factor)
{
    switch (factor) {
    case 2:
        return "up-downsize2x2";
    case 4:
        return "up-downsize4x4";
    case 8:
        return "up-downsize8x8";
    case 16:
        return "up-downsize16x16";
    default:
        return "up-copy";
    }
}

ZUtils::Result GPUScaleTransformer::prepareTargets()
{
    if (mSources.empty() || !mSources[0])
        return ZUtils::kFailure;
    const auto [width, height] = mSources[0]->getSize();
    // Set before the base call so that the base prepares targets with the reduced size. The
    // division drops any remainder: a width of 1025 with factor 16 gives 64.
    mWidth = width / mFactor;
    mHeight = height / mFactor;
    const ZUtils::Result result = GPUTaskBase::prepareTargets();
    if (ZUtils::failed(result))
        return result;
    passHeightRange(mSources[0].get(), mDestination.get());
    return result;
}

ZUtils::Result GPUScaleTransformer::setShaderParameters(ZDraw::Shader* parameters, ZDraw::Renderer*)
{
    if (mSources.empty() || !mSources[0])
        return ZUtils::kFailure;
    const auto [width, height] = mSources[0]->getSize();
    parameters->setState(ZDraw::StateUserVec4f, 0,
                         ZMath::Vec4f(float(width), float(height), float(mWidth), float(mHeight)));
    return ZUtils::kSuccess;
}

ZUtils::Result GPUScaleTransformMakerImpl::setDestination(uint32_t name, uint32_t category, const ZUtils::UUID&,
                                                          ZImageTools::PixelFormat* format)
{
    // The maker is marked modified on each call, even when the values are the same as before.
    assignDestination(name, category, format);
    return ZUtils::kSuccess;
}

} // namespace HV
