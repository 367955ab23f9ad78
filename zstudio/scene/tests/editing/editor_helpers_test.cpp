// The editors' shared helpers: the components of the value kinds, outlines as line
// segments, receivers connected by kind, texts naming stored and other objects (a
// database made here), identifiers read from text, attribute lookups on scene nodes,
// rotation helpers, a preview drawn on the host's OpenGL device, and engine images
// drawn into Qt pixmaps.
#include <cmath>
#include <string>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "ShaderPagesSupport.h"
#include "zimagetools/ImageTools.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zrender/Texture.h"
#include "zscene/Lights.h"
#include "zscene/Node.h"
#include "zscene/SceneContext.h"
#include "zscene/Transform.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHelpers.h"
#include "zsframework/EulerAngles.h"
#include "zsframework/PreviewRendering.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstudiohosttest/MessageCounter.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace {

// Calls the editors' free helper functions with small inputs and compares the results with values
// worked out by hand. Outlines go to a recording sink, messages to a counter, and texts are read
// from objects in a temporary database or from loose ones. Scene objects are created first and
// checked with ASSERT, because the lines after them use the pointers. The message service belongs
// to the host and is shared, so a receiver connected here is disconnected in the same test.
TEST(EditorHelpers, ValueKindsHaveTheirComponentsAndLabels)
{
    struct Case {
        uint32_t type;
        uint32_t count;
        uint32_t index;
        const char* label;
        uint32_t category;
    };
    // The label does not depend on the count: type 12 counts 3 components, yet index 3 is "w" and
    // index 4 is the first empty one. Type 15 is labelled in rows of three, so index 5 gives 5 / 3
    // = 1 and 5 % 3 = 2, "[1][2]", and index 11 gives "[3][2]". Type 17 has three minimum labels
    // before its maximum ones, so index 5 is "max z". Types without components have empty labels
    // and are their own category.
    const Case cases[] = {
        {1, 1, 0, "", 1},          {6, 1, 0, "", 6},       {10, 1, 0, "", 10}, {11, 2, 2, "z", 6},
        {12, 3, 3, "w", 6},        {12, 3, 4, "", 6},      {14, 4, 1, "y", 6}, {15, 12, 5, "[1][2]", 6},
        {15, 12, 11, "[3][2]", 6}, {16, 4, 3, "max y", 6}, {16, 4, 4, "", 6},  {17, 6, 5, "max z", 6},
        {18, 2, 0, "x", 5},        {0, 0, 0, "", 0},       {19, 0, 0, "", 19}, {99, 0, 1, "", 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZStudio::componentCount(c.type), c.count) << c.type;
        EXPECT_EQ(ZStudio::componentLabel(c.type, c.index), c.label) << c.type << " " << c.index;
        EXPECT_EQ(ZStudio::valueCategory(c.type), c.category) << c.type;
    }
    // Each label is the caller's own text.
    const std::string first = ZStudio::componentLabel(15, 0);
    ZStudio::componentLabel(15, 7);
    EXPECT_EQ(first, "[0][0]");
}

// Stores the segments in the order they are sent, so a test can check that one ends where the next
// begins.
class LineRecorder final : public ZUtils::Implement<ZStudio::LineSink> {
public:
    struct Line {
        ZMath::Vec3<float> from, to;
        uint32_t value;
    };
    ZUtils::Result addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to, uint32_t value) override
    {
        lines.push_back({from, to, value});
        return ZUtils::kSuccess;
    }
    std::vector<Line> lines;
};

