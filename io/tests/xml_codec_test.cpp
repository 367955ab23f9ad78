// The XML persistence codec: the document it writes, what it accepts when reading,
// and its safety when parsing. (Values and objects through both codecs are tested in
// binary_codec_test.cpp.)
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include "IOTestSupport.h"
#include "PersistTestClasses.h"
#include "zio/XMLCodec.h"
#include "ziotest/MemoryPipe.h"
#include "zmath/Box.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Ptr.h"
#include "zutils/Symbol.h"

namespace {

using PersistTest::Circle;
using PersistTest::Point;
using ZUtils::Ptr;

constexpr ZUtils::Result kFormatError = ZUtils::resultCode(0x80040004);

// The document a new XML codec writes through `body` (ended by the body).
std::string write(const std::function<void(ZIO::Codec*)>& body)
{
    ZIOTest::MemoryPipe pipe;
    ZIO::CXMLCodec codec;
    EXPECT_EQ(codec->beginWrite(pipe.out.get()), ZUtils::kSuccess);
    body(codec.get());
    return pipe.written();
}

// An XML codec reading the text; the result of beginRead in *result.
Ptr<ZIO::Codec> reader(const std::string& text, ZUtils::Result* result = nullptr)
{
    ZIOTest::MemoryPipe pipe;
    pipe.fill(text);
    ZIO::CXMLCodec codec;
    ZUtils::Result begun = codec->beginRead(pipe.in.get());
    if (result)
        *result = begun;
    else
        EXPECT_EQ(begun, ZUtils::kSuccess);
    return codec;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(XMLCodec, WritesOneElementPerValueNamedAfterItsType)
{
    std::string document = write([](ZIO::Codec* codec) {
        int16_t small = -300;
        uint64_t wide = (uint64_t(1) << 32) | 2;
        char text[] = "a<b&c";
        uint8_t bytes[] = {'M', 'a', 'n'};
        codec->beginGroup("values");
        codec->codeInt16("small", &small);
        codec->codeUInt64(nullptr, &wide);
        codec->codeString("text", sizeof text, text);
        codec->codeData("bytes", sizeof bytes, bytes);
        codec->endGroup("values");
        codec->syncLevel();
    });
    EXPECT_TRUE(contains(document, "<?xml version=\"1.0\"?>")) << document;
    EXPECT_FALSE(contains(document, "encoding=")) << document;
    EXPECT_TRUE(contains(document, "<int16 name=\"small\">-300</int16>")) << document;
    EXPECT_TRUE(contains(document, "<uint64>2 1</uint64>")) << "low word, blank, high word: " << document;
    EXPECT_TRUE(contains(document, "<string name=\"text\">a&lt;b&amp;c</string>")) << document;
    EXPECT_TRUE(contains(document, "<data name=\"bytes\">\nTWFu\n</data>")) << document;
}

// The stored order of the compound values: a vector x, y (z, w), a quaternion x, y, z,
// w, a box its minimum corner then its maximum one.
TEST(XMLCodec, CompoundValuesAreTheirFloatsInStoredOrder)
{
    std::string document = write([](ZIO::Codec* codec) {
        ZMath::Vec2<float> v2(1, 2);
        ZMath::Vec3<float> v3(1, 2, 3);
        ZMath::Vec4f v4(1, 2, 3, 4);
        ZMath::Quat4f q(0.5f, -0.5f, 0.25f, 1);
        ZMath::Box3f box(-1, -2, -3, 4, 5, 6);
        codec->codeVec2f("v2", &v2);
        codec->codeVec3f("v3", &v3);
        codec->codeVec4f("v4", &v4);
        codec->codeQuat4f("q", &q);
        codec->codeBox3f("box", &box);
        codec->syncLevel();
    });
    for (const char* element :
         {"<Vec2f name=\"v2\">1 2</Vec2f>", "<Vec3f name=\"v3\">1 2 3</Vec3f>", "<Vec4f name=\"v4\">1 2 3 4</Vec4f>",
          "<Quat4f name=\"q\">0.5 -0.5 0.25 1</Quat4f>", "<Box3f name=\"box\">-1 -2 -3 4 5 6</Box3f>"})
        EXPECT_TRUE(contains(document, element)) << element << " in " << document;
}

TEST(XMLCodec, ObjectsCarryTheirIdentityAsAttributes)
{
    Ptr<Point> point = IOTest::make<Point>();
    std::string document = write([&](ZIO::Codec* codec) {
        codec->beginGroup("scene");
        ZIO::Persistent* object = point.get();
        codec->codeObject("p", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        codec->codeObject("again", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0);
        codec->endGroup("scene");
        codec->syncLevel();
    });
    EXPECT_TRUE(contains(document, "<object name=\"p\" isRef=\"false\" streamId=\"1\" "
                                   "clsid=\"5b0c1e3a-7f41-4c8e-9d2b-1a6f3e8c4d01\" version=\"2\" "
                                   "className=\"PersistTest::CPoint\">"))
        << document;
    EXPECT_TRUE(contains(document, "<object name=\"again\" isRef=\"true\" streamId=\"1\"/>")) << document;
}

TEST(XMLCodec, EachSyncWritesTheWholeDocumentAgain)
{
    std::string document = write([](ZIO::Codec* codec) {
        int32_t value = 1;
        codec->codeInt32("v", &value);
        codec->syncLevel();
        codec->syncLevel();
    });
    size_t first = document.find("<int32");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(document.find("<int32", first + 1), std::string::npos) << document;
}

// The whole document as libxml2 writes it when it holds it at once: parsed and saved
// again.
std::string resaved(const std::string& document)
{
    xmlDocPtr parsed = xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, nullptr, 0);
    if (!parsed)
        return "(not well formed)";
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(parsed, &bytes, &size);
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    xmlFree(bytes);
    xmlFreeDoc(parsed);
    return text;
}

// A document whose element is a group goes to the stream child by child as each is
// finished, in the bytes of the whole document written at once (texts that need
// escaping and empty elements included).
TEST(XMLCodec, AGroupDocumentIsWrittenAsItGoes)
{
    ZIOTest::MemoryPipe pipe;
    ZIO::CXMLCodec codec;
    ASSERT_EQ(codec->beginWrite(pipe.out.get()), ZUtils::kSuccess);
    Ptr<Point> point = IOTest::make<Point>();
    char text[] = "W\xc3\xb6rld \"1\" a&b<c>\r\n\ttab";
    uint32_t count = 2;
    uint32_t unnamed = 0x7FFF0002u;
    std::vector<uint8_t> data(16 * 1024, 0xA5);
    ASSERT_EQ(codec->beginGroup("database"), ZUtils::kSuccess);
    ASSERT_EQ(codec->codeUInt32("count", &count), ZUtils::kSuccess);
    for (int entry = 0; entry < 2; ++entry) {
        ASSERT_EQ(codec->beginGroup("entry"), ZUtils::kSuccess);
        ZIO::Persistent* object = point.get();
        ASSERT_TRUE(ZUtils::succeeded(
            codec->codeObject("p", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0)));
        ASSERT_EQ(codec->codeString("text", sizeof text, text), ZUtils::kSuccess);
        ASSERT_EQ(codec->codeSymbol("s", &unnamed), ZUtils::kSuccess);
        ASSERT_EQ(codec->codeData("data", static_cast<uint32_t>(data.size()), data.data()), ZUtils::kSuccess);
        ASSERT_EQ(codec->beginGroup("empty"), ZUtils::kSuccess);
        ASSERT_EQ(codec->endGroup("empty"), ZUtils::kSuccess);
        ASSERT_EQ(codec->endGroup("entry"), ZUtils::kSuccess);
        // The first entry is on the stream before the second is coded (past what
        // the serialiser buffers, which its data exceed).
        if (entry == 0) {
            EXPECT_TRUE(contains(pipe.written(), "<uint32 name=\"count\">2</uint32><entry><object name=\"p\""))
                << pipe.written().substr(0, 200);
        }
    }
    ASSERT_EQ(codec->endGroup("database"), ZUtils::kSuccess);
    ASSERT_EQ(codec->syncLevel(), ZUtils::kSuccess);
    const std::string document = pipe.written();
    EXPECT_EQ(document, resaved(document));
    EXPECT_TRUE(contains(document, "<string name=\"text\">W&#xF6;rld \"1\" a&amp;b&lt;c&gt;&#xD;\n\ttab</string>"))
        << document;
    EXPECT_TRUE(contains(document, "<empty/>")) << document;
    EXPECT_EQ(document.substr(document.size() - 12), "</database>\n") << document;
    // A second sync has nothing more to write.
    ASSERT_EQ(codec->syncLevel(), ZUtils::kSuccess);
    EXPECT_EQ(pipe.written(), document);

    // A group with nothing in it is the empty document element.
    EXPECT_EQ(write([](ZIO::Codec* codec) {
                  codec->beginGroup("database");
                  codec->endGroup("database");
                  codec->syncLevel();
              }),
              "<?xml version=\"1.0\"?>\n<database/>\n");
}

TEST(XMLCodec, ReadsNumbersWithBasePrefixes)
{
    Ptr<ZIO::Codec> codec = reader("<g><int32>0x10</int32><int32>010</int32><uint8>300</uint8>"
                                   "<int64>4294967295 4294967295</int64></g>");
    int32_t hex = 0, octal = 0;
    uint8_t low = 0;
    int64_t minusOne = 0;
    ASSERT_EQ(codec->beginGroup("g"), ZUtils::kSuccess);
    EXPECT_EQ(codec->codeInt32(nullptr, &hex), ZUtils::kSuccess);
    EXPECT_EQ(codec->codeInt32(nullptr, &octal), ZUtils::kSuccess);
    EXPECT_EQ(codec->codeUInt8(nullptr, &low), ZUtils::kSuccess);
    EXPECT_EQ(codec->codeInt64(nullptr, &minusOne), ZUtils::kSuccess);
    EXPECT_EQ(hex, 16);
    EXPECT_EQ(octal, 8);
    EXPECT_EQ(low, 300 & 0xFF) << "the low bits of the number";
    EXPECT_EQ(minusOne, -1);
}

// A symbol is stored by its text; a fixed id whose text the writer does not know
// (its provider is not loaded) keeps its number beside the empty text and reads back
// as itself.
TEST(XMLCodec, SymbolsWithoutATextKeepTheirNumber)
{
    ZUtils::CSymbolManager symbols;
    const uint32_t named = symbols->intern("xml codec test symbol");
    const uint32_t unnamed = 0x7FFF0001u;
    ASSERT_FALSE(symbols->isMapped(unnamed));
    std::string document = write([&](ZIO::Codec* codec) {
        uint32_t values[] = {named, unnamed, 0};
        codec->beginGroup("g");
        for (uint32_t& value : values)
            codec->codeSymbol("s", &value);
        codec->endGroup("g");
        codec->syncLevel();
    });
    EXPECT_TRUE(contains(document, "<symbol name=\"s\">xml codec test symbol</symbol>")) << document;
    EXPECT_TRUE(contains(document, "<symbol name=\"s\" id=\"2147418113\"")) << document;
    Ptr<ZIO::Codec> codec = reader(document);
    ASSERT_EQ(codec->beginGroup("g"), ZUtils::kSuccess);
    for (uint32_t expected : {named, unnamed, 0u}) {
        uint32_t read = 1;
        EXPECT_EQ(codec->codeSymbol("s", &read), ZUtils::kSuccess);
        EXPECT_EQ(read, expected);
    }

    // A text wins over a number; a number that is no fixed id is refused.
    struct Case {
        const char* document;
        ZUtils::Result result;
        uint32_t symbol;
    };
    const Case cases[] = {
        {"<g><symbol id=\"5\">xml codec test symbol</symbol></g>", ZUtils::kSuccess, named},
        {"<g><symbol id=\"0x10\"/></g>", ZUtils::kSuccess, 16},
        {"<g><symbol id=\"2147483649\"/></g>", kFormatError, 1},
        {"<g><symbol id=\"five\"/></g>", kFormatError, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        ZUtils::ErrorSuppression quiet(kFormatError);
        Ptr<ZIO::Codec> one = reader(c.document);
        uint32_t read = 1;
        ASSERT_EQ(one->beginGroup("g"), ZUtils::kSuccess);
        EXPECT_EQ(one->codeSymbol(nullptr, &read), c.result);
        EXPECT_EQ(read, c.symbol);
    }
}

TEST(XMLCodec, ReadingChecksElementNames)
{
    struct Case {
        const char* document;
        ZUtils::Result expected;
    };
    const Case cases[] = {
        {"<g><int16>1</int16></g>", kFormatError},      // another element
        {"<g></g>", kFormatError},                      // nothing left
        {"<g><int32>twelve</int32></g>", kFormatError}, // no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        ZUtils::ErrorSuppression quiet(kFormatError);
        Ptr<ZIO::Codec> codec = reader(c.document);
        int32_t value = 0;
        ASSERT_EQ(codec->beginGroup("g"), ZUtils::kSuccess);
        EXPECT_EQ(codec->codeInt32(nullptr, &value), c.expected);
    }
    Ptr<ZIO::Codec> codec = reader("<g/>");
    ZUtils::ErrorSuppression quiet(kFormatError);
    EXPECT_EQ(codec->beginGroup("h"), kFormatError);
}

TEST(XMLCodec, DataOfTheWrongSizeFails)
{
    ZUtils::ErrorSuppression quiet(kFormatError);
    Ptr<ZIO::Codec> codec = reader("<data>\nAAECAw==\n</data>"); // 4 bytes
    uint8_t bytes[5];
    EXPECT_EQ(codec->codeData(nullptr, sizeof bytes, bytes), kFormatError);
    // Characters that do not make whole groups of four decode to nothing.
    codec = reader("<data>AAEC</data>");
    uint8_t three[3];
    EXPECT_EQ(codec->codeData(nullptr, sizeof three, three), ZUtils::kSuccess);
    EXPECT_EQ(three[2], 2);
    codec = reader("<data>AAE</data>");
    EXPECT_EQ(codec->codeData(nullptr, sizeof three, three), kFormatError);
}

TEST(XMLCodec, MalformedDocumentsAreRefused)
{
    for (const char* text : {"", "<a>", "<a></b>", "<a/><b/>"}) {
        SCOPED_TRACE(text);
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        ZUtils::Result result = 0;
        reader(text, &result);
        EXPECT_EQ(result, ZUtils::kFailure);
    }
}

TEST(XMLCodec, ExternalEntitiesAreNeitherLoadedNorExpanded)
{
    IOTest::TempFolder folder;
    IOTest::writeFile(folder / "secret.txt", {'s', 'e', 'c', 'r', 'e', 't'});
    std::string document =
        "<!DOCTYPE string [<!ENTITY x SYSTEM \"file://" + (folder / "secret.txt") + "\">]><string>&x;</string>";
    ZUtils::Result result = 0;
    Ptr<ZIO::Codec> codec = reader(document, &result);
    if (ZUtils::succeeded(result)) {
        char text[64] = "unchanged";
        codec->codeString(nullptr, sizeof text, text);
        EXPECT_EQ(strstr(text, "secret"), nullptr) << text;
    }
}

TEST(XMLCodec, BackReferenceIntoAGivenObjectLeavesIt)
{
    Ptr<Point> given = IOTest::make<Point>();
    Ptr<ZIO::Codec> codec = reader("<object isRef=\"true\" streamId=\"3\"/>");
    ZIO::Persistent* object = given.get();
    EXPECT_EQ(codec->codeObject(nullptr, nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 0), 0);
    EXPECT_EQ(object, given.get());
}

TEST(XMLCodec, ObjectsWithoutTheirAttributesFail)
{
    const char* documents[] = {
        "<object streamId=\"1\"/>",
        "<object isRef=\"false\"/>",
        "<object isRef=\"false\" streamId=\"1\" version=\"2\"/>",
        "<object isRef=\"false\" streamId=\"1\" clsid=\"5B0C1E3A-7F41-4C8E-9D2B-1A6F3E8C4D01\"/>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        ZUtils::ErrorSuppression quiet(kFormatError);
        Ptr<ZIO::Codec> codec = reader(document);
        void* object = nullptr;
        EXPECT_EQ(codec->codeObject(nullptr, nullptr, ZIO::Persistent::kIID, &object, 0), kFormatError);
    }
}

} // namespace
