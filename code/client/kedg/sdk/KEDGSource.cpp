/*
 * Reads a tile image: a main image in another codec's format, and differences that correct its
 * border. setMediaObject takes the header and leaves the codec at the main image's size, where
 * loadMain goes on; the fields follow one another in the stream, so this order cannot change. read
 * loads, decodes and corrects in steps counted by mStep, and is called again after an unfinished
 * one. startRead and finishRead split the same work around the decoding. Both ways end in
 * releaseReadData, and after a good read the size, format and range still answer from mHeader and
 * mFormat.
 */
#include "KEDGSource.h"

#include <algorithm>

#include "EdgeStream.h"
#include "KEDGCategory.h"
#include "task/Scheduler.h"
#include "zio/BinaryCodec.h"
#include "zio/URIManager.h"
#include "zstore/Clip.h"

namespace HV {

namespace {

// The largest main image taken from a file (256 MiB).
constexpr uint64_t kMaxMainBytes = uint64_t(256) << 20;
// The most bytes an edge value takes (kind 3: control, run and sixteen magnitude
// bytes).
constexpr uint64_t kMaxBytesPerEdgeValue = 18;

// Decodes a main image on a runner. The source and the image are the task's own
// until it is freed: a reader let go during the decoding leaves them alive.
class MainImageRead final : public ZUtils::Implement<Task> {
public:
    MainImageRead(ZImageTools::Source* main, ZImageTools::Image* image) : mMain(main), mImage(image) {}

