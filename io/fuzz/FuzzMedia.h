// A read-only media object over a fuzz target's input bytes, of a given MIME type,
// for the targets that hand their input to a media handler (image sources, texture
// levels, audio samples).
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "zio/Media.h"
#include "zio/ReadOnlyMedia.h"
#include "zio/Streams.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace FuzzMedia {

// A read stream over the bytes.
class InputStream : public ZUtils::Implement<ZIO::ReadStream> {
public:
    InputStream(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
    {
        *count = static_cast<uint32_t>(std::min<size_t>(size, mSize - mAt));
        if (*count)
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

// The bytes must outlive the media object and every stream it opened.
class InputMedia : public ZIO::ReadOnlyMedia<ZIO::MediaObject> {
public:
    InputMedia(const uint8_t* data, size_t size, const char* mimeType = "application/octet-stream")
        : mData(data), mSize(size), mMimeType(mimeType)
    {}
    uint64_t size() override { return mSize; }
    const char* mimeType() override { return mMimeType; }
    const char* encoding() override { return ""; }
    const char* uri() override { return "fuzz:input"; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return ~uint64_t(0); }
    // A length of 0 reads to the end.
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override
    {
        const size_t from = size_t(std::min<uint64_t>(offset, mSize));
        const size_t count = length == 0 ? mSize - from : size_t(std::min<uint64_t>(length, mSize - from));
        *stream = ZUtils::make<InputStream>(mData + from, count).detach();
        return *stream ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kNotImplemented; }

private:
    const uint8_t* mData;
    size_t mSize;
    const char* mMimeType;
};

} // namespace FuzzMedia
