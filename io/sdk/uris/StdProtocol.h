// The standard-stream scheme ("std:"): std:in, std:out, std:err and the two-way
// std:inout and std:inerr as media objects. Reads take one line at a time; every
// write is flushed at once.
#pragma once

#include <stdio.h>

#include "zio/Media.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZIO {

class StdStreamProtocol : public ZUtils::Implement<URIHandler> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4FE9ADAB-BCAE-4E85-886C-B33E3E4DA487}");

    const char* scheme() override { return "std"; }
    const char* description() override { return "Standard streams: std:(in|out|err|inout|inerr) map to stdin etc."; }
    // kFailure for a name that is not one of the five (names are case-sensitive).
    ZUtils::Result open(const char* uri, MediaObject** object) override;
};

class StdStreamObject : public ZUtils::Implement<MediaObject> {
public:
    StdStreamObject(FILE* in, FILE* out, const char* uri);

    uint64_t size() override { return 0; }
    const char* mimeType() override { return mMimeType.utf8(); }
    const char* encoding() override { return mEncoding.utf8(); }
    const char* uri() override { return mUri.utf8(); }
    const char* path() override { return mUri.utf8(); }
    uint64_t lastModified() override { return 0; }
    // Only the whole stream (offset and length 0) of an object with an input.
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ReadStream** stream) override;
    // Only at offset 0 of an object with an output.
    ZUtils::Result openWrite(uint64_t offset, WriteStream** stream) override;
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kFailure; }
    ZUtils::Result create(bool failIfExists) override { return failIfExists ? ZUtils::kFailure : ZUtils::kSuccess; }
    bool exists() override { return true; }
    ZUtils::Result remove() override { return ZUtils::kFailure; }
    ZUtils::Result flush() override;
    ZUtils::Result notifyReady(MediaObjectListener* listener) override;

    FILE* input() const { return mIn; }
    FILE* output() const { return mOut; }

private:
    FILE* mIn;
    FILE* mOut;
    ZUtils::String mUri;
    ZUtils::String mMimeType;
    ZUtils::String mEncoding;
};

class StdStreamImpl : public ZUtils::Implement<ReadStream, WriteStream> {
public:
    explicit StdStreamImpl(StdStreamObject* object) : mObject(object) {}

    // One line (at most size - 1 bytes); blocks until a line or the end of input.
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    // Tells the listener again and again, at once, until it unregisters.
    ZUtils::Result setReadListener(ReadListener* listener) override;
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) override;
    ZUtils::Result setWriteListener(WriteListener* listener) override;

private:
    ZUtils::Ptr<StdStreamObject> mObject;
    ReadListener* mListener = nullptr;
};

} // namespace ZIO
