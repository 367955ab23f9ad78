// A resource that is only read: writing, listing, creating and removing it are not
// implemented, flushing has nothing to write out, and it exists. The first interface
// listed is MediaObject or one derived from it (CacheObject); a class overrides what it
// answers otherwise.
//
//     class Greeting final : public ZIO::ReadOnlyMedia<ZIO::MediaObject> {
//     public:
//         uint64_t size() override { return 5; }
//         ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
//         ...
//     };
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zutils/Implement.h"

namespace ZIO {

template <class Media, class... Also>
class ReadOnlyMedia : public ZUtils::Implement<Media, Also...> {
public:
    ZUtils::Result openWrite(uint64_t, WriteStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override { return ZUtils::kNotImplemented; }
    bool exists() override { return true; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
};

} // namespace ZIO
