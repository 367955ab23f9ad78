/*
 * Makes a chunk's map by handing the work to a scheduled load and unpack, then publishing the
 * resulting texture. The task's start() schedules the chain, prepare() collects the texture and
 * onFinished() gives it out, all with settings read from the maker. The maker's name follows its
 * clip store and is not stored, so both setStore() and onLoaded() must keep it in step.
 */
#include "ClipUnpackMaker.h"

#include "MakerFields.h"
#include "StoredLinks.h"
#include "planetcreatorbase/ClipTasks.h"
#include "zio/StoredVersion.h"

namespace HV {

ClipUnpackTask::ClipUnpackTask(ClipUnpackMakerImpl* maker, ChunkRuntime* chunk) : mMaker(maker), mChunk(chunk)
{
    // A null chunk is tolerated here because start() refuses it before the key is used.
    if (chunk)
        mKey = chunk->getKey();
}

ZUtils::Result ClipUnpackTask::start(TaskContext*)
{
    if (!mMaker->getStore() || !mChunk)
        return ZUtils::kFailure;
    const ZUtils::Result result = scheduleClipLoadAndUnpack(
        mMaker->getStore(), mKey, mMaker->getFormat(), mMaker->getTextureClass(), mChunk.get(), 1, mUnpacking.put());
    // Scheduling alone does not finish the task; the texture is still to be fetched in prepare().
    return ZUtils::failed(result) ? result : kTaskNotFinished;
}

ZUtils::Result ClipUnpackTask::prepare(TaskContext* context)
{
    return fetchTaskResult(context, mUnpacking.get(), mTexture);
}

void ClipUnpackTask::onFinished(TaskContext* context, ZUtils::Result)
{
    // The result code is not consulted: with no texture fetched, the data set here is null.
    context->setResult(mTexture.get());
}

ZUtils::Result ClipUnpackMakerImpl::setStore(ClipStore* store)
{
    mStore = store;
    mName = store ? store->getName() : 0;
    markModified(static_cast<ClipUnpackMakerAsset*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ClipUnpackMakerImpl::setDestination(uint32_t category, const ZUtils::UUID& textureClass,
                                                   ZImageTools::PixelFormat* format)
{
    mCategory = category;
    mTextureClass = textureClass;
    mFormat = format;
    markModified(static_cast<ClipUnpackMakerAsset*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ClipUnpackMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // Names and order make up the stored form, and coding stops at the first field that fails.
    ZUtils::Result result = codeChunkLink(codec, "store", mStore);
    if (ZUtils::succeeded(result))
        result = codec->codeSymbol("category", &mCategory);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID("clsid", &mTextureClass);
    if (ZUtils::succeeded(result))
        result = codePixelFormat(codec, "destinationFormat", mFormat);
    return result;
}

ZUtils::Result ClipUnpackMakerImpl::onLoaded()
{
    // Without a loaded store the name stays as it was.
    if (mStore)
        mName = mStore->getName();
    return ZUtils::kSuccess;
}

} // namespace HV
