// A media object seen through another: every operation is the inner object's, so that
// a view overrides only what it sees differently (the size, the date, the reading, what
// writing does). MediaObjectViewOf<Also...> also implements the interfaces listed.
//
//     class Announced final : public ZIO::MediaObjectView {
//     public:
//         using MediaObjectView::MediaObjectView;
//         uint64_t size() override { return mInner->size() + 100; }
//     };
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

template <class... Also>
class MediaObjectViewOf : public ZUtils::Implement<MediaObject, Also...> {
public:
    // The object seen (a reference is kept).
    explicit MediaObjectViewOf(MediaObject* inner) : mInner(inner) {}

    uint64_t size() override { return mInner->size(); }
    const char* mimeType() override { return mInner->mimeType(); }
    const char* encoding() override { return mInner->encoding(); }
    const char* uri() override { return mInner->uri(); }
    const char* path() override { return mInner->path(); }
    uint64_t lastModified() override { return mInner->lastModified(); }
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ReadStream** stream) override
    {
        return mInner->openRead(offset, length, stream);
    }
    ZUtils::Result openWrite(uint64_t offset, WriteStream** stream) override
    {
        return mInner->openWrite(offset, stream);
    }
    ZUtils::Result list(ZUtils::EnumString** entries) override { return mInner->list(entries); }
    ZUtils::Result create(bool failIfExists) override { return mInner->create(failIfExists); }
    bool exists() override { return mInner->exists(); }
    ZUtils::Result remove() override { return mInner->remove(); }
    ZUtils::Result flush() override { return mInner->flush(); }
    ZUtils::Result notifyReady(MediaObjectListener* listener) override { return mInner->notifyReady(listener); }

protected:
    ZUtils::Ptr<MediaObject> mInner;
};

class MediaObjectView : public MediaObjectViewOf<> {
public:
    using MediaObjectViewOf::MediaObjectViewOf;
};

} // namespace ZIO
