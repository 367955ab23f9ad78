// The media redirector: forwarding to the resolved target and its stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IOTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/Redirector.h"
#include "zio/XMLCodec.h"
#include "ziotest/MemoryPipe.h"

namespace {

using IOTest::TempFolder;
using ZUtils::Ptr;

// The link starts without a target and has to answer every question even so, with empty text and a
// size of 0.
TEST(MediaRedirector, ForwardsToTheResolvedTarget)
{
    Ptr<ZIO::MediaRedirector> link(ZIO::MediaRedirector::kCLSID);
    ASSERT_TRUE(link);
    EXPECT_STREQ(link->uri(), "");
    EXPECT_STREQ(link->path(), "");
    EXPECT_FALSE(link->exists()) << "the empty text has no scheme that a handler serves";
    EXPECT_EQ(link->size(), 0u);

    TempFolder folder;
    std::string path = folder / "target.txt";
    IOTest::writeFile(path, {'a', 'b', 'c'});
    ASSERT_EQ(link->setTarget(path.c_str()), ZUtils::kSuccess);
    // One side is a std::string, so this compares the text and not two pointers.
    EXPECT_EQ(path, link->uri());
    EXPECT_EQ(path, link->path());
    EXPECT_TRUE(link->exists());
    EXPECT_EQ(link->size(), 3u);
    EXPECT_STREQ(link->mimeType(), "text/plain");
    Ptr<ZIO::MediaObject> target;
    ASSERT_EQ(link->getTarget(target.put()), ZUtils::kSuccess);
    EXPECT_EQ(path, target->path());
    Ptr<ZIO::ReadStream> stream;
    EXPECT_EQ(link->openRead(0, 0, stream.put()), ZUtils::kSuccess);

    // The text is kept although it does not resolve, and the earlier target is dropped with it: a
    // read now fails instead of going on with the old file.
    EXPECT_EQ(link->setTarget("nosuchscheme:x"), ZUtils::kFailure);
    EXPECT_STREQ(link->uri(), "nosuchscheme:x");
    EXPECT_EQ(link->openRead(0, 0, stream.put()), ZUtils::kFailure);
}

// The empty target is tried as well, since an empty string has to come back as empty text from
// both the binary and the XML form.
TEST(MediaRedirector, TargetIsStoredThroughEitherCodec)
{
    for (const ZUtils::UUID& codecClass : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        for (const char* target : {"root:/data/x.z2", ""}) {
            SCOPED_TRACE(target);
            Ptr<ZIO::MediaRedirector> link(ZIO::MediaRedirector::kCLSID);
            // Whether the target resolves does not matter here, so the result is not looked at;
            // only the text is stored.
            link->setTarget(target);
            ZIOTest::MemoryPipe pipe;
            Ptr<ZIO::Codec> writer(codecClass);
            writer->beginWrite(pipe.out.get());
            ZIO::Persistent* object = nullptr;
            // The codec takes the object through a pointer to a pointer, the same call that fills
            // it in when reading. The reference that queryInterface adds is given back by the
            // release below.
            link->queryInterface(ZIO::Persistent::kIID, reinterpret_cast<void**>(&object));
            EXPECT_EQ(writer->codeObject("link", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0),
                      0);
            object->release();
            // Comes before the pipe is closed, so whatever the codec still has to write can reach
            // the reader.
            writer->syncLevel();
            pipe.close();

            Ptr<ZIO::Codec> reader(codecClass);
            ASSERT_EQ(reader->beginRead(pipe.in.get()), ZUtils::kSuccess);
            Ptr<ZIO::MediaRedirector> read;
            // Written as a Persistent but asked for as a MediaRedirector: the codec makes the
            // object from what is stored and then queries it for the interface wanted.
            ASSERT_EQ(reader->codeObject("link", nullptr, ZIO::MediaRedirector::kIID, read.putVoid(), 0), 0);
            ASSERT_TRUE(read);
            EXPECT_STREQ(read->uri(), target);
        }
    }
}

TEST(MediaRedirector, RefusesAnUnknownVersion)
{
    Ptr<ZIO::Persistent> link(ZIO::MediaRedirector::kCLSID);
    ZIO::CBinaryCodec codec;
    // The class is at version 1, so 2 stands for data newer than it knows. The codec was never
    // started on a stream, so the refusal has to come before anything is coded.
    EXPECT_EQ(link->persist(codec.get(), 2), ZUtils::kFailure);
    ZIO::PersistentInfo info{};
    EXPECT_EQ(link->getPersistentInfo(&info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, ZIO::MediaRedirector::kCLSID);
    EXPECT_EQ(info.version, 1u);
}

} // namespace
