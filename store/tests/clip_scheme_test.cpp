// The "clip" URI scheme: clips found by name in the connected databases, stand-by
// clips for names not stored yet, and their creation in the read-write databases.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "ClipScheme.h"
#include "StoreTestSupport.h"
#include "zio/URIManager.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"

namespace StoreTest {
namespace {

// Checks how names under the clip scheme turn into clips while two writable databases are
// connected. The tests open URIs with opened() and compare the result with clips looked up or
// stored directly in the databases, moving content with writeBytes() and readBytes(). The fixture
// connects the second database after the first, and that order decides which stored clip a
// stand-by clip works on.
ZUtils::Ptr<ZStore::Clip> opened(ZIO::URIHandler* handler, const char* uri)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(handler->open(uri, media.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Clip> clip;
    // The ASSERT macros cannot be used in a function that returns a value, so a failed open is
    // recorded and the caller gets an empty pointer to test.
    if (media)
        clip.query(media.get());
    return clip;
}

// Returns void because the ASSERT macros leave with a plain return. A failure here ends this
// helper but not the test that called it.
void writeBytes(ZIO::MediaObject* media, const char* text)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(media->openWrite(0, out.put()), ZUtils::kSuccess);
    uint32_t written = 0;
    ASSERT_EQ(out->write(text, static_cast<uint32_t>(strlen(text)), &written, true), ZUtils::kSuccess);
}

std::string readBytes(ZIO::MediaObject* media)
{
    ZUtils::Ptr<ZIO::ReadStream> in;
    // A clip that cannot be opened reads as empty text, the same as a clip of length 0.
    if (ZUtils::failed(media->openRead(0, 0, in.put())))
        return "";
    char buffer[256];
    uint32_t count = 0;
    std::string all;
    // The end of the stream is a successful read of 0 bytes, so both the result and the count are
    // tested.
    while (in->read(buffer, sizeof buffer, &count, true) == ZUtils::kSuccess && count)
        all.append(buffer, count);
    return all;
}

class ClipScheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        first = ZStore::CDatabase(("file://" + folder.file("first.z2")).c_str(), ZStore::ReadWrite);
        second = ZStore::CDatabase(("file://" + folder.file("second.z2")).c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        handler = make<ZStore::ClipHandler>();
    }

    // Declared first and so destroyed last: the pointers to the databases whose files lie in the
    // folder are released before it.
    TempFolder folder;
    ZUtils::Ptr<ZStore::Database> first;
    ZUtils::Ptr<ZStore::Database> second;
    ZUtils::Ptr<ZStore::ClipHandler> handler;
};

TEST_F(ClipScheme, AnUnknownNameGivesAStandByClipThatCreatesItsClipInEveryWritableDatabase)
{
    EXPECT_STREQ(handler->scheme(), "clip");
    auto proxy = opened(handler.get(), "clip:/shaders/water.xml");
    ASSERT_TRUE(proxy);
    EXPECT_FALSE(proxy->exists());
    EXPECT_EQ(proxy->size(), 0u);
    ZUtils::Ptr<ZIO::ReadStream> in;
    EXPECT_EQ(proxy->openRead(0, 0, in.put()), ZUtils::kFailure);
    EXPECT_EQ(proxy->truncate(0), ZUtils::kFailure);
    EXPECT_STREQ(proxy->uri(), "/shaders/water.xml");

    const char* type = "text/xml";
    EXPECT_STREQ(proxy->mimeType(), type) << "the type of the name's extension";

    ASSERT_EQ(proxy->create(false), ZUtils::kSuccess);
    EXPECT_TRUE(proxy->exists());
    // The name in the database has no leading slash, while the URI and the clip's path keep it.
    auto inFirst = storedNamed<ZStore::Clip>(first.get(), "shaders/water.xml");
    auto inSecond = storedNamed<ZStore::Clip>(second.get(), "shaders/water.xml");
    ASSERT_TRUE(inFirst);
    ASSERT_TRUE(inSecond);
    EXPECT_STREQ(inSecond->mimeType(), type);
    EXPECT_STREQ(inSecond->path(), "/shaders/water.xml");

    // The stand-by clip works on the clip of the database connected last.
    writeBytes(proxy.get(), "ripples");
    EXPECT_EQ(readBytes(inSecond.get()), "ripples");
    EXPECT_EQ(inFirst->size(), 0u);
    EXPECT_EQ(proxy->create(true), ZUtils::kFailure) << "a clip always exists";
}

TEST_F(ClipScheme, AStoredNameGivesItsClipAndAStandByClipFindsOneStoredLater)
{
    ZUtils::Ptr<ZStore::Clip> stored;
    ASSERT_EQ(first->createObject(0, "hlsl5/sky", ZStore::CClip::kCLSID, ZStore::Clip::kIID, stored.putVoid()),
              ZUtils::kSuccess);
    writeBytes(stored.get(), "blue");
    auto found = opened(handler.get(), "clip:/hlsl5/sky");
    // The pointers are equal: a stored name gives the very object, not a copy or a stand-by clip
    // around it.
    EXPECT_EQ(found.get(), stored.get());
    EXPECT_EQ(readBytes(found.get()), "blue");
    const std::string uri = found->uri();
    EXPECT_EQ(uri.rfind("clip:", 0), 0u) << uri;
    EXPECT_NE(uri.find("hlsl5/sky"), std::string::npos) << uri;

    // The URI manager finds the scheme's handler by itself.
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> resolved;
    ASSERT_EQ(uris->resolve("clip:/hlsl5/sky", resolved.put()), ZUtils::kSuccess);
    EXPECT_EQ(readBytes(resolved.get()), "blue");

    auto proxy = opened(handler.get(), "clip:later.bin");
    ASSERT_TRUE(proxy);
    EXPECT_FALSE(proxy->exists());
    EXPECT_STREQ(proxy->mimeType(), "application/octet-stream");
    // This clip is stored without create() on the stand-by clip, so exists() turning true shows
    // that the name is looked up again after opening.
    ZUtils::Ptr<ZStore::Clip> late;
    ASSERT_EQ(second->createObject(0, "later.bin", ZStore::CClip::kCLSID, ZStore::Clip::kIID, late.putVoid()),
              ZUtils::kSuccess);
    writeBytes(late.get(), "now here");
    EXPECT_TRUE(proxy->exists());
    EXPECT_EQ(readBytes(proxy.get()), "now here");
}

} // namespace
} // namespace StoreTest
