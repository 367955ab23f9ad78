// The object persister, found through the URI manager as the media handler of
// object dumps, and the decoding of gzip-encoded media.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "EncodedMedia.h"
#include "IOTestSupport.h"
#include "PersistTestClasses.h"
#include "zio/BinaryFormat.h"
#include "zio/MemoryStream.h"
#include "zio/Persister.h"
#include "zio/URIManager.h"
#include "ziotest/MemoryMedia.h"
#include "zutils/Collectors.h"

namespace {

using IOTest::TempFolder;
using PersistTest::Circle;
using PersistTest::Point;
using ZUtils::Ptr;

// Goes the way a program would: the path becomes a media object, and the URI manager then makes
// the handler for it that answers to the persister interface. Each step is checked with EXPECT,
// which lets the function go on after a failure, so a caller that wants to stop on a null
// persister has to assert it itself.
Ptr<ZIO::ObjectPersister> persisterFor(const std::string& path)
{
    ZIO::CURIManager uris;
    Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
    Ptr<ZIO::ObjectPersister> persister;
    EXPECT_EQ(uris->createMediaHandler(media.get(), ZIO::ObjectPersister::kIID, persister.putVoid()), ZUtils::kSuccess);
    return persister;
}

TEST(ObjectPersister, SavesAndLoadsAnObjectDump)
{
    TempFolder folder;
    std::string path = folder / "scene.zbod";
    IOTest::writeFile(path, std::vector<unsigned char>(100000, 'x')); // replaced by the save

    Ptr<Circle> circle = IOTest::make<Circle>();
    circle->label = "dumped";
    circle->radius = 2.5f;
    circle->fill = IOTest::make<Point>();
    circle->fill->x = 3;
    Ptr<ZIO::ObjectPersister> persister = persisterFor(path);
    ASSERT_TRUE(persister);
    ASSERT_EQ(persister->save(circle.get()), ZUtils::kSuccess);

    std::vector<unsigned char> bytes = IOTest::readFile(path);
    // The size is asserted, not just expected, because the next line forms an iterator eight bytes
    // in, which is undefined for a shorter vector.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "CORV0200");
    // The file held 100000 bytes before, so a save that only wrote over the start would leave the
    // size at 100000 even though the mark at the front is right.
    EXPECT_LT(bytes.size(), 1000u) << "the old contents are gone";

    Ptr<ZIO::Persistent> loaded;
    // A second persister is made from the path, so what is loaded has to come from the file and
    // not from anything the first one still holds.
    ASSERT_EQ(persisterFor(path)->load(loaded.put()), ZUtils::kSuccess);
    ASSERT_TRUE(loaded);
    ZIO::PersistentInfo info{};
    loaded->getPersistentInfo(&info);
    EXPECT_EQ(info.clsid, Circle::kCLSID);
    // static_cast does no check at run time; the class id compared above is what shows that the
    // object is a Circle.
    Circle* read = static_cast<Circle*>(loaded.get());
    EXPECT_EQ(read->label, "dumped");
    EXPECT_EQ(read->radius, 2.5f);
    ASSERT_TRUE(read->fill);
    EXPECT_EQ(read->fill->x, 3);

    Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(persister->getMediaObject(media.put()), ZUtils::kSuccess);
    EXPECT_EQ(folder / "scene.zbod", media->path());
}

// Here the persister is made by its class id and not through the URI manager, so it has no media
// object, and each call can be looked at without one.
TEST(ObjectPersister, ServesOnlyItsOwnInterfaceAndNeedsAnObject)
{
    Ptr<ZIO::MediaHandlerRegistrar> registrar(ZIO::ObjectPersister::kCLSID);
    ASSERT_TRUE(registrar);
    Ptr<ZUtils::UUIDCollector> ids;
    Ptr<ZUtils::StringCollector> types;
    // Asking by the general handler interface is refused, although the persister implements it: it
    // lists itself only under its own interface.
    EXPECT_EQ(registrar->getMediaHandlers(ZIO::MediaHandler::kIID, ids.put(), types.put()), ZUtils::kFailure);
    ASSERT_EQ(registrar->getMediaHandlers(ZIO::ObjectPersister::kIID, ids.put(), types.put()), ZUtils::kSuccess);
    ZUtils::UUID id{};
    const char* type = nullptr;
    // Here next gives 0 when it has filled in the one element asked for, and the two collectors
    // run in step: the first id belongs to the first type.
    EXPECT_EQ(ids->next(1, &id, nullptr), 0);
    EXPECT_EQ(types->next(1, &type, nullptr), 0);
    EXPECT_EQ(id, ZIO::ObjectPersister::kCLSID);
    EXPECT_STREQ(type, "application/x-z-binary-object-dump");

    Ptr<ZIO::ObjectPersister> persister;
    // Another interface of the same object, so the persister below is the registrar from above.
    persister.query(registrar.get());
    ZUtils::ErrorSuppression quietInvalid(ZUtils::kInvalidData);
    ZUtils::ErrorSuppression quietFailure(ZUtils::kFailure);
    // Neither an object nor a media object is there, and the result is the one for the missing
    // object. With a real object, as below, the missing media object gives kFailure instead.
    EXPECT_EQ(persister->save(nullptr), ZUtils::kInvalidData);
    Ptr<Point> point = IOTest::make<Point>();
    EXPECT_EQ(persister->save(point.get()), ZUtils::kFailure) << "no media object";
    Ptr<ZIO::Persistent> loaded;
    EXPECT_EQ(persister->load(loaded.put()), ZUtils::kFailure);
}

TEST(ObjectPersister, ALoadOfSomethingElseFails)
{
    TempFolder folder;
    std::string path = folder / "garbage.zbod";
    // Ten bytes are enough to hold the eight-byte mark that a dump starts with, so it is the
    // contents that are wrong and not just the length.
    IOTest::writeFile(path, {'n', 'o', 't', ' ', 'a', ' ', 'd', 'u', 'm', 'p'});
    Ptr<ZIO::Persistent> loaded;
    ZUtils::ErrorSuppression quiet(ZIO::BinaryFormat::kFormatError);
    EXPECT_EQ(persisterFor(path)->load(loaded.put()), ZIO::BinaryFormat::kFormatError);
    EXPECT_FALSE(loaded);
}

// --- Encoded media -------------------------------------------------------------------------

using Bytes = std::vector<uint8_t>;

// A media object over the bytes, with the type and encoding it is given.
Ptr<ZIOTest::MemoryMedia> memoryMedia(const Bytes& bytes, const char* mimeType, const char* encoding)
{
    // The string is built from a range and not from a C string, so zero bytes inside the encoded
    // data do not cut it short.
    return IOTest::make<ZIOTest::MemoryMedia>(std::string(bytes.begin(), bytes.end()), mimeType, "memory:encoded",
                                              encoding);
}

// A scheme handler that hands out one media object.
class OneObjectHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    explicit OneObjectHandler(ZIO::MediaObject* object) : mObject(object) {}
    const char* scheme() override { return "memory"; }
    const char* description() override { return "one object"; }
    // The address is ignored. The temporary pointer takes a reference of its own and detach passes
    // it on to the caller, so the handler keeps its reference and can be opened again.
    ZUtils::Result open(const char*, ZIO::MediaObject** object) override
    {
        *object = Ptr<ZIO::MediaObject>(mObject).detach();
        return ZUtils::kSuccess;
    }

private:
    Ptr<ZIO::MediaObject> mObject;
};

