/*
 * Keeps a texture's sampler settings in plain fields and carries them to a device sampler that may
 * not exist yet. A setter stores its value first, so one set without a sampler still reaches the
 * sampler that makeSampler builds later through newSampler and applyTo. The free functions find
 * the device to build on and tell whether a sampler at hand belongs to it.
 */
#include "TextureSettings.h"

#include "zdraw/Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zio/Persistent.h"
#include "zrender/RenderContext.h"

namespace ZRender {

namespace {

// The third address mode every texture gives its sampler.
constexpr uint32_t kThirdAddressMode = 2;

} // namespace

ZUtils::Result TextureSettings::setFilter(uint32_t minification, uint32_t magnification, ZDraw::Sampler* sampler)
{
    // The values are cut to 16 bits and the sampler gets the stored fields, so both agree: 0x10001
    // is kept and passed on as 1. A failing sampler does not undo the store.
    minFilter = uint16_t(minification);
    magFilter = uint16_t(magnification);
    return sampler ? sampler->setFilter(minFilter, magFilter) : ZUtils::kSuccess;
}

ZUtils::Result TextureSettings::setAnisotropy(uint32_t value, ZDraw::Sampler* sampler)
{
    anisotropy = value;
    return sampler ? sampler->setMaxAnisotropy(value) : ZUtils::kSuccess;
}

ZUtils::Result TextureSettings::setWrap(uint32_t x, uint32_t y, ZDraw::Sampler* sampler)
{
    wrapX = uint16_t(x);
    wrapY = uint16_t(y);
    return sampler ? sampler->setAddressMode(wrapX, wrapY, kThirdAddressMode) : ZUtils::kSuccess;
}

ZUtils::Result TextureSettings::setBorderColor(const ZDraw::Vec4f& color, ZDraw::Sampler* sampler)
{
    borderColor = color;
    return sampler ? sampler->setBorderColor(color.x, color.y, color.z, color.w) : ZUtils::kSuccess;
}

ZUtils::Result TextureSettings::getFilter(uint32_t& minification, uint32_t& magnification) const
{
    minification = minFilter;
    magnification = magFilter;
    return ZUtils::kSuccess;
}

ZUtils::Result TextureSettings::getWrap(uint32_t& x, uint32_t& y) const
{
    x = wrapX;
    y = wrapY;
    return ZUtils::kSuccess;
}

ZUtils::Result TextureSettings::codeFilterAndWrap(ZIO::Codec* codec)
{
    // The first failure ends the coding, and fields already coded keep their new values. No
    // sampler is touched here, so an existing one needs applyTo afterwards.
    ZUtils::Result result = codec->codeUInt16("minFilter", &minFilter);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("magFilter", &magFilter);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("anisotropy", &anisotropy);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("wrapX", &wrapX);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("wrapY", &wrapY);
    return result;
}

ZUtils::Result TextureSettings::applyTo(ZDraw::Sampler* sampler) const
{
    // Unlike in the setters, the sampler must not be null here.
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
    // Built in a local pointer, so on failure the caller's sampler stays as it was. Without a
    // device newSampler fails and applyTo is never reached with null.
    ZUtils::Ptr<ZDraw::Sampler> made;
    ZUtils::Result result = newSampler(device, made);
    if (ZUtils::succeeded(result))
        result = applyTo(made.get());
    if (ZUtils::succeeded(result))
        sampler = made;
    return result;
}

ZUtils::Result newSampler(ZDraw::Renderer* device, ZUtils::Ptr<ZDraw::Sampler>& sampler)
{
    return device ? device->createSampler(sampler.put()) : ZUtils::kFailure;
}

bool samplerOfAnotherDevice(ZDraw::Sampler* sampler, ZDraw::Renderer* device)
{
    ZUtils::Ptr<ZDraw::Renderer> owner;
    // A sampler that cannot name its device counts as foreign. The call must stand before the
    // comparison, because it fills owner.
    return sampler && device && (ZUtils::failed(sampler->getRenderer(owner.put())) || owner.get() != device);
}

ZUtils::Ptr<ZDraw::Renderer> drawDeviceOf(RenderContext* context, ZDraw::Sampler* sampler)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    // The call's result is not looked at: a device still null afterwards is what sends the search
    // on to the sampler.
    if (context)
        context->getRenderer(device.put());
    if (!device && sampler)
        sampler->getRenderer(device.put());
    return device;
}

ZUtils::Result newPixelFormat(const ZUtils::UUID& formatId, ZImageTools::PixelFormat** out)
{
    *out = nullptr;
    // The result is dropped, so callers have to test the pointer, which was set to null
    // beforehand.
    ZUtils::PtrBase::createInstance(formatId, nullptr, ZImageTools::PixelFormat::kIID, reinterpret_cast<void**>(out));
    return ZUtils::kSuccess;
}

} // namespace ZRender