// Compares with a small tolerance, since computed points need not be exact floats.
void expectNear(const ZMath::Vec3<float>& got, const ZMath::Vec3<float>& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(EditorHelpers, OutlinesAreDrawnAsSegments)
{
    auto sink = ZUtils::make<LineRecorder>();
    // Four segments through the ends of the radii, from the top, clockwise.
    EXPECT_EQ(ZStudio::drawEllipse(sink.get(), {1.0f, 2.0f}, {3.0f, 0.5f}, 4, 7.0f, 0xFF00FF00u), 4u);
    // Stops the test on a wrong count, because the loop below indexes the recorded lines.
    ASSERT_EQ(sink->lines.size(), 4u);
    // Centre (1, 2) with radii 3 and 0.5 gives the top at 2 + 0.5 = 2.5, the right at 1 + 3 = 4,
    // the bottom at 1.5 and the left at 1 - 3 = -2. The fifth point repeats the first, which
    // closes the outline.
    const ZMath::Vec3<float> points[5] = {{1, 2.5f, 7}, {4, 2, 7}, {1, 1.5f, 7}, {-2, 2, 7}, {1, 2.5f, 7}};
    for (size_t i = 0; i < 4; ++i) {
        expectNear(sink->lines[i].from, points[i]);
        expectNear(sink->lines[i].to, points[i + 1]);
        EXPECT_EQ(sink->lines[i].value, 0xFF00FF00u);
    }
    sink->lines.clear();
    // Zero segments is a valid request: the answer is 0 and the sink is not called.
    EXPECT_EQ(ZStudio::drawEllipse(sink.get(), {0, 0}, {1, 1}, 0, 0.0f, 0), 0u);
    EXPECT_TRUE(sink->lines.empty());

    // The sides of a 2 by 1 rectangle add up to 2 * (2 + 1) = 6. The starting corner and the
    // direction are left open; the checks need the right depth, the right total length and a
    // closed outline.
    ZStudio::drawRectangle(sink.get(), ZMath::Box2f(0, 0, 2, 1), 3.0f, 5);
    ASSERT_EQ(sink->lines.size(), 4u);
    float perimeter = 0.0f;
    for (const auto& line : sink->lines) {
        EXPECT_FLOAT_EQ(line.from.z, 3.0f);
        perimeter += (line.to - line.from).length();
    }
    EXPECT_FLOAT_EQ(perimeter, 6.0f);
    expectNear(sink->lines.back().to, sink->lines.front().from);

    sink->lines.clear();
    ZStudio::drawBox(sink.get(), ZMath::Box3f(0, 0, 0, 1, 2, 3), 9);
    // A box has four edges along each of its three axes, so sides of 1, 2 and 3 give 12 lines with
    // a total length of 4 * 6 = 24.
    ASSERT_EQ(sink->lines.size(), 12u);
    float edges = 0.0f;
    for (const auto& line : sink->lines)
        edges += (line.to - line.from).length();
    EXPECT_FLOAT_EQ(edges, 4.0f * (1 + 2 + 3));
}

using ZStudioHostTest::MessageCounter;

TEST(EditorHelpers, AReceiverConnectedByKindHearsMessagesOfNoSourceUntilDisconnected)
{
    auto counter = ZUtils::make<MessageCounter>();
    ZUtils::Ptr<ZMessage::Message> message = ZStudio::makeCommandContext();
    // The last argument chooses between connecting and disconnecting, so the same call with false
    // undoes this one.
    ASSERT_EQ(ZStudio::connectKind(counter.get(), 0x50003, true), ZUtils::kSuccess);
    ZStudio::getMessageService()->send(nullptr, nullptr, message.get());
    EXPECT_EQ(counter->count, 1);
    ASSERT_EQ(ZStudio::connectKind(counter.get(), 0x50003, false), ZUtils::kSuccess);
    ZStudio::getMessageService()->send(nullptr, nullptr, message.get());
    // The count stays at 1 although the message was sent again, which shows that the disconnection
    // took effect.
    EXPECT_EQ(counter->count, 1);
    // The same message is sent once more with the receiver connected under 7, and the total rises
    // to 2.
    ASSERT_EQ(ZStudio::connectKindLast(counter.get(), 7, true), ZUtils::kSuccess);
    ZStudio::getMessageService()->send(nullptr, nullptr, message.get());
    EXPECT_EQ(counter->count, 2);
    // The service outlives this test, so the counter is taken off before its pointer is released.
    ZStudio::connectKindLast(counter.get(), 7, false);
    EXPECT_EQ(ZStudio::connectKind(nullptr, 1, true), ZUtils::kFailure);
}

TEST(EditorHelpers, TextsNameObjectsAndClasses)
{
    // The two escaped bytes are one capital letter in UTF-8, A with two dots. Lowering works on
    // ASCII letters and must leave them as they are. The space after them also ends the escape,
    // which would otherwise take in the A of "ABC" as a hex digit.
    std::string text = "Zone \xC3\x84 ABC";
    ZStudio::toLowerInPlace(text);
    EXPECT_EQ(text, "zone \xC3\x84 abc");

    EXPECT_EQ(ZStudio::classText(ZScene::CTransform::kCLSID), "ZScene::CTransform");
    constexpr ZUtils::UUID kUnknown = ZUtils::UUID::literal("{01234567-89AB-CDEF-0123-456789ABCDEF}");
    // A class id without a known name is shown as the id itself. The identifier form below drops
    // the braces and dashes and uses small letters.
    EXPECT_EQ(ZStudio::classText(kUnknown), kUnknown.toString().utf8());
    EXPECT_EQ(ZStudio::classIdentifierText(kUnknown), "0123456789abcdef0123456789abcdef");

    EXPECT_EQ(ZStudio::objectText(nullptr), "<invalid object>");
    EXPECT_EQ(ZStudio::componentText(nullptr), "<com object>");
    // A counter is a live object but not a stored one. objectText tells it from null, while
    // componentText gives the same words for both.
    auto plain = ZUtils::make<MessageCounter>();
    EXPECT_EQ(ZStudio::objectText(plain.get()), "<unknown>");
    EXPECT_EQ(ZStudio::componentText(plain.get()), "<com object>");
    ZScene::CTransform loose;
    ASSERT_TRUE(loose);
    // An object outside a database has no id or file to show, so the class name comes first and a
    // mark takes the place of the rest.
    EXPECT_EQ(ZStudio::objectText(loose.get()), "ZScene::CTransform|<persistent>");
    EXPECT_EQ(ZStudio::storedObjectName(nullptr), "");
    // The id is known even without a database, so this form still prints it. The forms below that
    // ask for a class or look up a database id give the mark alone.
    EXPECT_EQ(ZStudio::storedObjectText(nullptr, 7), "7|<invalid database>");
    EXPECT_EQ(ZStudio::objectClassText(nullptr, 7), "<invalid database>");
    EXPECT_EQ(ZStudio::objectName(nullptr, 7), "");
    EXPECT_EQ(ZStudio::storedObjectTextById(kUnknown, 7), "<invalid database>");
}

TEST(EditorHelpers, AStoredObjectIsNamedByItsIdFileClassAndName)
{
    // Declared before the writer, so the folder is removed after the writer, with its database,
    // has gone.
    ZTest::TempFolder folder;
    ZStudioHostTest::DatabaseWriter writer(folder / "data.z2");
    ZStore::Database* database = writer.database();
    auto box = writer.create<ZScene::Transform>("box", ZScene::CTransform::kCLSID);
    // A null name is allowed; texts show it as "<unnamed>".
    auto unnamed = writer.create<ZScene::Transform>(nullptr, ZScene::CTransform::kCLSID);
    ASSERT_TRUE(database && box && unnamed);
    ZUtils::Ptr<ZStore::Storable> stored, other;
    ASSERT_TRUE(ZUtils::succeeded(stored.query(box.get())) && ZUtils::succeeded(other.query(unnamed.get())));
    const uint32_t oid = stored->getOid();
    const std::string id = std::to_string(oid), otherId = std::to_string(other->getOid());
    // The parts are id, file, class and name, separated by bars. The file appears without its
    // folder, so the text does not depend on where the temporary folder lies.
    EXPECT_EQ(ZStudio::storedObjectText(database, oid), id + "|data.z2|ZScene::CTransform|box");
    EXPECT_EQ(ZStudio::storedObjectText(database, other->getOid()), otherId + "|data.z2|ZScene::CTransform|<unnamed>");
    // No object has this id. The id and the file are still shown, and one mark replaces both class
    // and name.
    EXPECT_EQ(ZStudio::storedObjectText(database, 9999), "9999|data.z2|<invalid OID>");
    EXPECT_EQ(ZStudio::objectClassText(database, oid), "ZScene::CTransform");
    EXPECT_EQ(ZStudio::objectClassText(database, 9999), "<invalid OID>");
    EXPECT_EQ(ZStudio::objectName(database, oid), "box");
    // Id 0 gives an empty name and not an error mark.
    EXPECT_EQ(ZStudio::objectName(database, 0), "");
    EXPECT_EQ(ZStudio::storedObjectName(box.get()), "box");
    EXPECT_EQ(ZStudio::objectText(box.get()), id + "|data.z2|ZScene::CTransform|box");
    EXPECT_EQ(ZStudio::componentText(unnamed.get()), otherId + "|data.z2|ZScene::CTransform|<unnamed>");
    ZUtils::UUID databaseId{};
    ASSERT_EQ(database->getDatabaseId(&databaseId), ZUtils::kSuccess);
    // Here the database is found through its own id, which works while the writer keeps it open.
    EXPECT_EQ(ZStudio::storedObjectTextById(databaseId, oid), id + "|data.z2|ZScene::CTransform|box");
}

TEST(EditorHelpers, IdentifiersAreReadFromTheirPlainTextOnly)
{
    constexpr ZUtils::UUID kId = ZUtils::UUID::literal("{FD52C2A0-425C-11DB-BC7F-00FF5209ED8B}");
    ZUtils::UUID read{};
    EXPECT_TRUE(ZStudio::parseUUID("fd52c2a0-425c-11db-bc7f-00ff5209ed8b", read));
    EXPECT_EQ(read, kId);
    // The wrong texts are one in braces, one a digit short, an empty one, one with G as its last
    // digit and one with an x where the first dash belongs.
    for (const char* wrong : {"{FD52C2A0-425C-11DB-BC7F-00FF5209ED8B}", "FD52C2A0-425C-11DB-BC7F-00FF5209ED8", "",
                              "FD52C2A0-425C-11DB-BC7F-00FF5209ED8G", "FD52C2A0x425C-11DB-BC7F-00FF5209ED8B"}) {
        // Filled with a real id before each try, so the null id seen afterwards must have been
        // written by the failed call.
        read = kId;
        EXPECT_FALSE(ZStudio::parseUUID(wrong, read)) << wrong;
        EXPECT_EQ(read, ZUtils::UUID::Null) << wrong;
    }
    EXPECT_FALSE(ZStudio::parseUUID(nullptr, read));
}

TEST(EditorHelpers, TheTransformMatrixIsFoundOnTheNodeOrWhereItsInputIsBound)
{
    ZScene::CTransform transform;
    ZScene::CLight light;
    ZUtils::Ptr<ZScene::Node> lightNode;
    // The light is used through its Node interface below, so that pointer is fetched here once.
    ASSERT_TRUE(transform && light && ZUtils::succeeded(lightNode.query(light.get())));
    transform->setPosition({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(ZStudio::hasTransformAttribute(transform.get()));
    const ZMath::Matrix4f* own = ZStudio::findTransformMatrix(transform.get());
    ASSERT_NE(own, nullptr);

    ZUtils::Ptr<ZShell::Attribute> attribute;
    // A missing attribute is reported as success with an empty pointer, so callers have to test
    // the pointer as well as the result.
    EXPECT_EQ(ZStudio::findAttribute(transform.get(), 0xDEAD, attribute.put()), ZUtils::kSuccess);
    EXPECT_FALSE(attribute);
    ASSERT_EQ(ZStudio::findAttribute(transform.get(), ZScene::kAttrWorldMatrix, attribute.put()), ZUtils::kSuccess);
    ASSERT_TRUE(attribute);
    // Addresses are compared, not contents: findTransformMatrix returns the attribute's own matrix
    // and not a copy.
    EXPECT_EQ(attribute->getMatrix4f(), own);

    ZUtils::Ptr<ZUtils::Unknown> provider;
    // Slot starts at 9 so that the 0 expected later must come from the call.
    uint32_t id = 0, slot = 9;
    // A light has no world matrix of its own: it takes its parent's.
    EXPECT_FALSE(ZStudio::hasTransformAttribute(lightNode.get()));
    EXPECT_EQ(ZStudio::findTransformMatrix(lightNode.get()), nullptr);
    // An input that is not bound is a failure here, unlike the missing attribute above.
    EXPECT_EQ(ZStudio::findAttributeBinding(lightNode.get(), ZScene::kAttrWorldMatrix, provider.put(), id, slot),
              ZUtils::kFailure);
    ASSERT_EQ(lightNode->setInput(ZScene::kAttrWorldMatrix, 0, transform.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    // Emptied first, so the provider checked below must come from the second search.
    provider = nullptr;
    ASSERT_EQ(ZStudio::findAttributeBinding(lightNode.get(), ZScene::kAttrWorldMatrix, provider.put(), id, slot),
              ZUtils::kSuccess);
    EXPECT_EQ(provider.get(), static_cast<ZUtils::Unknown*>(transform.get()));
    EXPECT_EQ(id, ZScene::kAttrWorldMatrix);
    EXPECT_EQ(slot, 0u);
    // Once its input is bound, the light leads to the very matrix that the transform holds.
    EXPECT_EQ(ZStudio::findTransformMatrix(lightNode.get()), own);
    EXPECT_EQ(ZStudio::findTransformMatrix(nullptr), nullptr);
}

TEST(EditorHelpers, RotationHelpersKeepTheRotationAndMeasureTheScale)
{
    const ZMath::Quat4f quat(0.0f, 0.6f, 0.0f, 0.8f);
    // The parts are chosen to give a round length: 0.36 + 0.64 = 1.
    EXPECT_FLOAT_EQ(ZStudio::quatLength(quat), 1.0f);
    EXPECT_FLOAT_EQ(ZStudio::quatLength(ZStudio::scaleQuat(quat, 2.5f)), 2.5f);

    // A rotation with the rows scaled by 2, 3 and 4.
    const ZMath::Quat4f rotation = ZStudio::fromEulerAngles({0.3f, -1.1f, 0.7f});
    const ZMath::Matrix3f rows(rotation);
    // The fourth row is a translation. It is there to show that the helpers below read or change
    // the upper three rows alone.
    const ZMath::Matrix4f scaled(ZMath::Vec4f(rows[0].x * 2, rows[0].y * 2, rows[0].z * 2, 0),
                                 ZMath::Vec4f(rows[1].x * 3, rows[1].y * 3, rows[1].z * 3, 0),
                                 ZMath::Vec4f(rows[2].x * 4, rows[2].y * 4, rows[2].z * 4, 0),
                                 ZMath::Vec4f(5, 6, 7, 1));
    // A row of a pure rotation has length 1, so after scaling the row lengths are the scales
    // themselves.
    const ZMath::Vec3<float> scale = ZStudio::scaleFromMatrix(scaled);
    EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 3.0f, 1e-5f);
    EXPECT_NEAR(scale.z, 4.0f, 1e-5f);
    // The matrix still carries its scale, which quatFromMatrix has to take out to arrive at a unit
    // rotation.
    ZMath::Quat4f back = ZStudio::quatFromMatrix(scaled);
    // q and -q are the same rotation.
    const float dot = back.x * rotation.x + back.y * rotation.y + back.z * rotation.z + back.w * rotation.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
    ZMath::Matrix4f normalised = scaled;
    // Works in place, so the matrix is copied first. The translation's y must still be 6
    // afterwards.
    ZStudio::normalizeRows(normalised);
    const ZMath::Vec3<float> unit = ZStudio::scaleFromMatrix(normalised);
    EXPECT_NEAR(unit.x, 1.0f, 1e-5f);
    EXPECT_NEAR(unit.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(normalised[3].y, 6.0f);

    // The third vector lies along an axis. A cross product with that same axis would be zero,
    // which the length check on u would catch.
    for (const ZMath::Vec3<float>& v :
         {ZMath::Vec3<float>(3, 1, -2), ZMath::Vec3<float>(0.1f, -5, 2), ZMath::Vec3<float>(0, 0, 1)}) {
        ZMath::Vec3<float> u, w;
        ZStudio::perpendiculars(v, u, w);
        EXPECT_GT(u.length(), 0.0f);
        EXPECT_NEAR(ZMath::dot(u, v), 0.0f, 1e-5f);
        EXPECT_NEAR(ZMath::dot(w, v), 0.0f, 1e-5f);
        EXPECT_NEAR(ZMath::dot(w, u), 0.0f, 1e-5f);
        // w is as long as v, while u is merely required not to be zero.
        EXPECT_NEAR(w.length(), v.length(), 1e-5f);
    }

    struct Case {
        float a, b, c;
        bool atLeastSum, atMostDifference;
    };
    // Both tests include their limit: in the first case 3 equals 1 + 2, and in the third 1 equals
    // 5 - 4. The second case, with 2.5 against a sum of 3, meets neither condition.
    for (const Case& c : {Case{1, 3, 2, true, false}, Case{1, 2.5f, 2, false, false}, Case{5, 1, 4, false, true},
                          Case{5, 1, 3, false, true}}) {
        EXPECT_EQ(ZStudio::isAtLeastSum(c.a, c.b, c.c), c.atLeastSum) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(ZStudio::isAtMostDifference(c.a, c.b, c.c), c.atMostDifference) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(EditorHelpers, APreviewNeedsItsSceneAndItsTexture)
{
    ZUtils::Ptr<ZScene::SceneContext> scene(ZScene::CSceneContext::kCLSID);
    ZUtils::Ptr<ZRender::SimpleRenderTexture> texture(ZRender::CSimpleRenderTexture::kCLSID);
    ASSERT_TRUE(scene && texture);
    // A missing scene or texture is refused with the same result.
    EXPECT_EQ(ZStudio::renderPreview(nullptr, texture.get()), ZUtils::kInvalidData);
    EXPECT_EQ(ZStudio::renderPreview(scene.get(), nullptr), ZUtils::kInvalidData);
    // With nothing to draw, the texture is made on the host's device all the same.
    texture->setExtent(4, 2);
    // The size set above must carry through the drawing, the reading back and the pixmap, which
    // ends up 4 by 2.
    ASSERT_EQ(ZStudio::renderPreview(scene.get(), texture.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZImageTools::Image> image;
    ASSERT_EQ(texture->readPixels(image.put()), ZUtils::kSuccess);
    QPixmap pixmap;
    ASSERT_EQ(ZStudio::imageToPixmap(image.get(), pixmap), ZUtils::kSuccess);
    EXPECT_EQ(pixmap.size(), QSize(4, 2));
}

TEST(EditorHelpers, AnImageIsDrawnIntoAPixmapWithItsFirstRowAtTheBottom)
{
    QPixmap pixmap;
    EXPECT_EQ(ZStudio::imageToPixmap(nullptr, pixmap), ZUtils::kInvalidData);
    EXPECT_EQ(ZStudio::sourceToPixmap(nullptr, 0, pixmap), ZUtils::kInvalidData);
    // Neither refused call has touched the pixmap.
    EXPECT_TRUE(pixmap.isNull());

    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    // The order of the checks matters: createImage is called through rgba, and image is filled by
    // that call.
    ASSERT_TRUE(rgba && ZUtils::succeeded(rgba->createImage(3, 2, image.put())) && image);
    // Colours are written as alpha, red, green, blue, so this pixel is red with an alpha of 0x80.
    rgba->setPixel(image.get(), 0, 0, 0x80FF0000u);
    rgba->setPixel(image.get(), 2, 0, 0xFF00FF00u);
    rgba->setPixel(image.get(), 1, 1, 0xFF0000FFu);
    ASSERT_EQ(ZStudio::imageToPixmap(image.get(), pixmap), ZUtils::kSuccess);
    // Converted to a format without alpha, so pixel values can be compared directly with qRgb,
    // which is opaque.
    const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(3, 2));
    // Without alpha: the half-transparent red shows as red.
    EXPECT_EQ(picture.pixel(0, 1), qRgb(255, 0, 0));
    // Rows are turned over: with two rows, image row 0 becomes picture row 1, so the green pixel
    // at (2, 0) is found at (2, 1).
    EXPECT_EQ(picture.pixel(2, 1), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 255));
    // This is image pixel (0, 1), which was not set and comes out black.
    EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
}

} // namespace
