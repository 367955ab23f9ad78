// The binary persistence codec and its stream format: values and objects through
// both codecs, a hand-built byte fixture, chunk boundaries, the format's limits, and
// truncated or corrupted streams.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "IOTestSupport.h"
#include "PersistTestClasses.h"
#include "zio/BinaryCodec.h"
#include "zio/BinaryFormat.h"
#include "zio/CodecClassFilter.h"
#include "zio/MemoryStream.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/MemoryPipe.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Symbol.h"

namespace {

using PersistTest::Circle;
using PersistTest::Point;
using ZUtils::Ptr;

// The tests compare against this code in particular, not just any failure, so damaged or oversized
// data has to be told apart from other errors such as kFailure for a zero-sized string buffer or
// kClassNotAvailable for an unknown class.
constexpr ZUtils::Result kFormatError = ZIO::BinaryFormat::kFormatError;

// The test classes are created by class id, as the codecs create stored objects.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Point>> sPoint(Point::kCLSID,
                                                                                    "PersistTest::CPoint", "A point");
// PersistTest::Unmade must stay without a registration here: two tests write an Unmade object and
// expect kClassNotAvailable when it is read back. Registering it would make those reads succeed
// and the tests fail.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Circle>> sCircle(Circle::kCLSID,
                                                                                      "PersistTest::CCircle",
                                                                                      "A circle");

using Bytes = std::vector<uint8_t>;

// What a new codec of the class writes through `body` into a memory stream.
Bytes encode(const ZUtils::UUID& codecClass, const std::function<void(ZIO::Codec*)>& body)
{
    // The stream, its write interface and the codec are declared in this order so that the codec
    // is destroyed first and never outlives what it writes to.
    ZIO::CDataStream pipe;
    Ptr<ZIO::WriteStream> out;
    out.query(pipe.get());
    Ptr<ZIO::Codec> codec(codecClass);
    // This is an expectation, not an assertion, because GoogleTest's fatal assertions can only be
    // used in functions returning void. A failure is recorded and the body still runs.
    EXPECT_EQ(codec->beginWrite(out.get()), ZUtils::kSuccess);
    body(codec.get());
    // The bytes are copied while the codec is still alive, so whatever it has not yet passed on is
    // absent from the result. A body that wants a complete stream must therefore end with
    // syncLevel; the limit tests leave it out because they discard the bytes.
    return Bytes(pipe->data(), pipe->data() + pipe->available());
}

// A closed memory stream holding the bytes.
Ptr<ZIO::ReadStream> streamOf(const Bytes& bytes)
{
    ZIOTest::MemoryPipe pipe;
    pipe.write(bytes.data(), bytes.size());
    pipe.close();
    return pipe.in;
}

// A read stream that lends its bytes (advance) in pieces of a given size, as the
// cached read stream lends its blocks.
class LendingStream : public ZUtils::Implement<ZIO::ReadStream> {
public:
    // The piece size limits only what advance lends. Calls to read are answered in full as long as
    // bytes remain.
    LendingStream(Bytes bytes, uint32_t piece) : mBytes(std::move(bytes)), mPiece(piece) {}

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
    {
        // The count is cut to what remains, so a read at the end succeeds with a count of 0. The
        // end shows only in the count, and a reader that checked the result alone would not notice
        // it.
        uint32_t n = static_cast<uint32_t>(std::min<size_t>(size, mBytes.size() - mPosition));
        memcpy(buffer, mBytes.data() + mPosition, n);
        mPosition += n;
        *count = n;
        return ZUtils::kSuccess;
    }
    ZUtils::Result advance(uint32_t skip, const void** data, uint32_t* size, bool) override
    {
        // The comparison is made against the remaining bytes rather than by adding to the
        // position, so a huge skip cannot wrap around. Skipping exactly to the end is allowed and
        // lends an empty piece.
        if (skip > mBytes.size() - mPosition)
            return ZUtils::kInvalidData;
        // The skip consumes bytes that were lent earlier; the piece lent now is not consumed until
        // a later call skips it. With 20 bytes and a piece of 13, advance(0) lends bytes 0 to 12,
        // advance(13) lends the last 7, and advance(7) lends nothing and gives a null pointer.
        mPosition += skip;
        *size = static_cast<uint32_t>(std::min<size_t>(mPiece, mBytes.size() - mPosition));
        *data = *size ? mBytes.data() + mPosition : nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

private:
    // Lent pointers point straight into this vector. It is filled by the constructor and never
    // changed afterwards, so they stay valid as long as the stream lives.
    Bytes mBytes;
    uint32_t mPiece;
    size_t mPosition = 0;
};

// A read stream that does not lend its bytes and gives at most `piece` of them per
// read, as a pipe fed by another task may.
class TricklingStream : public ZUtils::Implement<ZIO::ReadStream> {
public:
    TricklingStream(Bytes bytes, uint32_t piece) : mBytes(std::move(bytes)), mPiece(piece) {}

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool) override
    {
        // A short count here does not mean the end: with a piece of 1000, a request for 4096 bytes
        // gives 1000 and succeeds. The reader has to keep asking until it has enough or gets 0.
        uint32_t n = static_cast<uint32_t>(std::min<size_t>({size, mPiece, mBytes.size() - mPosition}));
        memcpy(buffer, mBytes.data() + mPosition, n);
        mPosition += n;
        *count = n;
        return ZUtils::kSuccess;
    }
    // Refusing to lend forces the codec to fall back on read, the path that the lending stream is
    // not meant to exercise.
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener*) override { return ZUtils::kNotImplemented; }

private:
    Bytes mBytes;
    uint32_t mPiece;
    size_t mPosition = 0;
};

// The stream reference held here is dropped on return, and for the overload taking bytes it is the
// last one outside the codec. The tests thus rely on the codec keeping its own reference for as
// long as it reads.
Ptr<ZIO::Codec> decoder(const ZUtils::UUID& codecClass, Ptr<ZIO::ReadStream> stream)
{
    Ptr<ZIO::Codec> codec(codecClass);
    // Success is expected here, so tests in which beginRead itself may fail, such as those for a
    // wrong magic or a truncated stream, create their codec directly instead of calling this
    // helper.
    EXPECT_EQ(codec->beginRead(stream.get()), ZUtils::kSuccess);
    return codec;
}

Ptr<ZIO::Codec> decoder(const ZUtils::UUID& codecClass, const Bytes& bytes)
{
    return decoder(codecClass, streamOf(bytes));
}

