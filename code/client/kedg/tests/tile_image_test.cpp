/*
 * Tests tile images through the URI manager, as a client would use them. Tiles come from the real
 * writer for round trips, and from writeRawTile where a header must hold something that writer
 * would not produce. A small main codec, registered here for the tests, answers "not finished"
 * once so that resuming can be checked. The rest covers exact borders, the value range, refusals
 * when opening and files cut short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "EdgeStream.h"
#include "KEDGHeader.h"
#include "KEDGTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/MediaLists.h"
#include "zio/URIManager.h"
#include "zshell/Attribute.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

using namespace ZImageTools;

namespace {

const ZUtils::UUID kEdgeFormats[] = {kFormatL8,  kFormatR8,  kFormatRGB8,  kFormatRGBA8,
                                     kFormatL16, kFormatR16, kFormatRGB16, kFormatRGBA16};

// A smooth picture with noise on top: a lossy codec changes many texels.
void paint(Image* image, uint32_t seed)
{
    ZUtils::Ptr<PixelFormat> f;
    image->getPixelFormat(f.put());
    for (uint32_t y = 0; y < image->getHeight(); ++y)
        for (uint32_t x = 0; x < image->getWidth(); ++x) {
            // The pattern jumps between neighbours: with seed 1, texel (1, 0) gives 148 % 29 = 3
            // and (2, 0) gives 279 % 29 = 18, so noise of about 0.03 and 0.19. Such jumps are hard
            // for a lossy codec to keep.
            float noise = float((x * 131 + y * 71 + seed * 17) % 29) / 29.0f * 0.3f;
            f->writePixel(image, x, y, Texel{x / 40.0f + noise, y / 30.0f, 0.5f - noise, 0.75f + noise / 2});
        }
}

size_t texelBytes(Image* image)
{
    ZUtils::Ptr<PixelFormat> f;
    image->getPixelFormat(f.put());
    return f->getBitsPerPixel() / 8;
}

bool sameTexel(Image* a, Image* b, uint32_t x, uint32_t y)
{
    // Compares stored bytes, so a difference of one step counts. Both images must have the same
    // format, as the size is taken from `a`; each row start uses its own image's pitch.
    size_t n = texelBytes(a);
    return std::memcmp(a->getData() + size_t(y) * a->getPitch() + x * n,
                       b->getData() + size_t(y) * b->getPitch() + x * n, n) == 0;
}

// The value range a tile's reader reports (1, 1 when it reports none).
std::pair<int64_t, int64_t> rangeOf(ZImageTools::Source* source)
{
    ZUtils::Ptr<HV::KEDGInfo> range;
    EXPECT_EQ(range.query(source), ZUtils::kSuccess);
    // Starts at a value that differs from the 0, 0 of a version 1 tile, so a getter that wrote
    // nothing would show.
    int64_t low = 1, high = 1;
    if (range) {
        range->getMinValue(&low);
        range->getMaxValue(&high);
    }
    return {low, high};
}

ZUtils::Ptr<Image> readTile(ZImageTools::Source* source)
{
    ZUtils::Ptr<PixelFormat> f;
    ZUtils::Ptr<Image> image;
    EXPECT_EQ(source->getPixelFormat(f.put()), ZUtils::kSuccess);
    // The image takes its size and format from the reader, because the reader refuses to correct
    // any other.
    EXPECT_EQ(f->createImage(source->getWidth(), source->getHeight(), image.put()), ZUtils::kSuccess);
    // Expects the read to end in one call, so this does not suit a tile whose main codec needs
    // two.
    EXPECT_EQ(source->read(image.get(), 0, 0), ZUtils::kSuccess);
    return image;
}

// Writes a tile file field by field, as a file of another writer or version would be.
void writeRawTile(const std::string& path, const ZUtils::UUID& classId, uint32_t version, uint32_t width,
                  uint32_t height, const ZUtils::UUID& pixelFormat = kFormatL8, uint8_t edgeByte = 0x03,
                  const char* mainType = "image/png")
{
    auto media = KEDGTest::media(path);
    media->create(false);
    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(media->openWrite(0, out.put()), ZUtils::kSuccess);
    ZIO::CBinaryCodec codec;
    ASSERT_EQ(codec->beginWrite(out.get()), ZUtils::kSuccess);
    // The codec takes pointers to values it may change, so the constant arguments are copied
    // first.
    ZUtils::UUID id = classId;
    uint32_t boundary = 1;
    ZUtils::UUID format = pixelFormat;
    size_t size = std::strlen(mainType);
    std::string text(mainType);
    // The fields must be written in the order the reader takes them; a field moved or left out
    // shifts all that follow.
    codec->codeUUID("clsid", &id);
    codec->codeUInt32("version", &version);
    codec->codeUInt32("width", &width);
    codec->codeUInt32("height", &height);
    codec->codeUInt32("boundary", &boundary);
    codec->codeUUID("pixelFormat", &format);
    codec->beginGroup("main");
    codec->codeSizeT("size", &size);
    // The size counts the text alone, but its terminating zero is written as well. Reading one
    // byte past size() is allowed here, since a std::string keeps a zero there.
    codec->codeData("value", uint32_t(size + 1), text.data());
    codec->endGroup("main");
    int64_t low = 0, high = 0;
    // The range exists from version 2 on; a version 1 file goes straight on to the main image's
    // size.
    if (version >= 2) {
        codec->codeInt64("min value", &low);
        codec->codeInt64("max value", &high);
    }
    // A 2 x 2 grey PNG as the main image, no edge values.
    auto image = KEDGTest::makeImage(kFormatL8, 2, 2);
    std::string png = path + ".png";
    {
        // This block lets go of the PNG's writer and media object before the file is read back
        // below.
        ZIO::CURIManager uris;
        auto pngMedia = KEDGTest::media(png);
        pngMedia->create(false);
        ZUtils::Ptr<Destination> d;
        ASSERT_EQ(uris->createMediaHandler(pngMedia.get(), Destination::kIID, d.putVoid()), ZUtils::kSuccess);
        ASSERT_EQ(d->write(image.get()), ZUtils::kSuccess);
    }
    auto bytes = ZTest::readFile(png);
    uint64_t mainSize = bytes.size();
    codec->codeUInt64("mainSize", &mainSize);
    codec->codeData("data", uint32_t(bytes.size()), bytes.data());
    // One byte is enough: a 2 x 2 tile with boundary 1 is all border, four values of one
    // component, and 0x03 is a run of 3 + 1 zeros.
    size_t edgeSize = 1;
    uint8_t edges[1] = {edgeByte}; // four equal values (four zeros by default)
    codec->codeSizeT("edgesize", &edgeSize);
    codec->codeData("edges", 1, edges);
    // The codec goes before its stream and the stream before the flush, so that bytes they may
    // still hold reach the file.
    codec = ZIO::CBinaryCodec();
    out = nullptr;
    media->flush();
}

// A main codec that reads in two calls: the first answers "not finished", the
// second fills the image with 7.
class StepSource : public ZUtils::Implement<Source, ZIO::MediaHandler> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5B0E2C41-7A3D-4F6B-8C21-9D4E3F2A1B70}");
    // The media object is ignored, so the PNG that writeRawTile stores is never decoded in this
    // test.
    ZUtils::Result setMediaObject(ZIO::MediaObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override
    {
        *object = nullptr;
        return ZUtils::kSuccess;
    }
    uint32_t getWidth() override { return 2; }
    uint32_t getHeight() override { return 2; }
    uint32_t getImageCount() override { return 1; }
    ZUtils::Result getPixelFormat(PixelFormat** format) override
    {
        *format = ZUtils::Ptr<PixelFormat>(kFormatL8).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result read(Image* image, uint32_t, uint32_t) override
    {
        // The count belongs to the object. A reader that made a new main source for its second
        // call would get "not finished" again, so the test also shows that the source is kept.
        if (mCalls++ == 0)
            return ZUtils::kWorkNotFinished;
        // Each row is two one-byte texels, found by the pitch because rows may be padded.
        for (uint32_t y = 0; y < 2; ++y)
            std::memset(image->getData() + y * image->getPitch(), 7, 2);
        return ZUtils::kSuccess;
    }
    bool isReady() override { return true; }
    uint32_t getSourceFlags() override { return 0; }

private:
    uint32_t mCalls = 0;
};

class StepRegistrar : public ZUtils::Implement<ZIO::MediaHandlerRegistrar> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5B0E2C41-7A3D-4F6B-8C21-9D4E3F2A1B71}");
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override
    {
        // Offers a source and nothing else, so a search for a writer of this type gets none from
        // here.
        if (handlerInterface != Source::kIID)
            return ZUtils::kFailure;
        // Ties the class to the type name that the resuming test puts into its tile header.
        return ZIO::listMediaHandler(StepSource::kCLSID, "image/x-steps", classIds, mimeTypes);
    }
};

// Each tile needs a new source, because the call count must start at 0.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<StepSource>> sStepSource(
    StepSource::kCLSID, "KEDGTest::StepSource", "A main codec read in two calls");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<StepRegistrar>> sStepRegistrar(
    StepRegistrar::kCLSID, "KEDGTest::StepRegistrar", "The two-call main codec");

} // namespace

// A main codec that is not finished makes the read answer so; the next read goes on
// with the same step and ends with the edges applied.
TEST(TileImage, UnfinishedMainReadResumes)
{
    ZTest::TempFolder folder;
    // 0x58 is 01 0 11 000: kind 1, positive, a run of 4, magnitude 1. It adds 1 to each of the
    // four pixels, which shows whether the edges were applied once, twice or not at all.
    writeRawTile(folder / "steps.kedg", HV::kCLSIDKEDGDestination, 2, 2, 2, kFormatL8, 0x58, "image/x-steps");
    auto source = KEDGTest::reader(folder / "steps.kedg");
    ASSERT_TRUE(source);
    auto image = KEDGTest::makeImage(kFormatL8, 2, 2);
    // This call loads the file and stops in the main image's step. The next one must go on from
    // there, since the codec has already passed the loaded bytes.
    EXPECT_EQ(source->read(image.get(), 0, 0), ZUtils::kWorkNotFinished);
    EXPECT_EQ(source->read(image.get(), 0, 0), ZUtils::kSuccess);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(image->getData()[(i / 2) * image->getPitch() + i % 2], 8)
            << "7 from the main codec, +1 from the edges";
}

// Every format that carries edge values: a lossy main image, yet the border reads
// back exactly as written; the interior is the main codec's.
TEST(TileImage, WriteThenReadKeepsTheBorderExactForEveryFormat)
{
    ZTest::TempFolder folder;
    // 1 is the writer's default and 3 is a set value, so a writer or reader that ignored the
    // attribute would fail on the second.
    for (uint32_t boundary : {1u, 3u}) {
        for (const auto& format : kEdgeFormats) {
            SCOPED_TRACE(std::string(format.toString().utf8()) + " boundary " + std::to_string(boundary));
            auto image = KEDGTest::makeImage(format, 40, 30);
            paint(image.get(), boundary);
            std::string path = folder / "tile.kedg";
            auto destination = KEDGTest::writer(path);
            ZUtils::Ptr<ZShell::AttributeProvider> attributes;
            ASSERT_EQ(attributes.query(destination.get()), ZUtils::kSuccess);
            ZUtils::Ptr<ZShell::Attribute> border;
            ASSERT_EQ(attributes->getAttribute(HV::kBoundaryAttribute, 0, border.put()), ZUtils::kSuccess);
            EXPECT_EQ(border->getUInt(), 1u);
            // Set before write, which stores the boundary in the header and codes that many rows
            // and columns.
            border->setUInt(boundary);
            ASSERT_EQ(destination->write(image.get()), ZUtils::kSuccess);

            auto source = KEDGTest::reader(path);
            ASSERT_TRUE(source);
            EXPECT_EQ(source->getWidth(), 40u);
            EXPECT_EQ(source->getHeight(), 30u);
            auto back = readTile(source.get());
            ZUtils::Ptr<PixelFormat> backFormat;
            back->getPixelFormat(backFormat.put());
            ZUtils::UUID id;
            backFormat->getClassId(id);
            EXPECT_EQ(id, format);
            uint32_t borderDiffers = 0, interiorDiffers = 0;
            for (uint32_t y = 0; y < 30; ++y)
                for (uint32_t x = 0; x < 40; ++x) {
                    // With boundary 3 the border is x below 3 or from 37, and y below 3 or from
                    // 27: 1200 - 34 * 24 = 384 texels.
                    bool edge = x < boundary || y < boundary || x >= 40 - boundary || y >= 30 - boundary;
                    bool same = sameTexel(image.get(), back.get(), x, y);
                    (edge ? borderDiffers : interiorDiffers) += same ? 0 : 1;
                }
            EXPECT_EQ(borderDiffers, 0u);
            // Without this the border check would prove little: a main codec that lost nothing
            // would pass it with no edge values at all.
            EXPECT_GT(interiorDiffers, 0u) << "the main image is lossy";
        }
    }
}

TEST(TileImage, RangeAndStateOfTheReader)
{
    ZTest::TempFolder folder;
    auto image = KEDGTest::makeImage(kFormatL16, 16, 16);
    paint(image.get(), 1);
    auto destination = KEDGTest::writer(folder / "a.kedg");
    ZUtils::Ptr<HV::KEDGInfo> info;
    ASSERT_EQ(info.query(destination.get()), ZUtils::kSuccess);
    // A negative value and one above 32 bits show that the range is kept as signed 64-bit numbers.
    info->setMinValue(-5);
    info->setMaxValue(1LL << 40);
    ASSERT_EQ(destination->write(image.get()), ZUtils::kSuccess);
    EXPECT_LT(destination->write(image.get()), 0) << "a new media object is needed for each write";

    auto source = KEDGTest::reader(folder / "a.kedg");
    ASSERT_TRUE(source);
    EXPECT_EQ(rangeOf(source.get()), std::make_pair(int64_t(-5), int64_t(1LL << 40)));
    ZUtils::Ptr<HV::KEDGInfo> range;
    ASSERT_EQ(range.query(source.get()), ZUtils::kSuccess);
    EXPECT_EQ(range->setMinValue(3), ZUtils::kNotImplemented);

    ZUtils::Ptr<ZIO::MediaHandler> handler;
    ASSERT_EQ(handler.query(source.get()), ZUtils::kSuccess);
    // The reader is still ready from its first open, so a second media object is refused.
    EXPECT_EQ(handler->setMediaObject(KEDGTest::media(folder / "a.kedg").get()), ZUtils::kFailure);

    auto target = KEDGTest::makeImage(kFormatL16, 16, 16);
    EXPECT_EQ(source->read(target.get(), 1, 0), ZUtils::kFailure);
    EXPECT_TRUE(source->isReady()) << "a refused mode changes nothing";
    EXPECT_EQ(source->read(target.get(), 0, 0), ZUtils::kSuccess);
    // Marks the first texel, two bytes in this format, so that a second decoding would be seen to
    // overwrite it.
    std::memset(target->getData(), 0x5A, 2);
    EXPECT_EQ(source->read(target.get(), 0, 0), ZUtils::kSuccess) << "read once: a further read does nothing";
    EXPECT_EQ(target->getData()[0], 0x5A);
}

TEST(TileImage, OtherWritersAndLaterVersionsAreRefused)
{
    ZTest::TempFolder folder;
    ZTest::LogRecorder log;
    // The file names the reader's class where the writer's belongs, and all its other fields are
    // good.
    writeRawTile(folder / "other.kedg", HV::kCLSIDKEDGSource, 2, 2, 2);
    ZUtils::Result result = 0;
    auto source = KEDGTest::reader(folder / "other.kedg", &result);
    EXPECT_LT(result, 0);
    // Versions 1 and 2 are read; 3 is the first one refused.
    writeRawTile(folder / "later.kedg", HV::kCLSIDKEDGDestination, 3, 2, 2);
    KEDGTest::reader(folder / "later.kedg", &result);
    EXPECT_LT(result, 0);
    // 2^20 by 2^20 is 2^40 pixels. The refusal comes from opening the tile, before a caller could
    // make an image of that size.
    writeRawTile(folder / "huge.kedg", HV::kCLSIDKEDGDestination, 2, 1u << 20, 1u << 20);
    KEDGTest::reader(folder / "huge.kedg", &result);
    EXPECT_LT(result, 0);
    // A class id from the file makes an object only when it is one of the eight
    // formats with edge values.
    for (const auto& named : {kFormatRGBA32F, ZUtils::UUID(HV::kCLSIDKEDGMimeProvider)}) {
        // The first id is a real pixel format without edge values, the second a registered class
        // that is no pixel format at all.
        writeRawTile(folder / "named.kedg", HV::kCLSIDKEDGDestination, 2, 2, 2, named);
        KEDGTest::reader(folder / "named.kedg", &result);
        EXPECT_LT(result, 0);
    }

    // A reader made by class id and refused stays not ready.
    ZUtils::Ptr<ZImageTools::Source> reader(HV::kCLSIDKEDGSource);
    // The URI manager's refusal is all the calls above can see, so this reader is made directly to
    // look at its state afterwards.
    ZUtils::Ptr<ZIO::MediaHandler> handler;
    ASSERT_EQ(handler.query(reader.get()), ZUtils::kSuccess);
    EXPECT_LT(handler->setMediaObject(KEDGTest::media(folder / "other.kedg").get()), 0);
    EXPECT_FALSE(reader->isReady());
    ZUtils::Ptr<PixelFormat> none;
    EXPECT_EQ(reader->getPixelFormat(none.put()), ZUtils::kInvalidData);
}

TEST(TileImage, VersionOneHasNoRange)
{
    ZTest::TempFolder folder;
    writeRawTile(folder / "old.kedg", HV::kCLSIDKEDGDestination, 1, 2, 2);
    auto bytes = ZTest::readFile(folder / "old.kedg");
    auto source = KEDGTest::reader(folder / "old.kedg");
    ASSERT_TRUE(source);
    // Zeros from the reader, not the 1, 1 that rangeOf starts with.
    EXPECT_EQ(rangeOf(source.get()), std::make_pair(int64_t(0), int64_t(0)));
    // Reading on proves the fields still line up: a reader that expected a range here would take
    // the main image's size and first bytes for it.
    auto image = readTile(source.get());
    EXPECT_EQ(image->getWidth(), 2u);
}

TEST(TileImage, MainTypeIsCodedAsSizeAndTerminatedText)
{
    ZTest::TempFolder folder;
    auto image = KEDGTest::makeImage(kFormatL8, 4, 4);
    // The writer is a temporary, gone at the end of this statement, so the file is read after it
    // has let go.
    ASSERT_EQ(KEDGTest::writer(folder / "c.kedg")->write(image.get()), ZUtils::kSuccess);
    auto bytes = ZTest::readFile(folder / "c.kedg");
    const char text[] = "image/j2k"; // with its zero: 10 bytes
    // sizeof counts the terminating zero, so text stored without it would not match.
    auto at = std::search(bytes.begin(), bytes.end(), text, text + sizeof text);
    EXPECT_NE(at, bytes.end());
}

TEST(TileImage, FormatsWithoutEdgeValuesAreRefused)
{
    ZTest::TempFolder folder;
    ZTest::LogRecorder log;
    auto image = KEDGTest::makeImage(kFormatRGBA32F, 4, 4);
    // The writer itself is made without complaint; it is write that refuses, once it sees the
    // image's format.
    EXPECT_EQ(KEDGTest::writer(folder / "d.kedg")->write(image.get()), ZUtils::kFailure);
}

// A damaged edge stream (shorter than the border needs) fails the read without
// reading past it.
TEST(TileImage, ShortEdgeStreamsFail)
{
    ZTest::TempFolder folder;
    auto image = KEDGTest::makeImage(kFormatRGBA16, 8, 8);
    paint(image.get(), 4);
    ASSERT_EQ(KEDGTest::writer(folder / "e.kedg")->write(image.get()), ZUtils::kSuccess);
    auto bytes = ZTest::readFile(folder / "e.kedg");
    ZTest::LogRecorder log;
    // Steps of 7 put cuts in the header, the main image and the edge bytes. The full length is
    // never tried, so something is missing in every pass.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        ZTest::writeFile(folder / "cut.kedg", std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
        ZUtils::Result result = 0;
        auto source = KEDGTest::reader(folder / "cut.kedg", &result);
        // A cut inside the header is refused on opening, which is a right answer too. A tile that
        // opens must then fail in read, as its main image or some of its edge bytes are missing.
        if (!source || ZUtils::failed(result))
            continue;
        auto back = KEDGTest::makeImage(kFormatRGBA16, 8, 8);
        EXPECT_LT(source->read(back.get(), 0, 0), 0) << "cut at " << cut;
    }
}
