/*
 * Sets up the GPU draw of a chunk's water map: the maker keeps and stores the destination's
 * texture class, and each task copies it when built.
 */
#include "WaterMapMaker.h"

#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "zio/StoredVersion.h"

namespace HV {

WaterMapper::WaterMapper(WaterMapMakerImpl* maker, ChunkRuntime* chunk) : GPUTaskBase(chunk)
{
    mDestinationClass = maker->getTextureClass();
    mSamplerBindings[0] = kDetailSourceTypeMapEntry;
    setUpDestination(maker->getGPU(), maker->getDestinationName(), maker->getDestinationCategory());
}

ZUtils::Result WaterMapMakerImpl::setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                                 ZImageTools::PixelFormat* format)
{
    // Kept here because assignDestination takes only the name, category and format.
    mTextureClass = textureClass;
    assignDestination(name, category, format);
    return ZUtils::kSuccess;
}

ZUtils::Result WaterMapMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The class id is coded only after the shared fields succeed; the first failure is what the
    // caller gets.
    const ZUtils::Result result = mGPU.code(codec, mName, mCategory);
    return ZUtils::failed(result) ? result : codec->codeUUID("destinationCLSID", &mTextureClass);
}

} // namespace HV
