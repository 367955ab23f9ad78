// The read-only media base: what a resource that is only read answers to writing,
// listing, creating, removing and flushing, whichever media interface it implements.
#include <gtest/gtest.h>

#include "zio/ReadCache.h"
#include "zio/ReadOnlyMedia.h"
#include "zutils/Ptr.h"

namespace {

// A resource that reads nothing, as either interface: only the base's answers are
// looked at.
template <class Media>
class Unread : public ZIO::ReadOnlyMedia<Media> {
public:
    uint64_t size() override { return 0; }
    const char* mimeType() override { return ""; }
    const char* encoding() override { return ""; }
    const char* uri() override { return ""; }
    const char* path() override { return ""; }
    uint64_t lastModified() override { return ~0ull; }
    ZUtils::Result openRead(uint64_t, uint64_t, ZIO::ReadStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result notifyReady(ZIO::MediaObjectListener*) override { return ZUtils::kSuccess; }
};

// A cache object has two more methods to fill in than a plain media object, so the template alone
// would stay abstract for it.
class UnreadCache final : public Unread<ZIO::CacheObject> {
public:
    uint32_t blockSize() override { return 1; }
    ZUtils::Result readBlock(ZIO::CacheBlock*) override { return ZUtils::kNotImplemented; }
};

// Works through the plain media interface for both kinds, so the cache object's answers are
// reached by the same virtual calls.
void expectReadOnly(ZIO::MediaObject* media)
{
    // Starts as null, so the check after the call shows that a refusal leaves the caller's pointer
    // alone.
    ZIO::WriteStream* stream = nullptr;
    EXPECT_EQ(media->openWrite(0, &stream), ZUtils::kNotImplemented);
    EXPECT_EQ(stream, nullptr) << "no stream handed out";
    ZUtils::EnumString* entries = nullptr;
    EXPECT_EQ(media->list(&entries), ZUtils::kNotImplemented);
    EXPECT_EQ(entries, nullptr);
    EXPECT_EQ(media->create(false), ZUtils::kNotImplemented);
    EXPECT_EQ(media->create(true), ZUtils::kNotImplemented);
    EXPECT_TRUE(media->exists());
    EXPECT_EQ(media->remove(), ZUtils::kNotImplemented);
    EXPECT_TRUE(media->exists()) << "still there after a refused removal";
    // Unlike the calls that would change something, a flush succeeds: nothing can have been
    // written, so nothing is left to do.
    EXPECT_EQ(media->flush(), ZUtils::kSuccess);
}

TEST(ReadOnlyMedia, RefusesEveryChangeAndExistsThroughEitherInterface)
{
    auto plain = ZUtils::make<Unread<ZIO::MediaObject>>();
    SCOPED_TRACE("a media object");
    expectReadOnly(plain.get());

    auto cached = ZUtils::make<UnreadCache>();
    // Both traces last until the test ends, so a failure in the second half prints this line
    // together with the one before.
    SCOPED_TRACE("a cache object");
    expectReadOnly(cached.get());
    ZUtils::Ptr<ZIO::CacheObject> asCache;
    // The query starts from the media interface on purpose, to show that the base also answers for
    // the more special interface it was given.
    EXPECT_EQ(asCache.query(static_cast<ZIO::MediaObject*>(cached.get())), ZUtils::kSuccess)
        << "the listed interface answers";
}

} // namespace