// The bytes of a hex fixture in data/ ("#" starts a comment).
Bytes readHexFixture(const char* name)
{
    // The path is relative, so the tests must run in the directory that contains data/.
    std::ifstream file(std::string("data/") + name);
    EXPECT_TRUE(file) << name;
    Bytes bytes;
    std::string line;
    while (std::getline(file, line)) {
        // Without a "#", find gives npos and substr keeps the whole line. A line such as "0A ff #
        // label" gives the two bytes 10 and 255, and a line holding only a comment gives none.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word)
            bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

// The scene of the fixture: a circle whose fill point is also written again at the
// top level, as a back-reference.
Ptr<Circle> makeCircle()
{
    // The values must match the hex fixture byte for byte, since tests compare the written scene
    // with it. The next link is left null on purpose, and expectScene checks that it comes back
    // null.
    Ptr<Circle> circle = IOTest::make<Circle>();
    circle->colour = 0xFF00FF00;
    circle->label = "hi";
    circle->radius = 1.5f;
    circle->centre = ZMath::Vec3<float>(1, 2, 3);
    circle->fill = IOTest::make<Point>();
    circle->fill->x = 5;
    circle->fill->y = -1;
    return circle;
}

void writeScene(ZIO::Codec* codec, Circle* circle)
{
    // The codec receives the address of this pointer as a void**, so the variable must have
    // exactly the interface type named by the IID. Passing the address of a Circle* would make the
    // codec treat it as a ZIO::Persistent* without any conversion.
    ZIO::Persistent* object = circle;
    // A result of 0 means the object was written in full. Its fill point is written along with it,
    // which is why the next call finds that point already known and returns 1 for a reference.
    EXPECT_EQ(codec->codeObject("circle", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0), 0);
    object = circle->fill.get();
    EXPECT_EQ(codec->codeObject("fill", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0), 1);
    // The sync ends the last open chunk. Without it the reference to the fill would not reach the
    // stream.
    EXPECT_EQ(codec->syncLevel(), ZUtils::kSuccess);
}

// Reads the scene; a failure of any step is returned.
ZUtils::Result readScene(ZIO::Codec* codec, Ptr<Circle>& circle, Ptr<Point>& fill)
{
    // The order must be that of writeScene: the fill is stored as a back-reference, which can only
    // be resolved once the circle that contains the point has been read.
    ZUtils::Result result = Circle::codeLink(codec, "circle", circle);
    if (ZUtils::succeeded(result))
        result = Circle::codeLink(codec, "fill", fill);
    // The back-reference before this gives 1, which also counts as success. The result of the sync
    // replaces it, so a complete read returns kSuccess and callers can compare with that exactly.
    if (ZUtils::succeeded(result))
        result = codec->syncLevel();
    return result;
}

void expectScene(const Ptr<Circle>& circle, const Ptr<Point>& fill)
{
    // A fatal assertion leaves only this helper, not the test that called it. It is needed because
    // the lines below dereference the circle.
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->colour, 0xFF00FF00u);
    EXPECT_EQ(circle->label, "hi");
    EXPECT_EQ(circle->radius, 1.5f);
    EXPECT_TRUE(circle->centre == ZMath::Vec3<float>(1, 2, 3));
    ASSERT_TRUE(circle->fill);
    EXPECT_EQ(circle->fill->x, 5);
    EXPECT_EQ(circle->fill->y, -1);
    EXPECT_FALSE(circle->next);
    // Pointer identity is compared, not values: a second point with the same x and y would pass
    // the checks above but would mean that sharing was lost.
    EXPECT_EQ(fill.get(), circle->fill.get()) << "a back-reference gives the object read before";
}

// --- The stored format -----------------------------------------------------------------

TEST(BinaryFormat, HandBuiltFixtureReadsAndIsWhatTheWriterWrites)
{
    // Reading and writing are both checked against the same fixed bytes. A round trip alone would
    // still pass if reader and writer changed in the same way, yet data stored earlier could no
    // longer be read.
    Bytes fixture = readHexFixture("circle_stream.hex");
    ASSERT_EQ(fixture.size(), 176u);

    Ptr<Circle> circle;
    Ptr<Point> fill;
    Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, fixture);
    ASSERT_EQ(readScene(codec.get(), circle, fill), ZUtils::kSuccess);
    expectScene(circle, fill);

    Ptr<Circle> original = makeCircle();
    Bytes written = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { writeScene(c, original.get()); });
    EXPECT_EQ(written, fixture);
}

TEST(BinaryCodec, CodecThatStopsWithoutSyncLeavesTheChunksItEndedInTheStream)
{
    // The circle's chunks are ended by the level changes of its object fields; the
    // fill's reference is in the chunk that only the closing sync would end.
    const Bytes fixture = readHexFixture("circle_stream.hex");
    // The dropped 16 bytes are the last chunk, which holds the reference to the fill. Of the 176
    // bytes, the first 160 should be in the stream.
    const Bytes ended(fixture.begin(), fixture.end() - 16);
    Ptr<Circle> circle = makeCircle();
    for (bool goesAway : {true, false}) {
        SCOPED_TRACE(goesAway ? "the codec goes away" : "the codec begins another stream");
        // A fresh pair of streams and a fresh codec are used in each round, because a codec that
        // already knew the circle would write it as a reference and the bytes would differ.
        ZIO::CDataStream pipe, next;
        Ptr<ZIO::WriteStream> out, nextOut;
        out.query(pipe.get());
        nextOut.query(next.get());
        Ptr<ZIO::Codec> codec(ZIO::CBinaryCodec::kCLSID);
        ASSERT_EQ(codec->beginWrite(out.get()), ZUtils::kSuccess);
        ZIO::Persistent* object = circle.get();
        codec->codeObject("circle", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        object = circle->fill.get();
        codec->codeObject("fill", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        // Both ways of abandoning the stream must hand over the chunks already ended and drop the
        // open one. The comparison has to come after this step, since the codec may hold ended
        // chunks back until then.
        if (goesAway)
            codec = nullptr;
        else
            ASSERT_EQ(codec->beginWrite(nextOut.get()), ZUtils::kSuccess);
        EXPECT_EQ(Bytes(pipe->data(), pipe->data() + pipe->available()), ended);
    }
}

TEST(BinaryCodec, CodecThatForgetsItsObjectsWritesTheNextStreamAsANewCodecWould)
{
    const Bytes fixture = readHexFixture("circle_stream.hex");
    Ptr<Circle> circle = makeCircle();
    Ptr<ZIO::Codec> codec(ZIO::CBinaryCodec::kCLSID);
    // This is a second interface of the same codec, so forgetting through it affects the objects
    // that the writes through the codec have recorded.
    Ptr<ZIO::CodecObjectReset> reset;
    ASSERT_EQ(reset.query(codec.get()), ZUtils::kSuccess);
    // Each call uses a new stream but the same codec. Any difference between the results therefore
    // comes from what the codec remembers, not from the stream.
    auto writeOnce = [&] {
        ZIO::CDataStream pipe;
        Ptr<ZIO::WriteStream> out;
        out.query(pipe.get());
        EXPECT_EQ(codec->beginWrite(out.get()), ZUtils::kSuccess);
        ZIO::Persistent* object = circle.get();
        codec->codeObject("circle", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        object = circle->fill.get();
        codec->codeObject("fill", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        EXPECT_EQ(codec->syncLevel(), ZUtils::kSuccess);
        return Bytes(pipe->data(), pipe->data() + pipe->available());
    };
    EXPECT_EQ(writeOnce(), fixture);
    // This pins down that beginWrite alone keeps the table of known objects. A caller who wants
    // each stream to be readable by itself must call forgetObjects between them.
    EXPECT_NE(writeOnce(), fixture) << "without forgetting, the circle is a reference to the last stream's";
    EXPECT_EQ(reset->forgetObjects(), ZUtils::kSuccess);
    EXPECT_EQ(writeOnce(), fixture);
}

TEST(BinaryFormat, ReadsTheSameThroughLentPiecesOfAnySize)
{
    Bytes fixture = readHexFixture("circle_stream.hex");
    // 8-aligned pieces are read in place; odd ones make values straddle two pieces.
    for (uint32_t piece : {1u, 5u, 8u, 13u, 64u, 4096u}) {
        SCOPED_TRACE(piece);
        // With a piece of 1, every value longer than a byte has to be put together from several
        // pieces, while 4096 lends all 176 bytes at once. Both ends of the range must give the
        // same scene.
        Ptr<ZIO::ReadStream> stream = ZUtils::make<LendingStream>(fixture, piece);
        Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, stream);
        Ptr<Circle> circle;
        Ptr<Point> fill;
        ASSERT_EQ(readScene(codec.get(), circle, fill), ZUtils::kSuccess);
        expectScene(circle, fill);
    }
}

TEST(BinaryFormat, ReadsAStreamThatStartsInsideAFileThroughTheCache)
{
    // The file's cached blocks are lent from the stream's start, 3 bytes into the
    // first block, so a value meets the end of a lent block part-way.
    const uint32_t count = 30000;
    // 30000 values of 4 bytes are 120000 bytes, several times the 32 KB chunk buffer, so the read
    // passes over chunk boundaries as well as the ends of lent blocks.
    Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        for (uint32_t i = 0; i < count; ++i)
            codec->codeUInt32(nullptr, &i);
        codec->syncLevel();
    });
    // The folder is declared before the media object, the stream and the codec, so they are
    // destroyed first and no longer use the file when the folder goes.
    IOTest::TempFolder folder;
    // Three filler bytes precede the stream and the read opens at offset 3. If the offset were
    // ignored, the magic would not match and beginRead would fail.
    std::vector<unsigned char> file(bytes.size() + 3, 'x');
    std::copy(bytes.begin(), bytes.end(), file.begin() + 3);
    IOTest::writeFile(folder / "record.bin", file);

    ZIO::CURIManager uris;
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve((folder / "record.bin").c_str(), media.put()), ZUtils::kSuccess);
    Ptr<ZIO::ReadStream> stream;
    ASSERT_EQ(media->openRead(3, 0, stream.put()), ZUtils::kSuccess);
    Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, stream);
    for (uint32_t i = 0; i < count; ++i) {
        // The start value can never equal an index below 30000, so a call that succeeds without
        // storing anything is caught by the comparison.
        uint32_t value = ~0u;
        ASSERT_EQ(codec->codeUInt32(nullptr, &value), ZUtils::kSuccess) << i;
        ASSERT_EQ(value, i);
    }
    EXPECT_EQ(codec->syncLevel(), ZUtils::kSuccess);
}

