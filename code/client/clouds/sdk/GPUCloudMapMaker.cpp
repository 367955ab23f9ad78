/*
 * Makes one chunk's cloud map from the map of its group's level-0 chunk. start() asks for that
 * base map, from the clip store if the maker has one and otherwise from the cloud layer. prepare()
 * takes it once it is there, and execute() draws the chunk's part of it into a texture of its own.
 * A level-0 chunk needs no drawing: the base map itself becomes its result. The steps pass their
 * work on through mSource, mDestination and mFromClip, so they depend on running in this order.
 * The maker holds the stored settings that the task reads.
 */
#include "GPUCloudMapMaker.h"

#include "planet/Planet.h"
#include "planetcreatorbase/ClipTasks.h"
#include "planetcreatorbase/GPUPhase.h"
#include "zdraw/Renderer.h"
#include "zio/StoredLinks.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kCloudsCategory = "clouds";
constexpr float kDetailScale = 0.8f;
// The reference flags of the maker's link to its clip store.
constexpr uint32_t kClipStoreLinkFlags = 1;

} // namespace

// The level decides the task's whole path, so it is read once here: level 0 hands on the base map,
// any deeper level draws from it.
GPUCloudMapMakerTask::GPUCloudMapMakerTask(GPUCloudMapMakerImpl* maker, ChunkRuntime* chunk)
    : mMaker(maker), mChunk(chunk), mDeep(chunk->getKey().level != 0)
{}

ZMath::Vec4f GPUCloudMapMakerTask::groupRectangle(const ChunkKey& key)
{
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float rectangle[4];
    // Climbing key.level levels ends at the level-0 chunk, whose area is the group's whole square.
    // A level-0 key climbs none and keeps (0, 0, 1, 1).
    ChunkKey::mapRectToAncestor(key, key.level, whole, rectangle);
    return {rectangle[0], rectangle[1], rectangle[2], rectangle[3]};
}

// Looked up anew in each step that needs it, as the task keeps no reference to the layer. A
// missing planet or layer counts as a failure even when the call that looked for it succeeded.
ZUtils::Result GPUCloudMapMakerTask::findCloudLayer(ZUtils::Ptr<CloudRenderer>& clouds)
{
    ZUtils::Ptr<Planet> planet;
    ZUtils::Result result = mChunk->getPlanet(planet.put());
    if (ZUtils::failed(result))
        return result;
    if (!planet)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZUtils::Ptr<ZUtils::Unknown> found;
    result = planet->findGlobalRenderer(CloudRenderer::kIID, found.put());
    if (ZUtils::failed(result))
        return result;
    if (!found || ZUtils::failed(clouds.query(found.get())) || !clouds)
        return ZUtils::raiseError(ZUtils::kFailure);
    return ZUtils::kSuccess;
}

ZUtils::Result GPUCloudMapMakerTask::start(TaskContext* context)
{
    ZUtils::Ptr<CloudRenderer> clouds;
    // Needed on the clip path too, though the clip replaces the layer's map: prepare() takes the
    // height range from the layer, so a planet without one fails here, before any loading is
    // scheduled.
    ZUtils::Result result = findCloudLayer(clouds);
    if (ZUtils::failed(result))
        return result;
    // The chunk whose map is the source: the chunk itself at level 0, otherwise the level-0 chunk
    // of the same group.
    ZUtils::Ptr<ChunkRuntime> base = mChunk;
    if (mDeep) {
        ZUtils::Ptr<Planet> planet;
        mChunk->getPlanet(planet.put());
        const ChunkKey& key = mChunk->getKey();
        base.reset();
        result = planet->getChunkRuntime({key.group, 0, 0, 0}, base.put());
        if (ZUtils::failed(result))
            return result;
        if (!base)
            return ZUtils::raiseError(ZUtils::kFailure);
    }
    // A clip store takes precedence, and the layer is then not asked for a map at all. The clip is
    // that of the base chunk, not of the deeper chunk being made.
    if (ClipStore* store = mMaker->getClipStore()) {
        if (ZUtils::failed(result = scheduleClipLoad(store, base->getKey(), mClipLoader.put())) ||
            ZUtils::failed(result = waitFor(context, mClipLoader.get())))
            return result;
        // Unpacked without the planet: a clip holding no range of its own is not given
        // the planet's displacement range, which would keep out the layer's extent.
        if (ZUtils::failed(result = scheduleClipUnpackAfterLoad(mClipLoader.get(), mMaker->getFormat(),
                                                                mMaker->getTextureClass(), nullptr, base->getKey(), 1,
                                                                mClipUnpacker.put())) ||
            ZUtils::failed(result = waitFor(context, mClipUnpacker.get())))
            return result;
        // Remembered for execute(), where it chooses the program without noise and leaves out the
        // noise states.
        mFromClip = true;
        return kTaskNotFinished;
    }
    result = clouds->getCloudMap(base.get(), mSource.put(), mGenerator.put());
    if (ZUtils::failed(result))
        return result;
    // Without a generator there is nothing to wait for, and prepare() uses mSource as getCloudMap
    // left it.
    if (mGenerator && ZUtils::failed(result = waitFor(context, mGenerator.get())))
        return result;
    return kTaskNotFinished;
}

