// Chunk clips for the tests: images encoded as the image tools' encoders write them.
#pragma once

#include <stdint.h>

#include <string>

#include "kedg/KEDG.h"
#include "task/Scheduler.h"
#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zstore/Clip.h"
#include "ztest/TestSupport.h"

namespace PlanetTest {

// A clip of the MIME type holding the image as the type's encoder writes it, with the
// value range for a tile image.
inline ZUtils::Ptr<ZStore::Clip> encodeImage(const char* mimeType, ZImageTools::Image* image, int64_t low = 0,
                                             int64_t high = 0)
{
    ZStore::CClip clip;
    clip->setMimeType(mimeType);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    EXPECT_EQ(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    if (!destination)
        return {};
    ZUtils::Ptr<HV::KEDGInfo> info;
    if (ZUtils::succeeded(info.query(destination.get()))) {
        info->setMinValue(low);
        info->setMaxValue(high);
    }
    EXPECT_EQ(destination->write(image), ZUtils::kSuccess);
    return ZUtils::Ptr<ZStore::Clip>(clip.get());
}

// The same for a gradient of the size in the pixel format of the class.
inline ZUtils::Ptr<ZStore::Clip> encodeClip(const char* mimeType, uint32_t width, uint32_t height, int64_t low = 0,
                                            int64_t high = 0, const ZUtils::UUID& formatClass = ZImageTools::kFormatL16)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(formatClass);
    ZUtils::Ptr<ZImageTools::Image> image;
    EXPECT_EQ(format->createImage(width, height, image.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            format->writePixel(image.get(), x, y, {float(x + y) / float(width + height), 0, 0, 1});
    return encodeImage(mimeType, image.get(), low, high);
}

// The bytes of a clip.
inline std::string clipBytes(ZStore::Clip* clip)
{
    ZUtils::Ptr<ZIO::ReadStream> in;
    std::string bytes;
    if (ZUtils::failed(clip->openRead(0, 0, in.put())) || !in)
        return bytes;
    char buffer[4096];
    uint32_t count = 0;
    while (ZUtils::succeeded(in->read(buffer, sizeof buffer, &count, true)) && count)
        bytes.append(buffer, count);
    return bytes;
}

// A chunk server's whole answer to the request with a PNG clip: its headers alone to a
// HEAD.
inline std::string pngClipAnswer(const std::string& request, const std::string& png)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(png.size()) + "\r\n\r\n" +
           (request.rfind("HEAD", 0) == 0 ? "" : png);
}

// One tick of the threaded scheduler, as each of the engine's frames gives it: a tile
// image's main image is decoded on its runners, handed out and collected at ticks.
inline void tickThreadedScheduler()
{
    ZUtils::Ptr<ZMessage::TickListener> ticked;
    ticked.query(ZUtils::Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass).get());
    if (ticked)
        ticked->tick(nullptr, 0, 0.0f);
}

} // namespace PlanetTest
