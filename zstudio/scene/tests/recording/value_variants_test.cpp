// Value variants of every kind on the host's variant: each creator's variant reports
// its kind, reads back what it was given, and its clone and an assigned copy equal it;
// bytes read as signed or unsigned by kind; a control's page description; and the
// exact comparison of three-float vectors.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "RecordingHostTest.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/ValueVariants.h"

namespace {

using ZStudio::Variant;
using ZUtils::Ptr;

// Runs a table of value kinds through one loop, then tests apart what the table does not show. A
// row pairs a creator with a check that reads the value back, and the same check judges both the
// variant made and its clone, so a further kind needs only a further row. The other tests cover a
// byte read as the wrong kind, signed zero and NaN in vector comparison, the reference count
// around a page description lookup, and the filter of an object description.
struct KindCase {
    const char* name;
    uint32_t kind;
    std::function<Ptr<Variant>()> make;
    // Reads the variant back and says whether it holds the value given.
    std::function<bool(Variant*)> holdsGiven;
};

const ZUtils::UUID kSomeId = ZUtils::UUID::literal("{6A1F3E70-2B44-4C8D-9E11-0C7A5D3B8F10}");

// The object is captured as a bare pointer, so the caller must keep it alive while the rows are
// used. The row and the matrix are captured by value because the lambdas outlive this function.
// Each check starts from a value other than the expected one, so a getter that reports success
// without writing anything does not pass.
std::vector<KindCase> kindCases(ZUtils::Unknown* object)
{
    // Four different components, so that two swapped ones are noticed; the matrix rows below
    // differ from each other for the same reason.
    const ZMath::Vec4f row(1.0f, 2.0f, 3.0f, 4.0f);
    const ZMath::Matrix4f matrix(row, row * 2.0f, row * 3.0f, row * 4.0f);
    return {
        {"bool", ZStudio::kBoolValue, [] { return ZStudio::createBoolVariant(true); },
         [](Variant* v) {
             bool b = false;
             return ZUtils::succeeded(v->getBool(&b)) && b;
         }},
        {"int8", ZStudio::kInt8Value, [] { return ZStudio::createInt8Variant(-7); },
         [](Variant* v) {
             int8_t i = 0;
             return ZUtils::succeeded(v->getInt8(&i)) && i == -7;
         }},
        {"uint8", ZStudio::kUInt8Value, [] { return ZStudio::createUInt8Variant(200); },
         [](Variant* v) {
             // 200 is above the signed byte's 127; kept as a signed byte it would come back as
             // -56.
             uint8_t u = 0;
             return ZUtils::succeeded(v->getUInt8(&u)) && u == 200;
         }},
        {"int", ZStudio::kIntValue, [] { return ZStudio::createIntVariant(-70000); },
         [](Variant* v) {
             int32_t i = 0;
             return ZUtils::succeeded(v->getInt(&i)) && i == -70000;
         }},
        {"uint", ZStudio::kUIntValue, [] { return ZStudio::createUIntVariant(4000000000u); },
         [](Variant* v) {
             // Above the largest int32_t, 2147483647, so a detour through a signed int would show
             // as a negative number.
             uint32_t u = 0;
             return ZUtils::succeeded(v->getUInt(&u)) && u == 4000000000u;
         }},
        {"float", ZStudio::kFloatValue, [] { return ZStudio::createFloatVariant(0.25f); },
         [](Variant* v) {
             // 0.25 is exact in binary, so comparing with == is sound.
             float f = 0;
             return ZUtils::succeeded(v->getFloat(&f)) && f == 0.25f;
         }},
        {"text", ZStudio::kTextValue, [] { return ZStudio::createStringVariant("lamp"); },
         [](Variant* v) {
             const char* t = nullptr;
             // The success test comes first so that no string is built from the null pointer after
             // a failed read. The text is compared, not its address.
             return ZUtils::succeeded(v->getText(&t)) && std::string(t) == "lamp";
         }},
        {"object", ZStudio::kObjectValue, [object] { return ZStudio::createObjectVariant(object); },
         [object](Variant* v) {
             Ptr<ZUtils::Unknown> held;
             // Identity is what counts here: the variant must give back the very object it was
             // given.
             return ZUtils::succeeded(v->getObject(held.put())) && held.get() == object;
         }},
        {"uuid", ZStudio::kUUIDValue, [] { return ZStudio::createUUIDVariant(kSomeId); },
         [](Variant* v) {
             ZUtils::UUID id{};
             return ZUtils::succeeded(v->getUUID(&id)) && id == kSomeId;
         }},
        {"vec2", ZStudio::kVec2Value,
         [] {
             return ZStudio::createVec2fVariant({1.5f, -2.0f});
         },
         [](Variant* v) {
             ZMath::Vec2<float> p(0.0f, 0.0f);
             return ZUtils::succeeded(v->getVec2(&p)) && p == ZMath::Vec2<float>(1.5f, -2.0f);
         }},
        {"vec3", ZStudio::kVec3Value,
         [] {
             return ZStudio::createVec3fVariant({1.0f, 2.0f, 3.0f});
         },
         [](Variant* v) {
             ZMath::Vec3<float> p(0.0f, 0.0f, 0.0f);
             return ZUtils::succeeded(v->getVec3(&p)) && ZStudio::equalVec3(p, {1.0f, 2.0f, 3.0f});
         }},
        {"vec4", ZStudio::kVec4Value, [row] { return ZStudio::createVec4fVariant(row); },
         [row](Variant* v) {
             ZMath::Vec4f p(0.0f);
             return ZUtils::succeeded(v->getVec4(&p)) && p == row;
         }},
        {"quat", ZStudio::kQuatValue, [row] { return ZStudio::createQuat4fVariant(ZMath::Quat4f(row)); },
         [row](Variant* v) {
             ZMath::Quat4f q(ZMath::Vec4f(0.0f));
             // Compares the four components, not the rotation: a negated quaternion turns the same
             // way but would fail.
             return ZUtils::succeeded(v->getQuat(&q)) && q.vec() == row;
         }},
        {"matrix", ZStudio::kMatrixValue, [matrix] { return ZStudio::createMatrix4fVariant(matrix); },
         [matrix](Variant* v) {
             ZMath::Matrix4f m(ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f));
             return ZUtils::succeeded(v->getMatrix(&m)) && m == matrix;
         }},
        {"box2", ZStudio::kBox2Value,
         [] {
             return ZStudio::createBox2fVariant({-1.0f, -2.0f, 3.0f, 4.0f});
         },
         [](Variant* v) {
             ZMath::Box2f b(0.0f, 0.0f, 0.0f, 0.0f);
             // The numbers given are the minimum corner followed by the maximum corner, so -1, -2,
             // 3, 4 reads back as (-1, -2) and (3, 4).
             return ZUtils::succeeded(v->getBox2(&b)) && b.min == ZMath::Vec2<float>(-1.0f, -2.0f) &&
                    b.max == ZMath::Vec2<float>(3.0f, 4.0f);
         }},
        {"box3", ZStudio::kBox3Value,
         [] {
             return ZStudio::createBox3fVariant({-1.0f, -2.0f, -3.0f, 4.0f, 5.0f, 6.0f});
         },
         [](Variant* v) {
             ZMath::Box3f b(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
             return ZUtils::succeeded(v->getBox3(&b)) && b.min.x == -1.0f && b.min.z == -3.0f && b.max.y == 5.0f &&
                    b.max.z == 6.0f;
         }},
    };
}

class ValueVariants : public RecordingHostTest {};

TEST_F(ValueVariants, EveryKindRoundTrips)
{
    // Held here for the whole loop, because the rows keep only a bare pointer to it.
    Ptr<StudioHost::CommandItem> object = ZUtils::make<StudioHost::CommandItem>();
    for (const KindCase& each : kindCases(object.get())) {
        // All rows fail on the same source lines; the trace tells which kind it was.
        SCOPED_TRACE(each.name);
        Ptr<Variant> made = each.make();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getType(), each.kind);
        EXPECT_TRUE(each.holdsGiven(made.get()));
        Ptr<Variant> copy;
        ASSERT_EQ(made->clone(copy.put()), ZUtils::kSuccess);
        EXPECT_EQ(copy->getType(), each.kind);
        EXPECT_TRUE(copy->equals(made.get()));
        EXPECT_TRUE(each.holdsGiven(copy.get()));
        // Starts as a float of 9, so assigning has to replace the kind as well as the value. In
        // the float row, where the kind already matches, 9 still differs from 0.25.
        Ptr<Variant> assigned = ZStudio::createFloatVariant(9.0f);
        assigned->assign(made.get());
        EXPECT_TRUE(assigned->equals(made.get()));
        // Another kind's value never equals it.
        Ptr<Variant> empty(ZStudio::kVariantClass);
        EXPECT_FALSE(empty->equals(made.get()));
    }
}

