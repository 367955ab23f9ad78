// The chunk store, chunk asset and chunk info classes, installed while the planet
// library is loaded.
#include "ChunkAssetImpls.h"
#include "ChunkStoreImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "planet";

// These constants register their classes in their constructors, which run when the library is
// loaded. No code refers to them by name, so a static link must be made to keep this object file.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DefaultChunkAssetImpl>> sDefaultChunkAsset(
    kDefaultChunkAssetClass, "HV::CDefaultChunkAsset", "DefaultChunkAsset", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ClipChunkAssetImpl>> sClipChunkAsset(
    kClipChunkAssetClass, "HV::CClipChunkAsset", "ClipChunkAsset", kLibrary);
// The one class here with a non-aggregatable factory: ChunkInfoObjectImpl derives from plain
// Implement and has no constructor that takes an outer object.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ChunkInfoObjectImpl>> sChunkInfoObject(
    kChunkInfoObjectClass, "HV::CChunkInfoObject", "ChunkInfoObject", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ChunkStoreImpl>> sChunkStore(kChunkStoreClass,
                                                                                               "HV::CStore",
                                                                                               "PlanetChunkStore",
                                                                                               kLibrary);

} // namespace

} // namespace HV