// Reads until a read fails or brings no bytes. A failure therefore looks like an early end, and
// shows up when the caller compares the bytes.
Bytes readAll(ZIO::ReadStream* stream)
{
    Bytes all;
    uint8_t buffer[4096];
    uint32_t count = 0;
    while (ZUtils::succeeded(stream->read(buffer, sizeof buffer, &count, true)) && count)
        all.insert(all.end(), buffer, buffer + count);
    return all;
}

TEST(EncodedMedia, GzipObjectsAreDecodedAndOthersPassThrough)
{
    Bytes data = IOTest::pattern(3000);
    // In zlib, 16 added to the window bits asks for a gzip header and trailer in place of the zlib
    // ones.
    Bytes encoded = IOTest::deflated(data, MAX_WBITS + 16);
    struct Case {
        const char* mimeType;
        const char* encoding;
        bool decoded;
    };
    // Either the encoding or the media type is enough to have the object decoded. The last row has
    // the same gzip bytes but nothing that says so, and must come through as it is: the bytes
    // themselves are not looked at.
    const Case cases[] = {
        {"text/plain", "gzip", true},
        {"application/gzip", "", true},
        {"text/plain", "x-gzip", true},
        {"text/plain", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mimeType) + " / " + c.encoding);
        Ptr<ZIOTest::MemoryMedia> media = memoryMedia(encoded, c.mimeType, c.encoding);
        Ptr<ZIO::EncodingHandlerImpl> handler = IOTest::make<ZIO::EncodingHandlerImpl>();
        // The inner handler's only other pointer is a temporary that ends with this statement, so
        // wrap has to hold a reference for the calls below to work.
        handler->wrap(IOTest::make<OneObjectHandler>(media.get()).get());
        EXPECT_STREQ(handler->scheme(), "memory");
        Ptr<ZIO::MediaObject> object;
        ASSERT_EQ(handler->open("memory:x", object.put()), ZUtils::kSuccess);
        // Passing through means handing out the very same object, not a wrapper that happens to
        // read alike.
        EXPECT_EQ(object.get() != media.get(), c.decoded);
        EXPECT_EQ(object->size(), encoded.size()) << "the size stays the encoded one";
        Ptr<ZIO::ReadStream> stream;
        ASSERT_EQ(object->openRead(0, 0, stream.put()), ZUtils::kSuccess);
        EXPECT_TRUE(readAll(stream.get()) == (c.decoded ? data : encoded));
    }
}