TEST_F(ValueVariants, AByteReadsByItsKind)
{
    // The same eight bits are -1 as a signed byte and 255 as an unsigned one.
    const uint8_t byte = 0xFF;
    int8_t asSigned = 0;
    uint8_t asUnsigned = 0;
    EXPECT_EQ(ZStudio::createInt8Variant(static_cast<int8_t>(byte))->getInt8(&asSigned), ZUtils::kSuccess);
    EXPECT_EQ(ZStudio::createUInt8Variant(byte)->getUInt8(&asUnsigned), ZUtils::kSuccess);
    EXPECT_EQ(asSigned, -1);
    EXPECT_EQ(asUnsigned, 255);
    // Each kind reads only as itself.
    EXPECT_EQ(ZStudio::createUInt8Variant(byte)->getInt8(&asSigned), ZUtils::kFailure);
}

TEST_F(ValueVariants, ThreeFloatVectorsCompareByTheirDifferences)
{
    const float nan = std::nanf("");
    // 0 minus -0 is 0, so the two are equal although their bytes differ.
    EXPECT_TRUE(ZStudio::equalVec3({0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, 0.0f}));
    // NaN minus NaN is NaN and not 0, so a vector holding one does not even equal itself.
    EXPECT_FALSE(ZStudio::equalVec3({nan, 0.0f, 0.0f}, {nan, 0.0f, 0.0f}));
    // One component is enough: only the last differs, by 0.5.
    EXPECT_TRUE(ZStudio::differsVec3({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.5f}));
    // The host's variants compare the same way.
    EXPECT_TRUE(ZStudio::createVec3fVariant({0.0f, 1.0f, 2.0f})
                    ->equals(ZStudio::createVec3fVariant({-0.0f, 1.0f, 2.0f}).get()));
}

