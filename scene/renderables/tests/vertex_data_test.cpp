// Vertex fields: adding, finding and removing them, adding vertices, and the stored
// form with its vertex-count repair and its bounds against damaged data.
#include <gtest/gtest.h>

#include "CodecRoundTrip.h"
#include "zscenerenderables/VertexData.h"
#include "ztest/LogRecorder.h"

namespace {

using namespace ZScene;
using ZMath::Vec3;

// Must match the logged text exactly. The round trip at version 3 expects it zero times and the
// read at version 1 expects it once.
constexpr const char* kRepair = "MeshData vertex count is less than the amount of data, fixing it.";

TEST(VertexData, FieldsGrowWithVerticesAndKeepOnePerSemanticAndIndex)
{
    VertexData data;
    // Vertices come first here on purpose: a field added later must start with one element for
    // each existing vertex, two in this case.
    data.addVertex();
    data.addVertex();
    ASSERT_EQ(data.addField(kElementVec3f, kSemanticPosition, 0), ZUtils::kSuccess);
    ASSERT_EQ(data.addField(kElementVec4f, kSemanticPosition, 1), ZUtils::kSuccess);
    EXPECT_EQ(data.positionField(), data.find(kSemanticPosition, 0));
    EXPECT_EQ(data.find(kSemanticPosition, 0)->elementCount(), 2u);
    // Returns the index of the new vertex, which is the old count, and lengthens both fields from
    // 2 to 3 elements.
    EXPECT_EQ(data.addVertex(), 2u);
    for (size_t i = 0; i < data.fieldCount(); ++i)
        EXPECT_EQ(data.field(i)->elementCount(), 3u);
    // Starts as ones so that the zeros checked below must have been written by get. Index 2 is the
    // last element of three, and index 3 must be refused.
    Vec3<float> zero(1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(data.positionField()->get(2, zero));
    EXPECT_EQ(zero, Vec3<float>(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(data.positionField()->get(3, zero));

    // The same type again changes nothing; another type is refused and names the pair.
    EXPECT_EQ(data.addField(kElementFloat, kSemanticTexture, 0), ZUtils::kSuccess);
    EXPECT_EQ(data.addField(kElementFloat, kSemanticTexture, 0), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_EQ(data.addField(kElementVec2f, kSemanticTexture, 0), kIncompatibleField);
    EXPECT_EQ(log.count("Field with semantic 9, index 0 already exists with incompatible type"), 1u);
    // Two position fields and one texture field; neither the repeated add nor the refused one left
    // an extra entry.
    EXPECT_EQ(data.fieldCount(), 3u);
    // Texture index 1 is still free, so the refusal comes from the type alone and has a different
    // code from a clash with an existing field.
    EXPECT_EQ(data.addField(7, kSemanticTexture, 1), ZUtils::kInvalidData);

    data.removeField(kSemanticPosition, 0);
    // The position field at index 1 still exists, but positionField stands for index 0 only and
    // must not fall back to it. Removing the missing field again succeeds and leaves the count at
    // 2.
    EXPECT_EQ(data.positionField(), nullptr);
    EXPECT_EQ(data.removeField(kSemanticPosition, 0), ZUtils::kSuccess);
    EXPECT_EQ(data.fieldCount(), 2u);
}

class VertexDataStored : public ::testing::TestWithParam<ZUtils::UUID> {
protected:
    // Write and read take the version as an argument and use the same group name, so a test must
    // pass the same version to both for the data to line up.
    std::string write(VertexData& data, uint32_t version)
    {
        return RenderablesTest::writeFields(
            GetParam(), [&](ZIO::Codec* codec) { return data.persist(codec, "vertices", version); });
    }
    ZUtils::Result read(VertexData& data, const std::string& bytes, uint32_t version)
    {
        return RenderablesTest::readFields(GetParam(), bytes,
                                           [&](ZIO::Codec* codec) { return data.persist(codec, "vertices", version); });
    }
};

// Builds four fields of different types whose values depend on the vertex number, so swapped or
// shifted elements show up in a comparison. Vertex 2 has position (2, -2, 1), colour 0xFF000002,
// index value 0x01020306 and texture (2, 1).
VertexData sampleData(uint32_t vertices)
{
    VertexData data;
    data.addField(kElementVec3f, kSemanticPosition, 0);
    data.addField(kElementColor4b, kSemanticColor, 0);
    data.addField(kElementVec4b, kSemanticIndex, 0);
    data.addField(kElementVec2f, kSemanticTexture, 1);
    for (uint32_t v = 0; v < vertices; ++v) {
        // Comes before the set calls because it creates element v in every field.
        data.addVertex();
        float f = static_cast<float>(v);
        data.positionField()->set(v, Vec3<float>(f, -f, 0.5f * f));
        data.find(kSemanticColor, 0)->set(v, 0xFF000000u | v);
        data.find(kSemanticIndex, 0)->set(v, static_cast<uint32_t>(0x01020304u + v));
        data.find(kSemanticTexture, 1)->set(v, ZMath::Vec2<float>(f, 1.0f));
    }
    return data;
}

TEST_P(VertexDataStored, EveryTypeRoundTrips)
{
    VertexData data = sampleData(12);
    std::string bytes = write(data, 3);
    ASSERT_FALSE(bytes.empty());
    VertexData back;
    ZTest::LogRecorder log;
    ASSERT_EQ(read(back, bytes, 3), ZUtils::kSuccess);
    // Version 3 brings back the right vertex count by itself, so the repair must not run.
    EXPECT_EQ(log.count(kRepair), 0u);
    EXPECT_EQ(back.vertexCount(), 12u);
    ASSERT_EQ(back.fieldCount(), 4u);
    // Reading has to restore the quick access to the position field as well as the list of fields.
    ASSERT_NE(back.positionField(), nullptr);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back.field(i)->type(), data.field(i)->type());
        EXPECT_EQ(back.field(i)->semantic(), data.field(i)->semantic());
        EXPECT_EQ(back.field(i)->index(), data.field(i)->index());
        // An assertion and not an expectation, because memcmp below reads this many bytes from
        // both buffers.
        ASSERT_EQ(back.field(i)->byteCount(), data.field(i)->byteCount());
        EXPECT_EQ(memcmp(back.field(i)->bytes(), data.field(i)->bytes(), data.field(i)->byteCount()), 0);
    }
}

// At version 1 the count has to be recovered from the data: the first field holds 12 elements and
// raises it to 12. The other three fields then agree with it, so the message is logged once and
// not four times.
TEST_P(VertexDataStored, OldVersionsTakeTheVertexCountFromTheFirstField)
{
    VertexData data = sampleData(12);
    VertexData back;
    ZTest::LogRecorder log;
    ASSERT_EQ(read(back, write(data, 1), 1), ZUtils::kSuccess);
    EXPECT_EQ(back.vertexCount(), 12u);
    EXPECT_EQ(log.count(kRepair), 1u);
}

// A stored form written by hand: vertexCount 4 and the given fields, each holding
// `written` Float-coded values.
struct StoredField {
    uint8_t usage, type, index;
    // Kept apart from the number of values really written, so a case can claim 0xFFFFFFFF elements
    // and write none.
    uint32_t elementCount;
    uint32_t written;
};

// The field count is passed separately from the list, so the stored number can disagree with the
// fields that follow. Once a step fails, the later ones are skipped and the first failure is
// returned.
ZUtils::Result writeStored(ZIO::Codec* codec, uint32_t fieldCount, const std::vector<StoredField>& fields)
{
    size_t vertices = 4;
    ZUtils::Result result = codec->beginGroup("streams");
    result = ZUtils::failed(result) ? result : codec->codeSizeT("vertexCount", &vertices);
    result = ZUtils::failed(result) ? result : codec->codeUInt32("streamCount", &fieldCount);
    // Copied because the codec calls take pointers to fields that can be changed, while the list
    // is const.
    for (StoredField f : fields) {
        std::vector<float> values(f.written, 1.0f);
        uint8_t size = 4;
        // The steps capture this pass's locals by reference, so they must run before the pass
        // ends, as the loop below does. Their order is the order in which the stored fields are
        // laid out.
        const std::function<ZUtils::Result()> steps[] = {
            [&] { return codec->beginGroup("stream"); },
            [&] { return codec->codeUInt8("usage", &f.usage); },
            [&] { return codec->codeUInt8("type", &f.type); },
            [&] { return codec->codeUInt8("index", &f.index); },
            [&] { return codec->codeUInt8("elementSize", &size); },
            [&] { return codec->codeUInt32("elementCount", &f.elementCount); },
            [&] { return codec->beginGroup("data"); },
            [&] { return codec->codeFloatArray("item", f.written, values.data()); },
            [&] { return codec->endGroup("data"); },
            [&] { return codec->endGroup("stream"); }};
        for (const auto& step : steps)
            result = ZUtils::failed(result) ? result : step();
    }
    return ZUtils::failed(result) ? result : codec->endGroup("vertices");
}

TEST_P(VertexDataStored, DamagedCountsAndTypesAreRefused)
{
    struct Case {
        const char* name;
        uint32_t fieldCount;
        std::vector<StoredField> fields;
    };
    // The sound field that the cases vary: four elements claimed, four values written, matching
    // the vertex count of 4. Used alone at the end of the test it must read, which ties each
    // refusal to what its case changed.
    const StoredField position{kSemanticPosition, kElementFloat, 0, 4, 4};
    const Case cases[] = {
        {"type without a size", 1, {{kSemanticPosition, 9, 0, 4, 4}}},
        {"semantic without a name", 1, {{10, kElementFloat, 0, 4, 4}}},
        {"element count past the bound", 1, {{kSemanticPosition, kElementFloat, 0, 0xFFFFFFFFu, 0}}},
        {"second field of one semantic and index", 2, {position, position}},
        {"field count past the bound", 0x7FFFFFFFu, {position}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = RenderablesTest::writeFields(
            GetParam(), [&](ZIO::Codec* codec) { return writeStored(codec, c.fieldCount, c.fields); });
        // Makes sure that writing worked, so that the failure expected below comes from reading
        // and not from an empty input.
        ASSERT_FALSE(bytes.empty());
        VertexData back;
        ZTest::LogRecorder log;
        EXPECT_TRUE(ZUtils::failed(read(back, bytes, 3)));
    }
    // The same form, undamaged, reads.
    std::string good =
        RenderablesTest::writeFields(GetParam(), [&](ZIO::Codec* codec) { return writeStored(codec, 1, {position}); });
    VertexData back;
    EXPECT_EQ(read(back, good, 3), ZUtils::kSuccess);
    EXPECT_EQ(back.vertexCount(), 4u);
}

// Runs each test of the suite once with the XML codec and once with the binary one.
INSTANTIATE_TEST_SUITE_P(Codecs, VertexDataStored,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