// One array type: its element coder and its array coder.
template <typename T>
struct ArrayCoders {
    // Both members point to codec methods that serve reading and writing alike, so one pair is
    // enough for either direction.
    ZUtils::Result (ZIO::Codec::*one)(const char*, T*);
    ZUtils::Result (ZIO::Codec::*many)(const char*, uint32_t, T*);
};

// Arrays after an odd byte, with a byte after them, coded as an array or value by
// value (how every array was once coded): the bytes must be the same, and each way
// must read what the other wrote, also through lent pieces and short reads of odd
// sizes.
template <typename T>
void expectArraysCodedValueByValue(ArrayCoders<T> coders)
{
    // The counts cover an empty array, very short ones, and ones around and far beyond the 32 KB
    // buffer. 4093 values of 8 bytes take 32744 bytes, just below it, while 20000 values of 2
    // bytes take 40000 and cross it.
    for (uint32_t count : {0u, 1u, 3u, 4093u, 20000u, 100000u}) {
        SCOPED_TRACE(testing::Message() << sizeof(T) << "-byte values, " << count);
        std::vector<T> values(count);
        // The multiplication wraps in 32 bits and spreads the values, so a shifted, swapped or
        // repeated element shows up. Index 0 gives 17; index 1 gives 0x9E3779C2, which a uint16_t
        // keeps as 0x79C2. Converted to float the values are never NaN, so comparing the vectors
        // with == works.
        for (uint32_t i = 0; i < count; ++i)
            values[i] = static_cast<T>(i * 2654435761u + 17u);
        // Whether this reads or writes depends only on how the codec was begun, so the same lambda
        // fills the stream and later checks it.
        auto code = [&](ZIO::Codec* codec, bool asArray, T* data) {
            if (asArray)
                return (codec->*coders.many)(nullptr, count, data);
            ZUtils::Result result = ZUtils::kSuccess;
            for (uint32_t i = 0; i < count && ZUtils::succeeded(result); ++i)
                result = (codec->*coders.one)(nullptr, data + i);
            return result;
        };
        auto write = [&](bool asArray) {
            return encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
                // One byte in front leaves the array's first element off its natural alignment, so
                // both ways of coding must insert the same padding before it.
                uint8_t odd = 0x5A;
                codec->codeUInt8(nullptr, &odd);
                EXPECT_EQ(code(codec, asArray, values.data()), ZUtils::kSuccess);
                codec->codeUInt8(nullptr, &odd);
                codec->syncLevel();
            });
        };
        Bytes asArray = write(true);
        Bytes oneByOne = write(false);
        // The equality is asserted because the reads below use only oneByOne. Since both buffers
        // are the same, reading it as an array and value by value covers all four pairs of writer
        // and reader.
        ASSERT_EQ(asArray, oneByOne);
        // Each entry is a function that opens a new stream, because a stream is used up by reading
        // and each source is read twice, once as an array and once value by value.
        const std::pair<const char*, std::function<Ptr<ZIO::ReadStream>()>> sources[] = {
            {"a memory stream", [&] { return streamOf(oneByOne); }},
            {"lent pieces of 13 bytes",
             [&] { return Ptr<ZIO::ReadStream>(ZUtils::make<LendingStream>(oneByOne, 13)); }},
            {"reads of at most 1000 bytes",
             [&] { return Ptr<ZIO::ReadStream>(ZUtils::make<TricklingStream>(oneByOne, 1000)); }},
        };
        for (const auto& [source, open] : sources) {
            for (bool readAsArray : {true, false}) {
                Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, open());
                uint8_t odd = 0;
                ASSERT_EQ(codec->codeUInt8(nullptr, &odd), ZUtils::kSuccess);
                std::vector<T> read(count);
                ASSERT_EQ(code(codec.get(), readAsArray, read.data()), ZUtils::kSuccess);
                EXPECT_TRUE(read == values) << source << (readAsArray ? ", as an array" : "");
                // Clearing the byte first makes sure that 0x5A really comes from the stream.
                // Finding it there proves that the array read stopped exactly behind its last
                // element, neither short of it nor past it.
                odd = 0;
                EXPECT_EQ(codec->codeUInt8(nullptr, &odd), ZUtils::kSuccess);
                EXPECT_EQ(odd, 0x5A);
                EXPECT_EQ(codec->syncLevel(), ZUtils::kSuccess);
            }
        }
    }
}

TEST(BinaryFormat, ArraysAreTheBytesOfTheirValuesCodedOneByOne)
{
    // The type is given explicitly because a template argument cannot be deduced from a braced
    // list.
    expectArraysCodedValueByValue<uint16_t>({&ZIO::Codec::codeUInt16, &ZIO::Codec::codeUInt16Array});
    expectArraysCodedValueByValue<uint32_t>({&ZIO::Codec::codeUInt32, &ZIO::Codec::codeUInt32Array});
    expectArraysCodedValueByValue<uint64_t>({&ZIO::Codec::codeUInt64, &ZIO::Codec::codeUInt64Array});
    expectArraysCodedValueByValue<float>({&ZIO::Codec::codeFloat, &ZIO::Codec::codeFloatArray});
}

TEST(BinaryFormat, MagicIsCheckedBeforeAnythingElse)
{
    // The empty stream, one cut a byte short of the 8-byte magic, and one that differs only in the
    // last magic byte must all be refused by beginRead, before any value is asked for.
    Bytes seven(ZIO::BinaryFormat::kMagic, ZIO::BinaryFormat::kMagic + 7);
    Bytes other = readHexFixture("circle_stream.hex");
    other[7] = '1'; // "CORV0201"
    for (const Bytes& bytes : {Bytes(), seven, other}) {
        Ptr<ZIO::Codec> codec(ZIO::CBinaryCodec::kCLSID);
        EXPECT_EQ(codec->beginRead(streamOf(bytes).get()), kFormatError);
    }
}

