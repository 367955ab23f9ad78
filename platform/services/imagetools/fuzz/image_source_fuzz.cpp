// libFuzzer target: random bytes as a PNG, J2K or JPEG file (the first byte picks
// the codec). The source must refuse them or decode them into an image of the size
// and format it reported; never read or write out of bounds, size anything from a
// header beyond the caps, or crash.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "J2kCodec.h"
#include "JpegCodec.h"
#include "PngCodec.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

// A read stream over the input bytes.
class InputStream : public ZUtils::Implement<ZIO::ReadStream> {
public:
    InputStream(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
    {
        *count = static_cast<uint32_t>(std::min<size_t>(size, mSize - mAt));
        memcpy(buffer, mData + mAt, *count);
        mAt += *count;
        return ZUtils::kSuccess;
    }
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

// A read-only media object over the input bytes.
class InputMedia : public ZUtils::Implement<ZIO::MediaObject> {
public:
    InputMedia(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    uint64_t size() override { return mSize; }
    const char* mimeType() override { return "application/octet-stream"; }
    const char* encoding() override { return ""; }
    const char* uri() override { return "fuzz:input"; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return ~uint64_t(0); }
    ZUtils::Result openRead(uint64_t, uint64_t, ZIO::ReadStream** stream) override
    {
        *stream = ZUtils::make<InputStream>(mData, mSize).detach();
        return *stream ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result openWrite(uint64_t, ZIO::WriteStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override { return ZUtils::kNotImplemented; }
    bool exists() override { return true; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kNotImplemented; }

private:
    const uint8_t* mData;
    size_t mSize;
};

ZUtils::Ptr<ZImageTools::Source> makeSource(uint8_t choice)
{
    switch (choice % 3) {
    case 0:
        return ZUtils::make<ZImageTools::PngSource>();
    case 1:
        return ZUtils::make<ZImageTools::J2kSource>();
    default:
        return ZUtils::make<ZImageTools::JpegSource>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    auto source = makeSource(data[0]);
    auto media = ZUtils::make<InputMedia>(data + 1, size - 1);
    ZUtils::Ptr<ZIO::MediaHandler> handler;
    if (ZUtils::failed(handler.query(source.get())) || ZUtils::failed(handler->setMediaObject(media.get())))
        return 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Ptr<ZImageTools::Image> image;
    if (ZUtils::failed(source->getPixelFormat(format.put())) ||
        ZUtils::failed(format->createImage(source->getWidth(), source->getHeight(), image.put())))
        return 0;
    source->read(image.get(), 0, 0);
    return 0;
}
