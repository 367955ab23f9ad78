// The tile image reader: the header at setMediaObject, then the main image through
// the main codec's source and the border corrected from the edge stream, in steps.
// startRead hands the main image's decoding to a task on the threaded scheduler (its
// handle is the read's); finishRead, once that task has ended, corrects the border.
// Without that scheduler the main image is decoded at once.
#pragma once

#include <vector>

#include "KEDGHeader.h"
#include "kedg/KEDG.h"
#include "task/Task.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class KEDGSource : public ZUtils::Implement<AsyncSource, ZIO::MediaHandler, KEDGInfo> {
public:
    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override;
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override;

    uint32_t getWidth() override { return mHeader.width; }
    uint32_t getHeight() override { return mHeader.height; }
    uint32_t getImageCount() override { return 1; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override;
    ZUtils::Result read(ZImageTools::Image* image, uint32_t mode, uint32_t reserved) override;
    bool isReady() override { return mReady; }
    uint32_t getSourceFlags() override { return 0; }

    ZUtils::Result startRead(ZImageTools::Image* image, ZUtils::Unknown** handle) override;
    ZUtils::Result finishRead(ZImageTools::Image* image, ZUtils::Unknown* handle) override;

    ZUtils::Result setMinValue(int64_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getMinValue(int64_t* value) override;
    ZUtils::Result setMaxValue(int64_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getMaxValue(int64_t* value) override;

private:
    // Step 0: the main image into a memory clip, the edge bytes, the main source.
    ZUtils::Result loadMain();
    // Step 2: the edge values onto the image's border.
    ZUtils::Result applyEdgeValues(ZImageTools::Image* image);
    ZUtils::Result runStep(ZImageTools::Image* image);
    // Drops what only a read needs.
    void releaseReadData();
    // Ends a read of the main image with its result: the edge values onto the image
    // when it succeeded, the read data dropped, every step done.
    ZUtils::Result endRead(ZImageTools::Image* image, ZUtils::Result mainRead);
    // The main image's decoding into the image as a task on the threaded scheduler,
    // its handle written to `handle`; false when it cannot be scheduled.
    bool scheduleMainRead(ZImageTools::Image* image, ZUtils::Unknown** handle);

    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    ZUtils::Ptr<ZIO::ReadStream> mStream;
    ZUtils::Ptr<ZIO::Codec> mCodec;
    KEDGHeader mHeader;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    uint32_t mStep = 0;
    ZUtils::Ptr<ZImageTools::Source> mMain;
    std::vector<uint8_t> mEdges;
    // The main image's decoding task, between startRead and finishRead.
    ZUtils::Ptr<TaskHandle> mMainRead;
    bool mReady = false;
};

} // namespace HV