TEST(BinaryFormat, SixtyFourBitValueAtAFullBufferStartsTheNextChunkAtOffset8)
{
    // The first chunk's payload starts at stream offset 12; 32760 bytes fill it up to
    // 4 bytes before the end of the 32 KB buffer, where a 64-bit value cannot go.
    const uint32_t fillers = 0x8000 - 8;
    uint64_t big = 0x0123456789ABCDEFull;
    Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        for (uint32_t i = 0; i < fillers; ++i) {
            uint8_t value = static_cast<uint8_t>(i);
            codec->codeUInt8(nullptr, &value);
        }
        codec->codeUInt64(nullptr, &big);
        codec->syncLevel();
    });
    // The first chunk header follows the 8 bytes of magic. Its level and close fields are zero
    // here, so the whole word equals the payload length.
    uint32_t firstHeader = ZIO::BinaryFormat::loadLittleEndian<uint32_t>(bytes.data() + 8);
    EXPECT_EQ(firstHeader, fillers); // level 0, no close, L without padding
    size_t second = 8 + ZIO::BinaryFormat::chunkSize(firstHeader);
    // The second chunk's length is 12: 4 zero bytes of padding and the 8 bytes of the value. The
    // padding after the 4-byte header puts the value at offset 8 of the chunk, and it counts as
    // part of the payload.
    EXPECT_EQ(ZIO::BinaryFormat::loadLittleEndian<uint32_t>(bytes.data() + second), 12u);
    EXPECT_EQ(ZIO::BinaryFormat::loadLittleEndian<uint32_t>(bytes.data() + second + 4), 0u);
    EXPECT_EQ(ZIO::BinaryFormat::loadLittleEndian<uint64_t>(bytes.data() + second + 8), big);

    Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, bytes);
    // The reader must skip the 4 unused bytes at the end of the first chunk by itself; the caller
    // reads the fillers and the 64-bit value as if they followed each other directly.
    for (uint32_t i = 0; i < fillers; ++i) {
        uint8_t value = 0;
        ASSERT_EQ(codec->codeUInt8(nullptr, &value), ZUtils::kSuccess);
        ASSERT_EQ(value, static_cast<uint8_t>(i));
    }
    uint64_t read = 0;
    EXPECT_EQ(codec->codeUInt64(nullptr, &read), ZUtils::kSuccess);
    EXPECT_EQ(read, big);
}

TEST(BinaryFormat, DataBlocksOfAnySizeComeBack)
{
    // Small, larger than the chunk buffer, and larger than a chunk's 24-bit length.
    for (uint32_t size : {0u, 5u, 40000u, (1u << 24) + 1000u}) {
        SCOPED_TRACE(size);
        // For size 0 the vector's data pointer may be null, so this case also checks that an empty
        // block is coded without touching the pointer.
        Bytes block = IOTest::pattern(size);
        // The marker shows that the block was consumed exactly. After 5 bytes it also needs
        // padding, and after the largest block, which has to be split because 24 bits count only
        // to 16777215, it must be found behind the last piece.
        uint32_t marker = 0xABCD;
        Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
            EXPECT_EQ(codec->codeData(nullptr, size, block.data()), ZUtils::kSuccess);
            codec->codeUInt32(nullptr, &marker);
            codec->syncLevel();
        });
        Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, bytes);
        Bytes read(size);
        uint32_t readMarker = 0;
        EXPECT_EQ(codec->codeData(nullptr, size, read.data()), ZUtils::kSuccess);
        EXPECT_EQ(codec->codeUInt32(nullptr, &readMarker), ZUtils::kSuccess);
        EXPECT_TRUE(read == block);
        EXPECT_EQ(readMarker, marker);
    }
}

TEST(BinaryFormat, WritingPastTheFormatsLimitsFails)
{
    encode(ZIO::CBinaryCodec::kCLSID, [](ZIO::Codec* codec) {
        // Seven bits hold levels 0 to 127. Level 0 is the top of the stream, so 127 nested groups
        // fit and the next one must be refused rather than wrap to level 0.
        for (int level = 1; level <= 127; ++level)
            ASSERT_EQ(codec->beginGroup("g"), ZUtils::kSuccess) << level;
        EXPECT_EQ(codec->beginGroup("g"), kFormatError) << "the level field has 7 bits";
    });
    encode(ZIO::CBinaryCodec::kCLSID, [](ZIO::Codec* codec) {
        // Sizes are stored in 32 bits: 2^32 - 1 is the largest that can be written, and 2^32 must
        // fail instead of being cut to 0. The shift needs a size_t of 64 bits.
        size_t fits = 0xFFFFFFFFu;
        size_t tooLarge = size_t(1) << 32;
        EXPECT_EQ(codec->codeSizeT(nullptr, &fits), ZUtils::kSuccess);
        EXPECT_EQ(codec->codeSizeT(nullptr, &tooLarge), kFormatError);
        EXPECT_EQ(codec->endGroup(nullptr), kFormatError) << "no level below 0";
    });
}

// --- Strings and symbols ---------------------------------------------------------------

TEST(BinaryCodec, StringsAreCutToTheBufferOnlyWithinTheirLastUnit)
{
    // The arrays are not const because codeString takes a writable pointer: the same parameter is
    // the source when writing and the target when reading.
    char twenty[] = "abcdefghijklmnopqrst";
    char three[] = "abc";
    char empty[] = "";
    Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        codec->codeString(nullptr, sizeof twenty, twenty);
        codec->codeString(nullptr, sizeof three, three);
        codec->codeString(nullptr, sizeof empty, empty);
        codec->syncLevel();
    });
    {
        // The failing read gets a codec of its own. The reads further down need to start at the
        // first string, and a codec that has failed part-way is no longer there.
        Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, bytes);
        char buffer[10];
        // Twenty characters do not nearly fit into 10 bytes, so the read is an error and not a
        // silent cut.
        EXPECT_EQ(codec->codeString(nullptr, sizeof buffer, buffer), kFormatError);
    }
    Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, bytes);
    char buffer[32];
    EXPECT_EQ(codec->codeString(nullptr, sizeof buffer, buffer), ZUtils::kSuccess);
    EXPECT_STREQ(buffer, twenty);
    // "abc" needs 4 bytes with its terminator. With 3 the read still succeeds, gives "ab" and a
    // terminator, and leaves the codec at the next string, as the read of the empty one shows.
    char small[3];
    EXPECT_EQ(codec->codeString(nullptr, sizeof small, small), ZUtils::kSuccess);
    EXPECT_STREQ(small, "ab");
    EXPECT_EQ(codec->codeString(nullptr, sizeof buffer, buffer), ZUtils::kSuccess);
    EXPECT_STREQ(buffer, "");
    // A buffer of size 0 has no room even for the terminator, so the call itself is refused with
    // kFailure and not with the format error.
    EXPECT_EQ(codec->codeString(nullptr, 0, buffer), ZUtils::kFailure);
}

