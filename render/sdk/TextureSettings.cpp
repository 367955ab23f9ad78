/*
 * Copies the stored settings to a sampler one group at a time, stopping at the first failure;
 * makeSampler creates a sampler and runs it through the same path.
 */
#include "TextureSettings.h"

#include "zdraw/Renderer.h"

namespace ZRender {

namespace {

// The third address mode every texture gives its sampler.
constexpr uint32_t kThirdAddressMode = 2;

} // namespace

ZUtils::Result TextureSettings::applyTo(ZDraw::Sampler* sampler) const
{
    ZUtils::Result result = sampler->setFilter(minFilter, magFilter);
    if (ZUtils::succeeded(result))
        result = sampler->setAddressMode(wrapX, wrapY, kThirdAddressMode);
    if (ZUtils::succeeded(result))
        result = sampler->setMaxAnisotropy(anisotropy);
    if (ZUtils::succeeded(result))
        result = sampler->setBorderColor(borderColor.x, borderColor.y, borderColor.z, borderColor.w);
    return result;
}

ZUtils::Result TextureSettings::makeSampler(ZDraw::Renderer* device, ZUtils::Ptr<ZDraw::Sampler>& sampler) const
{
    if (!device)
        return ZUtils::kFailure;
    // Built in a local pointer, so a failure in creation or in any setting leaves the caller's
    // sampler as it was.
    ZUtils::Ptr<ZDraw::Sampler> made;
    ZUtils::Result result = device->createSampler(made.put());
    if (ZUtils::succeeded(result))
        result = applyTo(made.get());
    if (ZUtils::succeeded(result))
        sampler = made;
    return result;
}

} // namespace ZRender