TEST_F(ValueVariants, OnlyAPageDescriptionIsAControlsPageDescription)
{
    Ptr<StudioHost::Page> page = ZUtils::make<StudioHost::Page>();
    ZStudio::Control* control = page.get();
    // No description has been set yet, so the lookup gives null.
    EXPECT_FALSE(ZStudio::getDescPtr(control));

    Ptr<ZStudio::ControlDesc> plain = ZStudio::makePlainValueDesc({"zstudio:scene:LampOn", "On", nullptr, nullptr}, 0);
    ASSERT_TRUE(plain);
    control->setDesc(plain.get());
    // addRef returns the raised count, so one less is the count before the call; the release
    // undoes the probe. It is taken after setDesc so that whatever the control holds is already
    // included.
    const uint32_t held = plain->addRef() - 1;
    plain->release();
    EXPECT_FALSE(ZStudio::getPageDesc(control));
    // The refused lookup must give back any reference it took on the way, or the count would have
    // grown.
    EXPECT_EQ(plain->addRef() - 1, held);
    plain->release();
    // Being no page description does not detach it: the control still has the plain one.
    EXPECT_EQ(ZStudio::getDescPtr(control).get(), plain.get());

    Ptr<ZStudio::ControlDesc> group = ZStudio::makeGroupDesc("Lamp properties", 0);
    // Replaces the plain description on the same control; a group description does count as a page
    // description.
    control->setDesc(group.get());
    EXPECT_TRUE(ZStudio::getPageDesc(control));
}

TEST_F(ValueVariants, AFilteredObjectDescriptionKeepsTheCallersFilter)
{
    Ptr<StudioHost::ObjectFilter> filter = ZUtils::make<StudioHost::ObjectFilter>();
    Ptr<ZStudio::ObjectValueDesc> desc = ZStudio::createFilteredObjectValueDesc(
        "zstudio:scene:Sound2DSample", "Sample", "The sound played", nullptr, filter.get(), 1, 2, 1);
    ASSERT_TRUE(desc);
    auto* recorded = dynamic_cast<StudioHost::ObjectDesc*>(desc.get());
    ASSERT_TRUE(recorded);
    // The very filter passed in, not a copy or a wrapper around it.
    EXPECT_EQ(recorded->filter.get(), filter.get());
    EXPECT_EQ(recorded->name, "zstudio:scene:Sound2DSample");
    EXPECT_EQ(recorded->label, "Sample");
}

} // namespace