TEST(BinaryCodec, RunTimeSymbolsTravelWithTheirText)
{
    ZUtils::CSymbolManager symbols;
    uint32_t dynamic = symbols->intern("binary codec test symbol");
    uint32_t unbound = 0xFFFFFF00u; // a run-time id the writer has no text for
    uint32_t fixed = 5;
    Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        codec->codeSymbol(nullptr, &dynamic);
        codec->codeSymbol(nullptr, &unbound);
        codec->codeSymbol(nullptr, &fixed);
        codec->syncLevel();
    });
    // id, length, the text as a string; then id and length 0; then the fixed id alone.
    const char text[] = "binary codec test symbol";
    uint32_t length = sizeof text - 1;
    // The first 12 bytes are the magic and the chunk header. The id is at 12, the text length at
    // 16, and the string follows with its own length at 20 and its 24 characters from 24 on, so
    // the length appears twice.
    EXPECT_EQ(ZIO::BinaryFormat::loadLittleEndian<uint32_t>(bytes.data() + 12), dynamic);
    EXPECT_EQ(ZIO::BinaryFormat::loadLittleEndian<uint32_t>(bytes.data() + 16), length);
    EXPECT_EQ(ZIO::BinaryFormat::loadLittleEndian<uint32_t>(bytes.data() + 20), length);
    EXPECT_EQ(memcmp(bytes.data() + 24, text, length), 0);

    Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, bytes);
    uint32_t read[3] = {};
    for (uint32_t& id : read)
        EXPECT_EQ(codec->codeSymbol(nullptr, &id), ZUtils::kSuccess);
    // The reader interns the stored text, and in the same process this gives the id the writer
    // had. The text is what counts for a run-time symbol; a symbol without text just keeps the
    // stored number.
    EXPECT_EQ(read[0], dynamic);
    EXPECT_STREQ(symbols->name(read[0]), text);
    EXPECT_EQ(read[1], unbound);
    EXPECT_EQ(read[2], fixed);
}

// --- Objects -----------------------------------------------------------------------------

TEST(BinaryCodec, NonPersistentObjectIsWrittenAsNullAndFails)
{
    Ptr<PersistTest::Plain> plain = IOTest::make<PersistTest::Plain>();
    Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        ZUtils::Unknown* object = plain.get();
        // The object is passed as ZUtils::Unknown, so it is the codec that finds out that it
        // cannot be persisted. It reports kNoInterface but still writes a null reference, which
        // keeps the stream readable for whatever follows.
        EXPECT_EQ(codec->codeObject("plain", nullptr, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&object), 0),
                  ZUtils::kNoInterface);
        codec->syncLevel();
    });
    // The 24 bytes are 8 of magic, 4 of chunk header, the kind byte at 12 with 3 of padding, the
    // object id at 16, and 4 more that fill the chunk to a multiple of 8. An id of 0 stands for
    // null.
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes[12], ZIO::BinaryFormat::kObjectReference);
    EXPECT_EQ(ZIO::BinaryFormat::loadLittleEndian<uint32_t>(bytes.data() + 16), 0u);
}

TEST(BinaryCodec, AggregatedReadMustAskForUnknownAndThenPassesOver)
{
    Ptr<Point> point = IOTest::make<Point>();
    Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        ZIO::Persistent* object = point.get();
        codec->codeObject(nullptr, nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        int32_t marker = 42;
        codec->codeInt32(nullptr, &marker);
        codec->syncLevel();
    });
    Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, bytes);
    Ptr<Point> outer = IOTest::make<Point>();
    void* object = nullptr;
    // As in COM, an object made as part of an outer one may only be requested by its Unknown
    // interface. Asking for Persistent together with an outer object must fail before anything is
    // handed out.
    EXPECT_EQ(codec->codeObject(nullptr, outer.get(), ZIO::Persistent::kIID, &object, 0), ZUtils::kNoAggregation);
    EXPECT_EQ(object, nullptr);
    int32_t marker = 0;
    // The marker is still read correctly because the refused object's stored fields are skipped.
    // Without that, this call would return bytes of the point instead of 42.
    EXPECT_EQ(codec->codeInt32(nullptr, &marker), ZUtils::kSuccess);
    EXPECT_EQ(marker, 42);
}

// Every truncation either fails or, when only the last empty chunk is missing, still
// gives the whole scene; every single corrupted byte fails or reads something, never
// more (the sanitizer build checks the memory side).
TEST(BinaryCodec, TruncatedOrCorruptedStreamsFailCleanly)
{
    Bytes whole = readHexFixture("circle_stream.hex");
    // These errors are provoked hundreds of times below, so their codes are suppressed for the
    // length of the test. They are still returned and can be checked.
    ZUtils::ErrorSuppression quietFormat(kFormatError);
    ZUtils::ErrorSuppression quietClass(ZUtils::kClassNotAvailable);
    ZUtils::ErrorSuppression quietFailure(ZUtils::kFailure);
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        Bytes truncated(whole.begin(), whole.begin() + static_cast<long>(length));
        Ptr<ZIO::Codec> codec(ZIO::CBinaryCodec::kCLSID);
        ZUtils::Result result = codec->beginRead(streamOf(truncated).get());
        Ptr<Circle> circle;
        Ptr<Point> fill;
        if (ZUtils::succeeded(result))
            result = readScene(codec.get(), circle, fill);
        if (ZUtils::succeeded(result)) {
            // A cut among the last 16 of 176 bytes, at length 160 or later, may still leave all
            // that the scene needs. Any shorter stream that reads successfully is a test failure.
            EXPECT_GE(length, whole.size() - 16) << "only the last chunk may be missing";
            expectScene(circle, fill);
        }
    }
    for (size_t at = 0; at < whole.size(); ++at) {
        // The three masks flip the lowest bit, the highest bit and all bits of a byte. This gives
        // small changes to counts and ids as well as very large ones, in 3 x 176 = 528 streams.
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes corrupted = whole;
            corrupted[at] ^= flip;
            Ptr<ZIO::Codec> codec(ZIO::CBinaryCodec::kCLSID);
            ZUtils::Result result = codec->beginRead(streamOf(corrupted).get());
            Ptr<Circle> circle;
            Ptr<Point> fill;
            if (ZUtils::succeeded(result))
                readScene(codec.get(), circle, fill);
            // The result here is that of beginRead alone, since what readScene returns is dropped.
            // Behind the magic a changed byte may simply be another valid value, such as a
            // different coordinate, so neither success nor failure can be demanded.
            if (at < 8) {
                EXPECT_EQ(result, kFormatError) << "the magic";
            }
        }
    }
}

// Long arrays and data blocks pass between the stream and the caller's memory
// without the buffer: cut anywhere, also inside such a passage, they fail.
TEST(BinaryCodec, LongArraysAndBlocksCutShortFail)
{
    const uint32_t count = 20000;
    std::vector<float> values(count, 0.5f);
    Bytes block = IOTest::pattern(100000);
    Bytes whole = encode(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
        EXPECT_EQ(codec->codeFloatArray(nullptr, count, values.data()), ZUtils::kSuccess);
        EXPECT_EQ(codec->codeData(nullptr, uint32_t(block.size()), block.data()), ZUtils::kSuccess);
        codec->syncLevel();
    });
    ZUtils::ErrorSuppression quietFormat(kFormatError);
    // 20 cuts after two floats, and 0x8008 is 8 bytes of magic plus 32 KB, the end of the first
    // full chunk. 0x8010 is 8 bytes into the next one, half the stream lies inside the data block,
    // and the last two lengths cut only its tail.
    for (size_t length : {size_t(20), size_t(40000), size_t(0x8008), size_t(0x8010), whole.size() / 2, whole.size() - 9,
                          whole.size() - 1}) {
        // A piece of 0 stands for the memory stream, and 1000 for short reads without lending. A
        // short read in the middle must be retried, while the real end must fail, and both look
        // alike until a read gives nothing.
        for (uint32_t piece : {0u, 1000u}) {
            SCOPED_TRACE(testing::Message() << length << " bytes, piece " << piece);
            Bytes truncated(whole.begin(), whole.begin() + static_cast<long>(length));
            Ptr<ZIO::ReadStream> stream =
                piece ? Ptr<ZIO::ReadStream>(ZUtils::make<TricklingStream>(truncated, piece)) : streamOf(truncated);
            Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, stream);
            std::vector<float> readValues(count);
            Bytes readBlock(block.size());
            ZUtils::Result result = codec->codeFloatArray(nullptr, count, readValues.data());
            if (ZUtils::succeeded(result))
                result = codec->codeData(nullptr, uint32_t(readBlock.size()), readBlock.data());
            if (ZUtils::succeeded(result))
                result = codec->syncLevel();
            // The failure may come from the array, the block or the final sync, depending on the
            // cut, but it must always be the format error. Missing data must never be passed off
            // as values.
            EXPECT_EQ(result, kFormatError);
        }
    }
}

