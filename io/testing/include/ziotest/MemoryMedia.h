// A media object over bytes in memory, for the tests of what reads media: its URI,
// MIME type, encoding and time of change are what the test gives; it is read from an
// offset (a length of 0 reads to the end), never written. One marked absent does not
// exist and cannot be read.
//
//     auto wave = ZUtils::make<ZIOTest::MemoryMedia>(bytes, "audio/x-wav");
//     auto gone = ZUtils::make<ZIOTest::MemoryMedia>("", "audio/x-wav", "file:///nowhere/absent.wav");
//     gone->absent = true;
#pragma once

#include <stdint.h>

#include <string>

#include "zio/Media.h"
#include "zutils/Implement.h"

namespace ZIOTest {

class MemoryMedia : public ZUtils::Implement<ZIO::MediaObject> {
public:
    explicit MemoryMedia(std::string bytes = {}, std::string mimeType = "application/octet-stream",
                         std::string uri = "memory:", std::string encoding = "");

    uint64_t size() override { return mBytes.size(); }
    const char* mimeType() override { return mMimeType.c_str(); }
    const char* encoding() override { return mEncoding.c_str(); }
    const char* uri() override { return mUri.c_str(); }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return modified; }
    // Past the end: kInvalidData; absent: kFailure.
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t, ZIO::WriteStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override { return ZUtils::kNotImplemented; }
    bool exists() override { return !absent; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }

    const std::string& bytes() const { return mBytes; }

    bool absent = false;
    // Seconds since 1 January 1970, or all bits set when unknown.
    uint64_t modified = ~0ull;

private:
    std::string mBytes;
    std::string mMimeType;
    std::string mUri;
    std::string mEncoding;
};

} // namespace ZIOTest