ZUtils::Result GPUCloudMapMakerTask::prepare(TaskContext* context)
{
    // Keeps a repeated call from undoing the step: at level 0 mSource has been moved away, and a
    // second move would replace the finished map with null.
    if (mDestination)
        return kTaskNotFinished;
    if (mGenerator) {
        const ZUtils::Result fetched = fetchTaskResult(context, mGenerator.get(), mSource);
        // The map decides here, not the result code. Without one the result is passed on and the
        // generator kept, so that a later call can still fetch from it.
        if (!mSource)
            return fetched;
        mGenerator.reset();
    } else if (mClipUnpacker) {
        const ZUtils::Result fetched = fetchTaskResult(context, mClipUnpacker.get(), mSource);
        if (!mSource)
            return fetched;
        ZUtils::Ptr<CloudRenderer> clouds;
        const ZUtils::Result found = findCloudLayer(clouds);
        if (ZUtils::failed(found))
            return found;
        // The layer's extent in millimetres.
        const int64_t low = int64_t(double(clouds->getHeight()) * 1000.0);
        mSource->setHeightRange(low, low + int64_t(double(clouds->getDepth()) * 1000.0));
        mClipUnpacker.reset();
        mClipLoader.reset();
    }
    if (mDeep) {
        const ZUtils::Result made = makeDestination();
        if (ZUtils::failed(made))
            return made;
    } else {
        // The base map is handed on without a copy. On the deeper path mSource must stay, since
        // execute() still samples it.
        mDestination = std::move(mSource);
    }
    return kTaskNotFinished;
}

ZUtils::Result GPUCloudMapMakerTask::makeDestination()
{
    if (mDestination)
        return ZUtils::kSuccess;
    const ChunkKey& key = mChunk->getKey();
    if (key.level == 0)
        return ZUtils::raiseError(ZUtils::kFailure);
    mRectangle = groupRectangle(key);
    ZUtils::Ptr<Texture> destination;
    if (ZUtils::failed(destination.create(mMaker->getTextureClass())) || !destination) {
        Z_LOG_ERROR(kCloudsCategory, "Failed to create destination texture");
        return ZUtils::kFailure;
    }
    // The destination has as many texels as the base map but covers a smaller part of the square,
    // so the base map is enlarged when drawn.
    const auto [width, height] = mSource->getSize();
    const ZUtils::Result result = destination->initialise(width, height, mMaker->getFormat());
    if (ZUtils::failed(result))
        return result;
    destination->setChunkKey(key);
    // A source without a recorded range leaves the destination without one.
    int64_t low = 0;
    int64_t high = 0;
    if (ZUtils::succeeded(mSource->getHeightRange(&low, &high)))
        destination->setHeightRange(low, high);
    // Set last, so that a texture that failed to initialise is never taken for a finished
    // destination by the checks on mDestination.
    mDestination = destination;
    return ZUtils::kSuccess;
}