TEST(BinaryCodec, ReaderThatCodesFewerFieldsFailsAtTheGroupsEnd)
{
    Bytes bytes = encode(ZIO::CBinaryCodec::kCLSID, [](ZIO::Codec* codec) {
        int32_t a = 1, b = 2;
        codec->beginGroup("pair");
        codec->codeInt32("a", &a);
        codec->codeInt32("b", &b);
        codec->endGroup("pair");
        codec->syncLevel();
    });
    Ptr<ZIO::Codec> codec = decoder(ZIO::CBinaryCodec::kCLSID, bytes);
    int32_t a = 0;
    EXPECT_EQ(codec->beginGroup("pair"), ZUtils::kSuccess);
    EXPECT_EQ(codec->codeInt32("a", &a), ZUtils::kSuccess);
    // The field b is still unread, and leaving the group with data left over is an error in the
    // binary format. A class cannot drop a stored field from its reading code without a way to
    // tell the old data from the new.
    EXPECT_EQ(codec->endGroup("pair"), kFormatError);
}

// --- Both codecs --------------------------------------------------------------------------

struct CodecKind {
    const char* name;
    // The class id selects the codec and is also what Codecs::binary compares, so it alone decides
    // which expectations apply.
    ZUtils::UUID clsid;
};

// GoogleTest finds this by argument-dependent lookup and uses it when it prints the parameter, so
// it must stay in the namespace of CodecKind. Without it, the parameter would be printed as raw
// bytes.
void PrintTo(const CodecKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class Codecs : public ::testing::TestWithParam<CodecKind> {
protected:
    ZUtils::UUID codecClass() const { return GetParam().clsid; }
    // This is only for points where the two codecs are meant to differ. Everything outside such a
    // condition is required of both.
    bool binary() const { return GetParam().clsid == ZIO::CBinaryCodec::kCLSID; }
};

// Every coding operation, in a group (an XML document has one top-level item).
struct Values {
    // The defaults matter: the object that is read into starts from them, and the test writes
    // other values, so a coder that succeeds without storing anything is noticed.
    int8_t i8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    size_t size = 0;
    float f = 0;
    ZMath::Vec2<float> v2{0, 0};
    ZMath::Vec3<float> v3{0, 0, 0};
    ZMath::Vec4f v4{0, 0, 0, 0};
    ZMath::Quat4f q{0, 0, 0, 0};
    ZMath::Color4b colour;
    ZMath::Box3f box{0, 0, 0, 0, 0, 0};
    ZUtils::UUID id{};
    uint32_t oid = 0;
    uint32_t symbol = 0;
    char text[64] = {};
    uint8_t data[7] = {};
    uint16_t a16[3] = {};
    uint32_t a32[2] = {};
    uint64_t a64[2] = {};
    float af[3] = {};
    uint32_t weakOid = 0;
    ZUtils::UUID dbid{};
    bool flag = false;

    ZUtils::Result code(ZIO::Codec* codec)
    {
        // One list serves both directions, which guarantees that reading follows the order of
        // writing. The steps are stored as functions so that nothing runs until the loop reaches
        // it, and a new coder is covered by adding one line and one comparison.
        std::vector<std::function<ZUtils::Result()>> steps = {
            [&] { return codec->beginGroup("values"); },
            [&] { return codec->codeInt8("i8", &i8); },
            [&] { return codec->codeInt16("i16", &i16); },
            [&] { return codec->codeInt32("i32", &i32); },
            [&] { return codec->codeInt64("i64", &i64); },
            [&] { return codec->codeUInt8("u8", &u8); },
            [&] { return codec->codeUInt16("u16", &u16); },
            [&] { return codec->codeUInt32("u32", &u32); },
            [&] { return codec->codeUInt64("u64", &u64); },
            [&] { return codec->codeSizeT("size", &size); },
            [&] { return codec->codeFloat("f", &f); },
            [&] { return codec->codeVec2f("v2", &v2); },
            [&] { return codec->codeVec3f("v3", &v3); },
            [&] { return codec->codeVec4f("v4", &v4); },
            [&] { return codec->codeQuat4f("q", &q); },
            [&] { return codec->codeColor4b("colour", &colour); },
            [&] { return codec->codeBox3f("box", &box); },
            [&] { return codec->codeUUID("id", &id); },
            [&] { return codec->codeOid("oid", &oid, 0); },
            [&] { return codec->codeSymbol("symbol", &symbol); },
            [&] { return codec->codeString("text", sizeof text, text); },
            [&] { return codec->codeData("data", sizeof data, data); },
            [&] { return codec->codeUInt16Array("a16", 3, a16); },
            [&] { return codec->codeUInt32Array("a32", 2, a32); },
            [&] { return codec->codeUInt64Array("a64", 2, a64); },
            [&] { return codec->codeFloatArray("af", 3, af); },
            [&] { return codec->codeWeakReference("weak", &weakOid, &dbid, 0); },
            [&] { return codec->codeBool("flag", &flag); },
            [&] { return codec->endGroup("values"); },
            [&] { return codec->syncLevel(); },
        };
        for (size_t i = 0; i < steps.size(); ++i) {
            ZUtils::Result result = steps[i]();
            if (ZUtils::failed(result)) {
                // The step number is the index in the list above: 0 is beginGroup, 20 the string,
                // 29 the closing sync. Stopping here keeps one failure from causing misleading
                // ones in the steps after it.
                ADD_FAILURE() << "step " << i << " failed with " << std::hex << result;
                return result;
            }
        }
        return ZUtils::kSuccess;
    }
};

TEST_P(Codecs, EveryValueComesBackBitForBit)
{
    Values in;
    in.i8 = -100;
    in.i16 = -300;
    in.i32 = -2000000000;
    // The value needs more than 32 bits and has a negative sign, and the unsigned ones above and
    // below exceed the signed range or use both halves. A coder that passes through a narrower or
    // signed type changes at least one of them.
    in.i64 = -(int64_t(1) << 40) - 7;
    in.u8 = 250;
    in.u16 = 65000;
    in.u32 = 4000000000u;
    in.u64 = (uint64_t(1) << 32) | 2;
    in.size = 123456;
    // 0.1f and 1.0f / 3 have no short exact decimal form, so the XML codec must write enough
    // digits to get the same bits back.
    in.f = 0.1f;
    in.v2 = {1e-7f, -3.4e38f};
    in.v3 = {1.0f / 3, 2, 3};
    in.v4 = ZMath::Vec4f(4, 5, 6, 1);
    // This quaternion is not of unit length, so a codec that normalised it on the way would be
    // caught.
    in.q = ZMath::Quat4f(0.5f, -0.5f, 0.25f, 0.125f);
    in.colour = ZMath::Color4b(0x80FF1020u);
    in.box = ZMath::Box3f(-1, -2, -3, 1, 2, 3);
    in.id = ZUtils::UUID::literal("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    in.oid = 77;
    in.symbol = ZUtils::CSymbolManager()->intern("codecs test symbol");
    // The text has the characters that XML must escape, both kinds of quotes, and a two-byte UTF-8
    // letter. The binary codec must pass the same bytes through unchanged.
    strcpy(in.text, "a <b> & \"c\" 'd' \xC3\xA9");
    for (uint8_t i = 0; i < sizeof in.data; ++i)
        in.data[i] = static_cast<uint8_t>(i * 37 + 1);
    in.a16[0] = 1, in.a16[1] = 2, in.a16[2] = 65535;
    in.a32[0] = 3, in.a32[1] = 0xFFFFFFFFu;
    in.a64[0] = 5, in.a64[1] = ~0ull;
    in.af[0] = 0.5f, in.af[1] = -0.0f, in.af[2] = 1e30f;
    in.weakOid = 99;
    in.dbid = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    in.flag = true;

    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) { in.code(codec); });
    Values out;
    Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
    ASSERT_EQ(out.code(codec.get()), ZUtils::kSuccess);
    EXPECT_EQ(out.i8, in.i8);
    EXPECT_EQ(out.i16, in.i16);
    EXPECT_EQ(out.i32, in.i32);
    EXPECT_EQ(out.i64, in.i64);
    EXPECT_EQ(out.u8, in.u8);
    EXPECT_EQ(out.u16, in.u16);
    EXPECT_EQ(out.u32, in.u32);
    EXPECT_EQ(out.u64, in.u64);
    EXPECT_EQ(out.size, in.size);
    EXPECT_EQ(memcmp(&out.f, &in.f, sizeof in.f), 0);
    EXPECT_EQ(out.v2.x, in.v2.x);
    EXPECT_EQ(out.v2.y, in.v2.y);
    EXPECT_TRUE(out.v3 == in.v3);
    EXPECT_TRUE(out.v4.x == in.v4.x && out.v4.y == in.v4.y && out.v4.z == in.v4.z && out.v4.w == in.v4.w);
    EXPECT_TRUE(out.q.x == in.q.x && out.q.y == in.q.y && out.q.z == in.q.z && out.q.w == in.q.w);
    EXPECT_EQ(out.colour.value(), in.colour.value());
    EXPECT_TRUE(out.box == in.box);
    EXPECT_EQ(out.id, in.id);
    EXPECT_EQ(out.oid, in.oid);
    EXPECT_EQ(out.symbol, in.symbol);
    EXPECT_STREQ(out.text, in.text);
    EXPECT_EQ(memcmp(out.data, in.data, sizeof in.data), 0);
    EXPECT_EQ(memcmp(out.a16, in.a16, sizeof in.a16), 0);
    EXPECT_EQ(memcmp(out.a32, in.a32, sizeof in.a32), 0);
    EXPECT_EQ(memcmp(out.a64, in.a64, sizeof in.a64), 0);
    // The arrays are compared as bytes because == treats -0.0f and 0.0f as equal and would miss a
    // lost sign.
    EXPECT_EQ(memcmp(out.af, in.af, sizeof in.af), 0) << "-0 keeps its sign";
    EXPECT_EQ(out.weakOid, in.weakOid);
    EXPECT_EQ(out.dbid, in.dbid);
    EXPECT_EQ(out.flag, in.flag);
}