TEST(EncodedMedia, RangesOfTheDecodedContents)
{
    Bytes data = IOTest::pattern(3000);
    // The pointer is attached below and not assigned, so it takes over the reference the new
    // decoder starts with instead of adding one.
    ZIO::Decoder* decoder = new (ZUtils::CAllocator::theAllocator())
        ZIO::Decoder(memoryMedia(IOTest::deflated(data, MAX_WBITS + 16), "", "gzip").get());
    Ptr<ZIO::MediaObject> object;
    object.attach(decoder);
    Ptr<ZIO::ReadStream> stream;
    // The arguments are a start and a length, both counted in decoded bytes: 10 and 5 give the
    // bytes 10 to 14.
    ASSERT_EQ(object->openRead(10, 5, stream.put()), ZUtils::kSuccess);
    EXPECT_TRUE(readAll(stream.get()) == Bytes(data.begin() + 10, data.begin() + 15));
    // 1000 + 2000 is 3000, exactly the decoded size, and is still allowed. Below, 2990 + 20 is
    // 3010, and the open itself fails instead of giving a shorter stream.
    ASSERT_EQ(object->openRead(1000, 2000, stream.put()), ZUtils::kSuccess);
    EXPECT_TRUE(readAll(stream.get()) == Bytes(data.begin() + 1000, data.end()));
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    EXPECT_EQ(object->openRead(2990, 20, stream.put()), ZUtils::kFailure) << "past the decoded end";
    Ptr<ZIO::WriteStream> out;
    EXPECT_EQ(object->openWrite(0, out.put()), ZUtils::kNotImplemented);
    EXPECT_EQ(object->flush(), ZUtils::kFailure);
}

// The factory has no inner handler to pass on, so until wrap is called there is no scheme to
// report and nothing to open.
TEST(EncodedMedia, FactoryMadeHandlerWrapsNothing)
{
    Ptr<ZIO::URIHandler> handler(ZIO::EncodingHandlerImpl::kCLSID);
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->scheme(), nullptr);
    Ptr<ZIO::MediaObject> object;
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_EQ(handler->open("memory:x", object.put()), ZUtils::kInvalidData);
}

} // namespace