    ZUtils::Result run(TaskContext* context) override
    {
        // Looked at on entry only: a cancel that comes during the decoding below does not stop it.
        if (context && context->isCancelled())
            return kTaskCancelled;
        const ZUtils::Result result = mMain->read(mImage.get(), 0, 0);
        // The source's "not finished" is no task status, so it becomes the task's own code for it;
        // other results pass unchanged.
        return result == ZUtils::kWorkNotFinished ? kTaskNotFinished : result;
    }

private:
    ZUtils::Ptr<ZImageTools::Source> mMain;
    ZUtils::Ptr<ZImageTools::Image> mImage;
};

} // namespace

ZUtils::Result KEDGSource::setMediaObject(ZIO::MediaObject* object)
{
    // Guards a reader in use. After a failed open mReady is still false, so another object may be
    // given.
    if (mReady)
        return ZUtils::raiseError(ZUtils::kFailure, "The tile image reader is open already", gKEDGCategory.id());
    mMedia = object;
    if (!object || ZUtils::failed(object->openRead(0, 0, mStream.put())) || !mStream)
        return ZUtils::raiseError(ZUtils::kFailure, "Cannot read the tile image", gKEDGCategory.id());
    ZUtils::Result result = mCodec.create(ZIO::CBinaryCodec::kCLSID);
    if (ZUtils::succeeded(result))
        result = mCodec->beginRead(mStream.get());
    // The header comes first in the stream, and reading it moves the codec on to the main image's
    // size.
    if (ZUtils::succeeded(result))
        result = codeHeader(mCodec.get(), mHeader);
    if (ZUtils::failed(result))
        return result;
    // Tiles come from outside: only the eight formats that carry edge values are
    // made, so a file never names the class the foundation loads.
    EdgeLayout layout;
    // The layout serves here as a check alone; loadMain and applyEdgeValues work it out again.
    if (!edgeLayout(mHeader.pixelFormat, layout))
        return ZUtils::raiseError(ZUtils::kFailure, "A tile image of a format without edge values", gKEDGCategory.id());
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    format.create(mHeader.pixelFormat);
    mFormat = format;
    mReady = mCodec && mFormat;
    return mReady ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result KEDGSource::getMediaObject(ZIO::MediaObject** object)
{
    *object = ZUtils::Ptr<ZIO::MediaObject>(mMedia).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGSource::getPixelFormat(ZImageTools::PixelFormat** format)
{
    *format = nullptr;
    // A refused or failed tile answers kInvalidData with a null format, not the format of a
    // half-read header.
    if (!mReady)
        return ZUtils::kInvalidData;
    *format = ZUtils::Ptr<ZImageTools::PixelFormat>(mFormat).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGSource::getMinValue(int64_t* value)
{
    *value = mHeader.minValue;
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGSource::getMaxValue(int64_t* value)
{
    *value = mHeader.maxValue;
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGSource::loadMain()
{
    // releaseReadData drops the codec, so a null one means the stream is used up and cannot be
    // read a second time.
    if (!mCodec)
        return ZUtils::raiseError(ZUtils::kFailure, "The tile image was read already", gKEDGCategory.id());
    uint64_t mainSize = 0;
    ZUtils::Result result = mCodec->codeUInt64("mainSize", &mainSize);
    if (ZUtils::failed(result))
        return result;
    // A size of 0 counts as unknown: then the fixed limits alone bound the two lengths the file
    // gives.
    uint64_t fileSize = mMedia ? mMedia->size() : 0;
    if (mainSize > kMaxMainBytes || (fileSize != 0 && mainSize > fileSize))
        return ZUtils::raiseError(ZUtils::kFailure, "A tile image's main image is too large", gKEDGCategory.id());
    // The clip carries the MIME type named in the header, by which the URI manager finds the
    // source for the main image below.
    ZStore::CClip clip;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (!clip || ZUtils::failed(clip->setMimeType(mHeader.main.c_str())) ||
        ZUtils::failed(clip->openWrite(0, out.put())) || !out)
        return ZUtils::raiseError(ZUtils::kFailure, "No clip for the main image", gKEDGCategory.id());
    std::vector<uint8_t> block(kDataBlockSize);
    // Copies in blocks, the last one shorter, so memory grows with the bytes that really arrive
    // and not with the size the file claims.
    for (uint64_t missing = mainSize; missing > 0;) {
        auto size = static_cast<uint32_t>(std::min<uint64_t>(kDataBlockSize, missing));
        if (ZUtils::failed(result = mCodec->codeData("data", size, block.data())))
            return result;
        uint32_t written = 0;
        if (ZUtils::failed(result = out->write(block.data(), size, &written, true)))
            return result;
        // A short write would leave a gap in the main image, so it ends the load.
        if (written < size)
            return ZUtils::raiseError(ZUtils::kFailure, "The clip took fewer bytes than given", gKEDGCategory.id());
        missing -= size;
    }
    // The write stream is let go before the clip is handed on for reading.
    out = nullptr;
    size_t edgeSize = 0;
    if (ZUtils::failed(result = mCodec->codeSizeT("edgesize", &edgeSize)))
        return result;
    // The starting values are replaced below, as setMediaObject has already refused formats
    // without a layout.
    EdgeLayout layout{4, 2};
    edgeLayout(mHeader.pixelFormat, layout);
    // The longest stream the border could need. A 10 x 8 tile with boundary 1 has 80 - 48 = 32
    // border pixels; with four components that is 128 values, at most 2304 bytes.
    uint64_t components = borderPixelCount(mHeader.width, mHeader.height, mHeader.boundary) * layout.components;
    if (edgeSize > components * kMaxBytesPerEdgeValue || (fileSize != 0 && edgeSize > fileSize))
        return ZUtils::raiseError(ZUtils::kFailure, "A tile image's edge stream is too long", gKEDGCategory.id());
    mEdges.assign(edgeSize, 0);
    if (ZUtils::failed(result = mCodec->codeData("edges", uint32_t(edgeSize), mEdges.data())))
        return result;
    ZIO::CURIManager uris;
    if (!uris || ZUtils::failed(uris->createMediaHandler(clip.get(), ZImageTools::Source::kIID, mMain.putVoid())) ||
        !mMain)
        return ZUtils::raiseError(ZUtils::kFailure, "No source for the tile's main image", gKEDGCategory.id());
    return ZUtils::kSuccess;
}

// Runs after the main image is in `image`, since the edge values are differences added to what the
// main codec produced.
ZUtils::Result KEDGSource::applyEdgeValues(ZImageTools::Image* image)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::UUID classId;
    if (ZUtils::succeeded(image->getPixelFormat(format.put())))
        format->getClassId(classId);
    EdgeLayout layout;
    if (!edgeLayout(classId, layout)) {
        Z_LOG_ERROR("kedg", "Unsupported format for edge deltas");
        return ZUtils::kFailure;
    }
    // Never takes more components per pixel than the tile's format has.
    layout.components = std::min(layout.components, mFormat->getComponentCount());
    // The edge stream holds values without positions, so another size or format would put them on
    // the wrong pixels.
    if (image->getWidth() != mHeader.width || image->getHeight() != mHeader.height || classId != mHeader.pixelFormat)
        return ZUtils::raiseError(ZUtils::kFailure, "The image does not match the tile", gKEDGCategory.id());
    if (!applyEdges(image, layout, mHeader.boundary, mEdges.data(), mEdges.size()))
        return ZUtils::raiseError(ZUtils::kInvalidData, "A tile image's edge stream ends early", gKEDGCategory.id());
    return ZUtils::kSuccess;
}

ZUtils::Result KEDGSource::runStep(ZImageTools::Image* image)
{
    switch (mStep) {
    case 0:
        return loadMain();
    case 1:
        return mMain->read(image, 0, 0);
    default:
        return applyEdgeValues(image);
    }
}

// The header, the format and mStep stay. shrink_to_fit is there because clear alone keeps the
// vector's memory.
void KEDGSource::releaseReadData()
{
    mEdges.clear();
    mEdges.shrink_to_fit();
    mMain = nullptr;
    mMedia = nullptr;
    mCodec = nullptr;
    mStream = nullptr;
}

// mStep moves on only after a step succeeds, so a call after kWorkNotFinished repeats that step
// alone. Give the same image each time: step 1 fills it and step 2 corrects it. Once mStep is 3
// the loop is skipped and the image is left as it is.
ZUtils::Result KEDGSource::read(ZImageTools::Image* image, uint32_t mode, uint32_t)
{
    if (mode != 0 || !mReady || !image)
        return ZUtils::raiseError(ZUtils::kFailure, "The tile image cannot be read so", gKEDGCategory.id());
    ZUtils::Result result = ZUtils::kSuccess;
    while (mStep < 3) {
        result = runStep(image);
        // Returns before the release below, because the next call still needs the main source and
        // the edge bytes.
        if (result == ZUtils::kWorkNotFinished)
            return result;
        if (ZUtils::failed(result))
            break;
        ++mStep;
    }
    releaseReadData();
    mReady = ZUtils::succeeded(result);
    return result;
}

// A null handle on return means the read is over, good or bad, and finishRead is not needed;
// otherwise the border stays uncorrected until finishRead.
ZUtils::Result KEDGSource::startRead(ZImageTools::Image* image, ZUtils::Unknown** handle)
{
    *handle = nullptr;
    // A set mMainRead is a decoding not yet collected by finishRead, which a second start would
    // overwrite.
    if (!mReady || !image || mMainRead)
        return ZUtils::raiseError(ZUtils::kFailure, "The tile image cannot be read", gKEDGCategory.id());
    // The file is read on the calling thread, so the task has only the clip's main image to
    // decode.
    ZUtils::Result result = loadMain();
    if (ZUtils::failed(result)) {
        releaseReadData();
        mReady = false;
        return result;
    }
    ZUtils::Ptr<AsyncSource> async;
    // A main source that can read asynchronously does so itself and its handle is passed on; the
    // scheduler is for the others.
    if (ZUtils::succeeded(async.query(mMain.get())))
        result = async->startRead(image, handle);
    else if (scheduleMainRead(image, handle))
        return ZUtils::kSuccess;
    else
        result = mMain->read(image, 0, 0);
    // Nothing is pending, so the border is corrected here.
    if (!*handle)
        result = endRead(image, result);
    mReady = ZUtils::succeeded(result);
    return result;
}

bool KEDGSource::scheduleMainRead(ZImageTools::Image* image, ZUtils::Unknown** handle)
{
    const ZUtils::Ptr<Scheduler> scheduler(kThreadedSchedulerClass);
    ZUtils::Ptr<TaskHandle> reading;
    if (!scheduler ||
        ZUtils::failed(scheduler->schedule(ZUtils::make<MainImageRead>(mMain.get(), image).get(), reading.put())) ||
        !reading)
        return false;
    // One reference stays for finishRead to compare and the other goes to the caller. The copy
    // comes first because detach empties `reading`.
    mMainRead = reading;
    *handle = reading.detach();
    return true;
}

// A failed main image keeps its own error code and gets no edge values. With mStep at 3, a later
// read finds nothing left to do.
ZUtils::Result KEDGSource::endRead(ZImageTools::Image* image, ZUtils::Result mainRead)
{
    const ZUtils::Result result = ZUtils::succeeded(mainRead) ? applyEdgeValues(image) : mainRead;
    releaseReadData();
    mStep = 3;
    return result;
}

ZUtils::Result KEDGSource::finishRead(ZImageTools::Image* image, ZUtils::Unknown* handle)
{
    ZUtils::Ptr<AsyncSource> async;
    // Stays so when neither branch below takes the handle, and endRead then applies no edge
    // values.
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<TaskHandle> given;
    if (mMainRead && handle && ZUtils::succeeded(given.query(handle)) && given.get() == mMainRead.get()) {
        // The image is the task's until it ends.
        result = mMainRead->getStatus();
        // Returns with mMainRead and the edge bytes kept, so the same handle can be asked about
        // again.
        if (result == kTaskNotFinished)
            return kTaskNotReady;
        mMainRead.reset();
    } else if (mMain && ZUtils::succeeded(async.query(mMain.get()))) {
        // Here the handle is the main source's own, as startRead passed it on.
        result = async->finishRead(image, handle);
    }
    result = endRead(image, result);
    mReady = ZUtils::succeeded(result);
    // A failed read is reported: a broken tile must not pass for a good one.
    return result;
}

} // namespace HV
