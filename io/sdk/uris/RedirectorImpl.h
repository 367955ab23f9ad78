// The media redirector ("ZIO::CMediaRedirector"). The target resolves on the first
// call that needs it, on setTarget and on onLoaded; a failed resolution is tried
// again by the next call. Value getters answer neutral values (0, "", false) while
// the target cannot be resolved.
#pragma once

#include "zio/Persistent.h"
#include "zio/Redirector.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZIO {

class MediaRedirectorImpl : public ZUtils::Implement<MediaRedirector, Persistent> {
public:
    static constexpr uint32_t kVersion = 1;
    // The longest target text read back from a stream.
    static constexpr uint32_t kMaxStoredTarget = 0x10000;

    uint64_t size() override;
    const char* mimeType() override;
    const char* encoding() override;
    // The target text itself (never resolves).
    const char* uri() override { return mTarget.utf8(); }
    // The target's local name once resolved, else the target text.
    const char* path() override { return mResolved ? mResolved->path() : mTarget.utf8(); }
    uint64_t lastModified() override;
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t offset, WriteStream** stream) override;
    ZUtils::Result list(ZUtils::EnumString** entries) override;
    ZUtils::Result create(bool failIfExists) override;
    bool exists() override;
    ZUtils::Result remove() override;
    ZUtils::Result flush() override;
    ZUtils::Result notifyReady(MediaObjectListener* listener) override;
    ZUtils::Result setTarget(const char* uri) override;
    ZUtils::Result getTarget(MediaObject** object) override;

    ZUtils::Result getPersistentInfo(PersistentInfo* info) override;
    // "size" (the target's length in bytes), then "value" (the text) when not empty.
    ZUtils::Result persist(Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    ZUtils::Result resolveTarget();

    ZUtils::String mTarget;
    ZUtils::Ptr<MediaObject> mResolved;
};

} // namespace ZIO