ZUtils::Result GPUCloudMapMakerTask::setUpsampleStates(ZDraw::Renderer* device, ZDraw::Shader* parameters)
{
    ZUtils::Ptr<ZDraw::Sampler> source;
    ZUtils::Result result = mSource->getDrawSampler(source.put());
    if (ZUtils::failed(result))
        return result;
    parameters->setSampler(kSourceCloudMap, 0, source.get());
    // The rectangle is passed as origin and size, not as two corners: (0.25, 0.5, 0.5, 0.75)
    // becomes (0.25, 0.5, 0.25, 0.25).
    device->setState(
        kCloudSampleSettings, 0,
        ZMath::Vec4f(mRectangle.x, mRectangle.y, mRectangle.z - mRectangle.x, mRectangle.w - mRectangle.y));
    if (mFromClip)
        return ZUtils::kSuccess;
    device->setState(kCloudDetailScale, 0, kDetailScale);
    // A chunk at level 3 gets 3, one at level 9 is held at 5.
    device->setState(kCloudNoiseLevel, 0, int32_t(noiseLevel(mChunk->getKey())));
    // The upscaling programs read no direction of the chunk on the planet.
    return ZUtils::kSuccess;
}

ZUtils::Result GPUCloudMapMakerTask::execute(TaskContext*)
{
    // prepare() has already put the base map in mDestination, and drawing would write into that
    // shared map.
    if (!mDeep)
        return ZUtils::kSuccess;
    const char* shaderName = mFromClip ? "cloud-upscale-nonoise" : "cloud-upscale";
    return inDataCreatorPhase(mDestination.get(), shaderName,
                              [&](ZDraw::Renderer* device, ZDraw::RenderTarget* target, GPUPhase& phase) {
                                  ZUtils::Ptr<CloudRenderer> clouds;
                                  const ZUtils::Result found = findCloudLayer(clouds);
                                  if (ZUtils::failed(found))
                                      return found;
                                  SpriteStep failed = SpriteStep::kGetTarget;
                                  return drawFullTargetSprite(
                                      device, target, phase.parameters(),
                                      [&] {
                                          // A map from a clip is taken as it stands: the layer's noise states
                                          // are for the detail noise alone.
                                          if (!mFromClip)
                                              clouds->applyCloudStates(device, phase.context());
                                          // Comes after the layer's states, so that where both set
                                          // the same state the task's value is the last one
                                          // written.
                                          return setUpsampleStates(device, phase.parameters());
                                      },
                                      failed);
                              });
}

void GPUCloudMapMakerTask::onFinished(TaskContext* context, ZUtils::Result result)
{
    // mDestination exists before anything is drawn into it, so the result must be checked as well,
    // or a failed draw would hand out an unfinished map.
    if (ZUtils::succeeded(result) && mDestination)
        context->setResult(mDestination.get());
}

ZUtils::Result GPUCloudMapMakerImpl::setClipStore(ClipStore* store)
{
    // Setting the same store again does not mark the maker as modified.
    if (mClipStore.get() != store) {
        mClipStore = store;
        ZScene::markModified(static_cast<ZIO::Persistent*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GPUCloudMapMakerImpl::setDestination(std::pair<uint32_t, uint32_t> nameAndCategory,
                                                    const ZUtils::UUID& textureClass, ZImageTools::PixelFormat* format)
{
    // Formats are compared by object, so another instance of the same format class counts as a
    // change.
    if (nameAndCategory != std::make_pair(mName, mCategory) || textureClass != mTextureClass ||
        format != mFormat.get()) {
        mName = nameAndCategory.first;
        mCategory = nameAndCategory.second;
        mTextureClass = textureClass;
        mFormat = format;
        ZScene::markModified(static_cast<ZIO::Persistent*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GPUCloudMapMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // Reading and writing share this one sequence, so a change to a name or to the order changes
    // the stored form. The first failure skips the remaining fields.
    ZUtils::Result result = ZIO::codeObjectLink(codec, "clipStore", mClipStore, kClipStoreLinkFlags);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("name", &mName);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("category", &mCategory);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID("clsid", &mTextureClass);
    if (ZUtils::failed(result))
        return result;
    // The pixel format is stored as the class id it was made from (the null id for
    // none); reading a class id makes a new format of it.
    ZUtils::UUID format{};
    if (!codec->isReading() && mFormat)
        mFormat->getClassId(format);
    result = codec->codeUUID("destinationFormatType", &format);
    // The format is made only after its id has been read successfully; a failed read leaves
    // mFormat as it was.
    if (ZUtils::succeeded(result) && codec->isReading() && format != ZUtils::UUID{})
        mFormat = ZUtils::Ptr<ZImageTools::PixelFormat>(format);
    return result;
}

} // namespace HV