TEST_P(Codecs, SharedObjectsAreWrittenOnceAndReadBackShared)
{
    // circle -> next circle; both share one fill point; a null link ends the chain.
    Ptr<Circle> first = makeCircle();
    first->next = IOTest::make<Circle>();
    first->next->fill = first->fill;
    first->next->label = "second";
    // 99 is none of the expected results, so a call that did not happen cannot look like a
    // success.
    ZUtils::Result firstResult = 99, againResult = 99, nullResult = 99;
    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) {
        codec->beginGroup("scene");
        ZIO::Persistent* object = first.get();
        firstResult = codec->codeObject("first", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        // The second call uses the same pointer variable again: writing an object must leave the
        // caller's pointer as it was.
        againResult = codec->codeObject("again", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        object = nullptr;
        // A null link gives the same result as a reference to a known object, since in both cases
        // no object is written in full.
        nullResult = codec->codeObject("none", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        codec->endGroup("scene");
        codec->syncLevel();
    });
    EXPECT_EQ(firstResult, 0);
    EXPECT_EQ(againResult, 1);
    EXPECT_EQ(nullResult, 1);

    Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
    Ptr<Circle> readFirst, readAgain, readNone;
    ASSERT_EQ(codec->beginGroup("scene"), ZUtils::kSuccess);
    EXPECT_EQ(Circle::codeLink(codec.get(), "first", readFirst), 0);
    EXPECT_EQ(Circle::codeLink(codec.get(), "again", readAgain), 1);
    EXPECT_EQ(Circle::codeLink(codec.get(), "none", readNone), 1);
    EXPECT_EQ(codec->endGroup("scene"), ZUtils::kSuccess);
    // Both links are asserted before the lines below follow them. A null next would otherwise be
    // dereferenced.
    ASSERT_TRUE(readFirst && readFirst->next);
    EXPECT_EQ(readAgain.get(), readFirst.get());
    EXPECT_FALSE(readNone);
    EXPECT_EQ(readFirst->next->label, "second");
    // The shared fill was written under the first circle and referred to from the second, or the
    // other way round. Either way both must end up with one and the same point, not two equal
    // ones.
    EXPECT_EQ(readFirst->fill.get(), readFirst->next->fill.get());
    EXPECT_EQ(readFirst->fill->x, 5);
}

TEST_P(Codecs, ManyObjectsWrittenAgainAreReferencesToWhatWasReadFirst)
{
    // More objects than the codec's first tables hold, each written in full and then
    // once more, in another order, as a reference.
    constexpr int kCount = 3000;
    // 7919 and 3000 have no common factor, so each index from 0 to 2999 occurs exactly once: 0,
    // 1919, 838 and so on. The products stay below 24 million and fit an int. The mixed order
    // keeps a reader from passing by just handing out objects in sequence.
    const auto again = [](int i) { return (i * 7919) % kCount; };
    std::vector<Ptr<Point>> points(kCount);
    for (int i = 0; i < kCount; ++i) {
        points[i] = IOTest::make<Point>();
        points[i]->x = i;
    }
    int inFull = 0, references = 0;
    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) {
        codec->beginGroup("points");
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < kCount; ++i) {
                ZUtils::Result result = Circle::codeLink(codec, "point", points[pass ? again(i) : i]);
                // Only the exact results 0 and 1 are counted. An error adds to neither sum, so
                // both totals can be 3000 only if all 6000 calls did what they should.
                inFull += result == 0;
                references += result == 1;
            }
        }
        codec->endGroup("points");
        codec->syncLevel();
    });
    EXPECT_EQ(inFull, kCount);
    EXPECT_EQ(references, kCount);

    Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
    ASSERT_EQ(codec->beginGroup("points"), ZUtils::kSuccess);
    // The first pass is kept alive here, so that the pointers of the second pass can be compared
    // with objects that still exist.
    std::vector<Ptr<Point>> read(kCount);
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(Circle::codeLink(codec.get(), "point", read[i]), 0) << i;
        EXPECT_EQ(read[i]->x, i);
    }
    for (int i = 0; i < kCount; ++i) {
        Ptr<Point> reference;
        ASSERT_EQ(Circle::codeLink(codec.get(), "point", reference), 1) << i;
        EXPECT_EQ(reference.get(), read[again(i)].get()) << i;
    }
    EXPECT_EQ(codec->endGroup("points"), ZUtils::kSuccess);
}

