// The planet texture classes and the process-wide texture cache, installed while the
// planet library is loaded.
#include "CompressedVideoRenderTextureImpl.h"
#include "PlanetTextureCacheImpl.h"
#include "SystemTextureImpl.h"
#include "VideoRenderTextureArrayImpl.h"
#include "VideoRenderTextureImpl.h"
#include "VideoTextureImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// These objects are built during static initialisation, in the order written here. The class id
// given is the one SystemTextureImpl also reports in getPersistentInfo() and asks the clone
// context for, so the three uses have to agree.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SystemTextureImpl>> sSystemTexture(
    kSystemTextureClass, "HV::CSystemTexture", "System Texture", "planet");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<VideoTextureImpl>> sVideoTexture(kVideoTextureClass,
                                                                                                   "HV::CVideoTexture",
                                                                                                   "Video Texture",
                                                                                                   "planet");
// VideoRenderTextureArrayImpl creates this class by its id for each slot when the device has no
// texture arrays, so that fallback depends on this entry.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<VideoRenderTextureImpl>> sVideoRenderTexture(
    kVideoRenderTextureClass, "HV::CVideoRenderTexture", "Video Render Texture", "planet");
// Only the array is registered. Its elements need an owning array and an index, and makeArray()
// constructs them directly.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<VideoRenderTextureArrayImpl>>
    sVideoRenderTextureArray(kVideoRenderTextureArrayClass, "HV::CVideoRenderTextureArray",
                             "Video Render-Texture Array", "planet");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<CompressedVideoRenderTextureImpl>>
    sCompressedVideoRenderTexture(kCompressedVideoRenderTextureClass, "HV::CCompressedVideoRenderTexture",
                                  "Compressed Video Render-Texture", "planet");
// Uses the singleton factory, unlike the textures above: budgets, entries and the lock are members
// of the cache object, so callers share them only by sharing that one object.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<PlanetTextureCacheImpl>> sTextureCache(
    kPlanetTextureCacheClass, "HV::CPlanetTextureCache", "Planet texture cache", "planet");

} // namespace

} // namespace HV
