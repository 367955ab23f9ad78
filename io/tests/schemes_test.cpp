// The root, zsdk, localdata and std schemes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "IOTestSupport.h"
#include "LocalDataProtocol.h"
#include "RootProtocol.h"
#include "ZsdkProtocol.h"
#include "zio/AliasProtocol.h"
#include "zio/URIManager.h"
#include "zutils/FactoryManager.h"

namespace {

using IOTest::TempFolder;
using ZUtils::Ptr;

// Drives the four schemes through the media objects they hand out and checks the URI, the path,
// the result codes or the bytes that pass through the opened streams. resolve() goes through the
// URI manager and so reaches the scheme registered there, while tests that need a scheme in a new
// state make their own instance and call open() on it. The manager, the environment and the
// standard streams belong to the whole process. So the localdata test puts its variable back, and
// Redirected returns a stream's descriptor when it goes out of scope.
ZUtils::Result resolve(const std::string& uri, Ptr<ZIO::MediaObject>& media)
{
    ZIO::CURIManager uris;
    return uris->resolve(uri.c_str(), media.put());
}

// --- root --------------------------------------------------------------------------------

TEST(RootScheme, StandsForTheCurrentFolderUntilARootIsSet)
{
    // The singleton owns "root" in the URI manager; a second instance shows the
    // state of a new scheme without taking the name.
    ZIO::CURIManager uris;
    // Comes before the second instance is made, so that the singleton is the one holding the name
    // by then.
    ASSERT_NE(uris->getRoot(), nullptr);
    Ptr<ZIO::RootProtocolImpl> fresh = IOTest::make<ZIO::RootProtocolImpl>();
    EXPECT_STREQ(fresh->target(), ".");
    EXPECT_STREQ(fresh->scheme(), "root");
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(fresh->open("root:/data/ui.z2", media.put()), ZUtils::kSuccess);
    EXPECT_STREQ(media->uri(), "root:/data/ui.z2");
    // The target takes the place of "root:" and the rest follows unchanged: "." and "/data/ui.z2"
    // give "./data/ui.z2". The URI keeps its scheme.
    EXPECT_STREQ(media->path(), "./data/ui.z2");
}

TEST(RootScheme, OpensBelowTheRootAndRefusesRecursiveTargets)
{
    TempFolder folder;
    IOTest::writeFile(folder / "a.txt", {'h', 'i'});
    ZIO::CURIManager uris;
    ASSERT_EQ(uris->setRoot(folder.path().c_str()), ZUtils::kSuccess);
    EXPECT_EQ(folder.path(), uris->getRoot());

    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(resolve("root:/a.txt", media), ZUtils::kSuccess);
    EXPECT_STREQ(media->uri(), "root:/a.txt");
    EXPECT_EQ(folder / "a.txt", media->path());
    EXPECT_TRUE(media->exists());
    EXPECT_EQ(media->size(), 2u);

    // Needs a name to last to the end of the test; an unnamed object would be gone before the loop
    // starts.
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    // The second text has no colon and the third is in capitals, so the refusal covers more than
    // the exact prefix "root:".
    for (const char* recursive : {"root:/x", "rootfolder", "ROOT:/x"}) {
        SCOPED_TRACE(recursive);
        EXPECT_EQ(uris->setRoot(recursive), ZUtils::kInvalidData);
        EXPECT_EQ(folder.path(), uris->getRoot()) << "the previous root stays";
    }
}

// --- zsdk --------------------------------------------------------------------------------

TEST(ZSDKScheme, KitFolderComesFromTheRegistryOrElseFromTheRoot)
{
    struct Case {
        const char* registry;
        const char* root;
        const char* kit;
    };
    // The first two rows cut "win32/bin/zsdk.zcom" and "bin/zsdk.zcom" off the registry's path. In
    // the others the registry is not in a bin folder, so the root decides, less a trailing
    // "win32"; without a root the kit folder is empty.
    const Case cases[] = {
        {"C:/Kit/win32/bin/zsdk.zcom", "C:/Games/App", "C:/Kit"},
        {"/opt/kit/bin/zsdk.zcom", "/srv/app", "/opt/kit"}, // the Linux build's layout
        {"/elsewhere/zsdk.zcom", "C:/Games/App/win32", "C:/Games/App"},
        {"/elsewhere/zsdk.zcom", "C:/Games/App", "C:/Games/App"},
        {"/elsewhere/zsdk.zcom", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registry);
        // The text that kitFolder() returns lasts until the comparison is done, so the pointer
        // from utf8() may be used here but not kept.
        EXPECT_STREQ(ZIO::ZSDKProtocolImpl::kitFolder(c.registry, c.root).utf8(), c.kit);
    }
}

TEST(ZSDKScheme, OpensBelowTheKitOfTheInstalledRegistry)
{
    ZUtils::CFactoryManager factories;
    char registry[1024];
    // Goes in as the room in the buffer.
    uint32_t length = sizeof registry;
    if (ZUtils::failed(factories->findRegistry("zsdk.zcom", &length, registry)))
        GTEST_SKIP() << "no zsdk.zcom is installed";
    // With a null root there is nothing to fall back on, so a registry outside the kit layout
    // gives an empty folder. The string copies the text before the returned object goes away.
    std::string kit = ZIO::ZSDKProtocolImpl::kitFolder(registry, nullptr).utf8();
    Ptr<ZIO::ZSDKProtocol> zsdk(ZIO::ZSDKProtocol::kCLSID);
    ASSERT_TRUE(zsdk);
    zsdk->locate();
    EXPECT_EQ(kit, zsdk->target());
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(resolve("zsdk:/shaders/scene.profile", media), ZUtils::kSuccess);
    // Only the path is compared; the test does not ask whether the profile exists.
    EXPECT_EQ(kit + "/shaders/scene.profile", media->path());
}

// --- localdata ---------------------------------------------------------------------------

TEST(LocalDataScheme, LivesInAPrivateFolderBelowTheUsersDataFolder)
{
    TempFolder folder;
    // Two levels that the test does not make itself, so the scheme has to make both.
    std::string data = folder / "xdg/data";
    const char* previous = getenv("XDG_DATA_HOME");
    // A copy, because setenv may invalidate what getenv returned. After that the old pointer is
    // only compared with null, which tells a variable that was unset from one that was empty.
    std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    ZIO::CURIManager uris;
    ASSERT_NE(uris->getRoot(), nullptr);
    Ptr<ZIO::LocalDataProtocol> singleton(ZIO::LocalDataProtocol::kCLSID); // owns the scheme's name
    Ptr<ZIO::LocalDataProtocolImpl> local = IOTest::make<ZIO::LocalDataProtocolImpl>();
    // Put back as soon as the instance exists. The checks below still expect the temporary folder,
    // so an instance has to keep the folder it found when it was made.
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    struct stat status;
    ASSERT_EQ(stat(data.c_str(), &status), 0) << "made when missing";
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask drops the file type bits and leaves the permissions: everything for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(data, local->target());

    // Both spellings end in exactly one slash. The second call also shows that a folder replaces
    // the one before it: the result is "/Cache/", not "/Cache/Cache/".
    for (const char* cache : {"Cache", "Cache/"}) {
        ASSERT_EQ(local->setFolder(cache), ZUtils::kSuccess);
        EXPECT_EQ(data + "/Cache/", local->target()) << cache;
    }
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(local->open("localdata:x", media.put()), ZUtils::kSuccess);
    // The target already ends in a slash, so "x" is appended as it stands.
    EXPECT_EQ(data + "/Cache/x", media->path());

    // The singleton follows the URI manager.
    ASSERT_EQ(uris->setLocalDataFolder("Game"), ZUtils::kSuccess);
    std::string target = singleton->target();
    // Compares just the six characters of "/Game/", since the front depends on the data folder the
    // singleton found when it was made. The target must have at least six characters for substr to
    // be valid.
    EXPECT_EQ(target.substr(target.size() - 6), "/Game/");
}

// --- std ---------------------------------------------------------------------------------

// Points a standard stream's descriptor at a file while the object lives.
class Redirected {
public:
    // Swaps the file beneath the descriptor and leaves the FILE and its descriptor number alone,
    // so code that already holds the stream follows along. The mode 0600 matters only when the
    // flags include O_CREAT.
    Redirected(FILE* stream, const std::string& path, int flags) : mStream(stream)
    {
        // Text still in the buffer belongs to the old target and must leave before the descriptor
        // changes.
        fflush(stream);
        // Keeps the old open file reachable; dup2 below closes the stream's own hold on it.
        mSaved = dup(fileno(stream));
        int fd = open(path.c_str(), flags, 0600);
        dup2(fd, fileno(stream));
        // The stream's descriptor now refers to the same open file, so this one is spare.
        close(fd);
        clearerr(stream);
    }
    // Flushes first, so that buffered output lands in the file and not in the restored target.
    // Clearing the flags keeps an end of input met in the file from sticking to the stream.
    ~Redirected()
    {
        fflush(mStream);
        dup2(mSaved, fileno(mStream));
        close(mSaved);
        clearerr(mStream);
    }

private:
    FILE* mStream;
    // A duplicate of the original descriptor, owned by this object and closed once it has been put
    // back.
    int mSaved;
};

TEST(StdScheme, NamesAreExactAndEachStreamGoesOneWay)
{
    Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(resolve("std:OUT", media), ZUtils::kFailure);
    // A refused name leaves the pointer empty.
    EXPECT_FALSE(media);

    ASSERT_EQ(resolve("std:out", media), ZUtils::kSuccess);
    Ptr<ZIO::ReadStream> in;
    EXPECT_EQ(media->openRead(0, 0, in.put()), ZUtils::kFailure);
    EXPECT_EQ(media->size(), 0u);
    EXPECT_TRUE(media->exists());
    EXPECT_STREQ(media->mimeType(), "text/plain");
    EXPECT_EQ(media->create(true), ZUtils::kFailure);
    EXPECT_EQ(media->create(false), ZUtils::kSuccess);

    ASSERT_EQ(resolve("std:err", media), ZUtils::kSuccess);
    Ptr<ZIO::WriteStream> out;
    // A first argument other than 0 is refused; the next test opens std:out with 0.
    EXPECT_EQ(media->openWrite(5, out.put()), ZUtils::kFailure);

    ASSERT_EQ(resolve("std:inout", media), ZUtils::kSuccess);
    EXPECT_STREQ(media->uri(), "std:inout");
    EXPECT_STREQ(media->path(), "std:inout");
}

TEST(StdScheme, WritesAreFlushedAtOnce)
{
    TempFolder folder;
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(resolve("std:out", media), ZUtils::kSuccess);
    Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(media->openWrite(0, out.put()), ZUtils::kSuccess);
    {
        // Redirected after the stream was opened, so the write has to go through stdout as it is
        // at that moment.
        Redirected redirect(stdout, folder / "out.txt", O_WRONLY | O_CREAT | O_TRUNC);
        uint32_t written = 0;
        EXPECT_EQ(out->write("abc", 3, &written, true), ZUtils::kSuccess);
        EXPECT_EQ(written, 3u);
        // Read while the redirection is still in place: its destructor flushes too and would hide
        // a write that did not.
        std::vector<unsigned char> seen = IOTest::readFile(folder / "out.txt");
        EXPECT_EQ(std::string(seen.begin(), seen.end()), "abc") << "flushed by the write itself";
    }
}

TEST(StdScheme, ReadsOneLineAtATime)
{
    TempFolder folder;
    std::string text = "first line\nsecond";
    IOTest::writeFile(folder / "in.txt", std::vector<unsigned char>(text.begin(), text.end()));
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(resolve("std:in", media), ZUtils::kSuccess);
    Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    Redirected redirect(stdin, folder / "in.txt", O_RDONLY);

    char buffer[64];
    uint32_t count = 0;
    // Nothing may be consumed here, as the next read still expects the whole first line.
    EXPECT_EQ(in->read(buffer, 1, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 0u) << "a one-byte buffer only holds the terminator";
    ASSERT_EQ(in->read(buffer, sizeof buffer, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(std::string(buffer, count), "first line\n");
    // The first line stopped at its line feed although the buffer had room; this one has none and
    // stops at the end of the file with 6 characters.
    ASSERT_EQ(in->read(buffer, sizeof buffer, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(std::string(buffer, count), "second");
    // The end is a success with a count of 0, not an error. LineListener relies on that.
    ASSERT_EQ(in->read(buffer, sizeof buffer, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 0u) << "the end of the input";

    // A write on a stream without output fails.
    Ptr<ZIO::WriteStream> out;
    // The input stream hands out the writing interface all the same, so the lack of output shows
    // only when something is written.
    ASSERT_EQ(out.query(in.get()), ZUtils::kSuccess);
    // Starts at 9 so that the 0 below proves that a failed write sets the count.
    uint32_t written = 9;
    ZUtils::ErrorSuppression quiet(ZUtils::resultCode(0x80040003));
    EXPECT_EQ(out->write("x", 1, &written, true), ZUtils::resultCode(0x80040003));
    EXPECT_EQ(written, 0u);
}

// Reads one line each time it is told and leaves once the input has ended.
class LineListener : public ZUtils::Implement<ZIO::ReadListener> {
public:
    // Takes one line per call. The count starts at 0, so a read that fails without setting it also
    // counts as the end, and the listener leaves instead of being told again.
    void readDone(ZIO::ReadStream* stream) override
    {
        char buffer[64];
        uint32_t count = 0;
        stream->read(buffer, sizeof buffer, &count, true);
        if (count == 0) {
            stream->setReadListener(nullptr);
            return;
        }
        lines.emplace_back(buffer, count);
        // Tries to register another listener while this one is still in place, from inside the
        // notification, and keeps the answer.
        if (second) {
            ZUtils::ErrorSuppression quiet(ZUtils::resultCode(0x80040A02));
            secondResult = stream->setReadListener(second);
        }
    }
    std::vector<std::string> lines;
    // Not owned; whoever sets it must keep the listener alive while lines are being read.
    ZIO::ReadListener* second = nullptr;
    ZUtils::Result secondResult = 0;
};

TEST(StdScheme, ListenerIsToldUntilItLeaves)
{
    TempFolder folder;
    std::string text = "a\nb\n";
    IOTest::writeFile(folder / "in.txt", std::vector<unsigned char>(text.begin(), text.end()));
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(resolve("std:inerr", media), ZUtils::kSuccess);
    Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    // In place before the listener is set, because that call starts the reading.
    Redirected redirect(stdin, folder / "in.txt", O_RDONLY);
    Ptr<LineListener> listener = IOTest::make<LineListener>();
    Ptr<LineListener> other = IOTest::make<LineListener>();
    listener->second = other.get();
    // Expected to return only after the input has ended, since the lines are checked right away:
    // the calls read "a\n", then "b\n", then nothing, and the third one leaves.
    EXPECT_EQ(in->setReadListener(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(listener->lines, (std::vector<std::string>{"a\n", "b\n"}));
    EXPECT_EQ(listener->secondResult, ZUtils::resultCode(0x80040A02));
}

} // namespace