TEST_P(Codecs, UnknownVersionFailsBeforeAnythingIsRead)
{
    Ptr<Point> point = IOTest::make<Point>();
    // The version is a static of the class, so it applies to any point written until it is set
    // back. It must be restored before the read and before other tests write points.
    Point::writtenVersion = 7;
    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) {
        codec->beginGroup("test");
        ZIO::Persistent* object = point.get();
        codec->codeObject("point", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        int32_t marker = 42;
        codec->codeInt32("marker", &marker);
        codec->endGroup("test");
        codec->syncLevel();
    });
    Point::writtenVersion = Point::kVersion;

    Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
    ASSERT_EQ(codec->beginGroup("test"), ZUtils::kSuccess);
    // The counter is static and keeps what earlier tests added, so only its change is meaningful.
    int persistedBefore = Point::persisted;
    Ptr<Point> read;
    EXPECT_EQ(Circle::codeLink(codec.get(), "point", read), ZUtils::kFailure);
    EXPECT_EQ(Point::persisted, persistedBefore) << "nothing of the object was coded";
    EXPECT_FALSE(read);
    if (binary()) {
        // The binary reader passes over the failed object's group.
        int32_t marker = 0;
        EXPECT_EQ(codec->codeInt32("marker", &marker), ZUtils::kSuccess);
        EXPECT_EQ(marker, 42);
    }
}

TEST_P(Codecs, ObjectOfAClassThisBuildCannotMakeIsPassedOver)
{
    Ptr<PersistTest::Unmade> unmade = IOTest::make<PersistTest::Unmade>();
    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) {
        codec->beginGroup("test");
        ZIO::Persistent* object = unmade.get();
        codec->codeObject("unmade", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        int32_t marker = 42;
        codec->codeInt32("marker", &marker);
        codec->endGroup("test");
        codec->syncLevel();
    });
    Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
    ASSERT_EQ(codec->beginGroup("test"), ZUtils::kSuccess);
    void* object = nullptr;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        // Unlike a format error, an unknown class is a failure of this one object. The pointer
        // stays null, and the marker and the end of the group must still be read as if the object
        // had been a known one.
        EXPECT_EQ(codec->codeObject("unmade", nullptr, ZIO::Persistent::kIID, &object, 0), ZUtils::kClassNotAvailable);
    }
    EXPECT_EQ(object, nullptr);
    int32_t marker = 0;
    EXPECT_EQ(codec->codeInt32("marker", &marker), ZUtils::kSuccess);
    EXPECT_EQ(marker, 42);
    EXPECT_EQ(codec->endGroup("test"), ZUtils::kSuccess);
}

TEST_P(Codecs, ObjectsOfMixedClassesEachComeBackOfTheirOwnClass)
{
    // Runs of one class, a change of class, and an unknown class between two points.
    std::vector<Ptr<ZIO::Persistent>> written = {IOTest::make<Point>(),
                                                 IOTest::make<Point>(),
                                                 IOTest::make<Circle>(),
                                                 IOTest::make<Point>(),
                                                 IOTest::make<PersistTest::Unmade>(),
                                                 IOTest::make<Point>()};
    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) {
        codec->beginGroup("shapes");
        for (const Ptr<ZIO::Persistent>& each : written) {
            ZIO::Persistent* object = each.get();
            codec->codeObject("shape", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        }
        codec->endGroup("shapes");
        codec->syncLevel();
    });
    Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
    ASSERT_EQ(codec->beginGroup("shapes"), ZUtils::kSuccess);
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        ZIO::PersistentInfo expected{};
        written[i]->getPersistentInfo(&expected);
        Ptr<ZIO::Persistent> read;
        // The suppression is needed for the one Unmade object in the list. It applies to the other
        // reads too, but they still have to give an object of the right class.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        ZUtils::Result result = codec->codeObject("shape", nullptr, ZIO::Persistent::kIID, read.putVoid(), 0);
        // A failed object must neither end the loop nor shift the ones behind it. The point after
        // the Unmade object shows that the reader found its place again and did not reuse the
        // class of the object it passed over.
        if (expected.clsid == PersistTest::Unmade::kCLSID) {
            EXPECT_EQ(ZUtils::kClassNotAvailable, result);
            EXPECT_FALSE(read);
            continue;
        }
        ASSERT_TRUE(read);
        ZIO::PersistentInfo info{};
        read->getPersistentInfo(&info);
        EXPECT_EQ(expected.clsid, info.clsid);
    }
    EXPECT_EQ(codec->endGroup("shapes"), ZUtils::kSuccess);
}

TEST_P(Codecs, OnlyAllowedClassesAreMadeAtAnyDepth)
{
    Ptr<Circle> circle = IOTest::make<Circle>();
    circle->fill = IOTest::make<Point>();
    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) {
        ZIO::Persistent* object = circle.get();
        codec->codeObject("circle", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        codec->syncLevel();
    });
    // A circle with a point inside needs both classes. Allowing only the circle fails at the
    // nested point and allowing only the point fails at the circle itself, so the filter has to be
    // applied to nested objects as well.
    struct Case {
        std::vector<ZUtils::UUID> allowed;
        bool limited;
        bool reads;
    } cases[] = {
        {{Circle::kCLSID}, true, false},
        {{Point::kCLSID}, true, false},
        {{Circle::kCLSID, Point::kCLSID}, true, true},
        {{}, false, true},
    };
    for (const Case& c : cases) {
        Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
        Ptr<ZIO::CodecClassFilter> filter;
        ASSERT_EQ(filter.query(codec.get()), ZUtils::kSuccess);
        // A null list removes the limit. The filter is set after beginRead but before the first
        // object is read, since it can only affect objects that have yet to be made.
        filter->allowOnlyClasses(c.limited ? c.allowed.data() : nullptr, uint32_t(c.allowed.size()));
        int persisted = Point::persisted;
        void* object = nullptr;
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        ZUtils::Result result = codec->codeObject("circle", nullptr, ZIO::Persistent::kIID, &object, 0);
        EXPECT_EQ(ZUtils::succeeded(result), c.reads) << c.allowed.size();
        // A refused class is never made, so it never reads its fields.
        EXPECT_EQ(Point::persisted - persisted, c.reads ? 1 : 0) << c.allowed.size();
        EXPECT_EQ(object != nullptr, c.reads);
        // The object comes back in a plain pointer that holds a reference, so it must be released
        // by hand. The cast to Persistent is right because that interface was requested.
        if (object)
            static_cast<ZIO::Persistent*>(object)->release();
    }
}

TEST_P(Codecs, FullObjectIsReadIntoAnObjectAlreadyGiven)
{
    Ptr<Point> point = IOTest::make<Point>();
    point->x = 11;
    point->y = 12;
    Bytes bytes = encode(codecClass(), [&](ZIO::Codec* codec) {
        ZIO::Persistent* object = point.get();
        codec->codeObject("point", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        codec->syncLevel();
    });
    Ptr<Point> existing = IOTest::make<Point>();
    // The pointer is not null on entry, unlike in the other reading tests, and this tells the
    // codec to fill that object rather than make one. The pointer must come back unchanged, and
    // the default fields must be replaced by 11 and 12.
    ZIO::Persistent* object = existing.get();
    Ptr<ZIO::Codec> codec = decoder(codecClass(), bytes);
    EXPECT_EQ(codec->codeObject("point", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0), 0);
    EXPECT_EQ(object, existing.get());
    EXPECT_EQ(existing->x, 11);
    EXPECT_EQ(existing->y, 12);
}

// Each TEST_P above runs once per codec. The last argument turns the kind's name into the end of
// the test name, as in "BinaryAndXML/Codecs.EveryValueComesBackBitForBit/XML", so a new kind needs
// a unique name of letters and digits.
INSTANTIATE_TEST_SUITE_P(BinaryAndXML, Codecs,
                         ::testing::Values(CodecKind{"Binary", ZIO::CBinaryCodec::kCLSID},
                                           CodecKind{"XML", ZIO::CXMLCodec::kCLSID}),
                         [](const ::testing::TestParamInfo<CodecKind>& info) { return std::string(info.param.name); });

} // namespace
