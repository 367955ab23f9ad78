// The free-standing attribute: conversions between every value kind, text forms,
// value generators, aggregation and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zshell/Attribute.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace {

using ZMath::Vec2;
using ZMath::Vec3;
using ZMath::Vec4f;

// Sets values on one attribute and checks what its getters, text form, generator update and stored
// form give back. A setter fixes both value and kind, and the getters then convert from that kind,
// so the order of steps inside a test matters. The vector helpers go through get(), which also
// checks the result code of the read. FixedGenerator is the value source that update() pulls from,
// and roundTrip() passes an attribute through a codec and hands back the object read. The
// aggregation test works without the fixture, on an outer and an inner attribute of its own.
class Attributes : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
    // attribute without checking it again.
    void SetUp() override { ASSERT_TRUE(attribute); }

    Vec4f vec4() { return get<Vec4f>(&ZShell::Attribute::getVec4f); }
    Vec3<float> vec3() { return get<Vec3<float>>(&ZShell::Attribute::getVec3f); }
    Vec2<float> vec2() { return get<Vec2<float>>(&ZShell::Attribute::getVec2f); }

    // Reads a value through a member pointer to one of the getters that return a result code. A
    // failing getter is reported with EXPECT, so the test goes on with whatever the value then
    // holds.
    template <class T>
    T get(ZUtils::Result (ZShell::Attribute::*getter)(T&))
    {
        T value;
        // The inner parentheses are needed: a call binds tighter than ->*, so without them the
        // getter pointer itself would be called.
        EXPECT_EQ((attribute.get()->*getter)(value), ZUtils::kSuccess);
        return value;
    }

    // GoogleTest builds a new fixture object for each test, so no value, id or generator carries
    // over from one test to the next.
    ZShell::CAttribute attribute;
};

// Pins the starting state the other tests build on: bool false, and neutral answers for the kinds
// a bool cannot be turned into.
TEST_F(Attributes, NewAttributeIsBoolFalse)
{
    EXPECT_EQ(attribute->getType(), ZShell::kAttributeBool);
    EXPECT_FALSE(attribute->getBool());
    EXPECT_STREQ(attribute->getString(), "0");
    EXPECT_EQ(attribute->getId(), 0u);
    EXPECT_EQ(attribute->getSlot(), 0u);
    EXPECT_FALSE(attribute->isReadOnly());
    EXPECT_TRUE(*attribute->getMatrix4f() == ZMath::Matrix4f::identity);
    // The read succeeds although a bool has no rotation: get() expects kSuccess, and the value is
    // the identity rotation 0, 0, 0, 1.
    ZMath::Quat4f q = get<ZMath::Quat4f>(&ZShell::Attribute::getQuat4f);
    EXPECT_TRUE(q.vec() == Vec4f(0, 0, 0, 1));
    ZUtils::UUID id;
    attribute->getUUID(id);
    EXPECT_TRUE(id.isNull());
    void* object = nullptr;
    // A value that is no object gives kFailure. This differs from a held object lacking the
    // interface, which gives kNoInterface, and from a held null, which succeeds with a null
    // pointer.
    EXPECT_EQ(attribute->getUnknown(ZUtils::Unknown::kIID, &object), ZUtils::kFailure);
}

// Sets one value of each kind in turn and compares the kind number and the text. The kinds are
// written as plain numbers, so renumbering the type constants fails here.
TEST_F(Attributes, TextForms)
{
    // The setter is a std::function and not a function pointer because the matrix case captures m.
    struct Case {
        std::function<void(ZShell::Attribute*)> set;
        uint32_t kind;
        const char* text;
    };
    ZMath::Matrix4f m(Vec4f(1, 2, 3, 4), Vec4f(5, 6, 7, 8), Vec4f(9, 10, 11, 12), Vec4f(13, 14, 15, 16));
    // Floats print with six decimals and colour channels as whole numbers. A matrix gives one line
    // for each of its four vectors, the last one also ended by a line break, while a box stays on
    // one line. Objects and ids have no text form and give the empty string.
    const Case cases[] = {
        {[](auto* a) { a->setBool(true); }, 0, "1"},
        {[](auto* a) { a->setInt(-5); }, 1, "-5"},
        {[](auto* a) { a->setUInt(0xFFFFFFFFu); }, 2, "4294967295"},
        {[](auto* a) { a->setFloat(1.5f); }, 3, "1.500000"},
        {[](auto* a) { a->setVec2f(Vec2<float>(1, 2)); }, 4, "(1.000000, 2.000000)"},
        {[](auto* a) { a->setVec3f(Vec3<float>(1, 2, 3)); }, 5, "(1.000000, 2.000000, 3.000000)"},
        {[](auto* a) { a->setVec4f(Vec4f(1, 2, 3, 4)); }, 6, "(1.000000, 2.000000, 3.000000, 4.000000)"},
        {[](auto* a) { a->setQuat4f(ZMath::Quat4f(0, 0, 0, 1)); }, 7, "(0.000000, 0.000000, 0.000000, 1.000000)"},
        {[](auto* a) { a->setColor4b(ZMath::Color4b(10, 20, 30, 40)); }, 8, "(10, 20, 30, 40)"},
        {[&](auto* a) { a->setMatrix4f(m); }, 9,
         "(1.000000, 2.000000, 3.000000, 4.000000)\n(5.000000, 6.000000, 7.000000, 8.000000)\n"
         "(9.000000, 10.000000, 11.000000, 12.000000)\n(13.000000, 14.000000, 15.000000, 16.000000)\n"},
        {[](auto* a) { a->setBox3f(ZMath::Box3f(1, 2, 3, 4, 5, 6)); }, 10,
         "Min = (1.000000, 2.000000, 3.000000), Max = (4.000000, 5.000000, 6.000000)"},
        {[](auto* a) { a->setBox2f(ZMath::Box2f(1, 2, 3, 4)); }, 11,
         "Min = (1.000000, 2.000000), Max = (3.000000, 4.000000)"},
        {[](auto* a) { a->setString("hello"); }, 12, "hello"},
        {[](auto* a) { a->setUnknown(a); }, 13, ""},
        {[](auto* a) { a->setUUID(ZShell::CAttribute::kCLSID); }, 14, ""},
    };
    // The same attribute serves all cases, so each pass also shows that the text of the kind
    // before it is replaced, such as the four matrix lines by the single box line.
    for (const Case& c : cases) {
        c.set(attribute.get());
        EXPECT_EQ(attribute->getType(), c.kind);
        EXPECT_STREQ(attribute->getString(), c.text) << "kind " << c.kind;
    }
    attribute->setBool(false); // drops the reference the attribute held on itself
}

// Covers conversions among text, whole numbers, floats and bools, with the inputs where a plain
// cast or a strict parser would answer differently.
TEST_F(Attributes, ScalarConversions)
{
    attribute->setString("21");
    EXPECT_TRUE(attribute->getBool()) << "contains the character 1";
    EXPECT_EQ(attribute->getInt(), 21);
    EXPECT_EQ(attribute->getUInt(), 21u);
    EXPECT_EQ(attribute->getFloat(), 21.0f);
    // There is no 1 in this word and it still reads true, so a text does not need the digit to
    // count as true.
    attribute->setString("untrue");
    EXPECT_TRUE(attribute->getBool());
    attribute->setString("0");
    EXPECT_FALSE(attribute->getBool());
    // Each number reader takes the longest start of the text it understands. The float reader uses
    // 2.5e1 and stops at the x, giving 25; the integer reader stops at the point, giving 2. The
    // integer is thus not derived from the float, which would have given 25.
    attribute->setString("2.5e1x");
    EXPECT_EQ(attribute->getFloat(), 25.0f);
    EXPECT_EQ(attribute->getInt(), 2);

    // As a signed integer the same 32 bits read as -1. As a float the value goes through its
    // unsigned meaning; both sides of the comparison round to the nearest float, 4294967296.
    attribute->setUInt(0xFFFFFFFFu);
    EXPECT_EQ(attribute->getFloat(), 4294967295.0f);
    EXPECT_EQ(attribute->getInt(), -1);

    // Conversion to an integer cuts towards zero: -2.75 gives -2, where rounding down would give
    // -3.
    attribute->setFloat(-2.75f);
    EXPECT_EQ(attribute->getInt(), -2);
    EXPECT_TRUE(attribute->getBool());
    // Casting NaN or an out-of-range float to an integer is undefined in C++, so the conversion
    // has to settle these cases itself: NaN gives 0, and 1e20 stops at the largest int. As a bool
    // NaN is true, since it does not equal zero.
    attribute->setFloat(std::nanf(""));
    EXPECT_TRUE(attribute->getBool());
    EXPECT_EQ(attribute->getInt(), 0);
    attribute->setFloat(1e20f);
    EXPECT_EQ(attribute->getInt(), INT32_MAX);

    attribute->setBool(true);
    EXPECT_EQ(attribute->getInt(), 1);
    EXPECT_EQ(attribute->getFloat(), 1.0f);
    EXPECT_TRUE(vec2() == Vec2<float>(0, 0)) << "a bool has no vector form";

    // A whole number is copied into all four components of a vector, but a colour takes it as its
    // packed value: 3 stays 3 and is not spread over the channels.
    attribute->setInt(3);
    EXPECT_TRUE(vec4() == Vec4f(3, 3, 3, 3));
    EXPECT_EQ(get<ZMath::Color4b>(&ZShell::Attribute::getColor4b).value(), 3u);
}

// Covers the vector-like kinds, which convert by dropping surplus components or filling in the
// absent ones, and the colour, which also scales between bytes and floats.
TEST_F(Attributes, VectorConversions)
{
    // Negative zero equals zero as a number but has its sign bit set. The two-component kind looks
    // at the bits and reads true, while the four-component kind below reads false for the same
    // -0.0f. Sharing one test between the kinds would change one of these results.
    attribute->setVec2f(Vec2<float>(-0.0f, 0.0f));
    EXPECT_TRUE(attribute->getBool()) << "a negative zero counts by its bits";
    attribute->setVec4f(Vec4f(-0.0f, 0, 0, 0));
    EXPECT_FALSE(attribute->getBool());

    // Components the source lacks are filled with 0, so (1, 2) becomes (1, 2, 0, 0), and a single
    // float is the first component.
    attribute->setVec2f(Vec2<float>(1, 2));
    EXPECT_TRUE(vec3() == Vec3<float>(1, 2, 0));
    EXPECT_TRUE(vec4() == Vec4f(1, 2, 0, 0));
    EXPECT_EQ(attribute->getFloat(), 1.0f);

    attribute->setVec3f(Vec3<float>(1, 2, 3));
    EXPECT_TRUE(vec2() == Vec2<float>(1, 2));
    EXPECT_TRUE(vec4() == Vec4f(1, 2, 3, 0));
    // The alpha comes from the colour conversion and not from the four-component form, whose last
    // component is 0 for this same value. All three channels are 1 or more, so they end at 255.
    ZMath::Color4b red = get<ZMath::Color4b>(&ZShell::Attribute::getColor4b);
    EXPECT_EQ(red.value(), 0xFFFFFFFFu) << "channels clamp to 255 and alpha is 1";

    // Channels are divided by 255 on the way to floats: 51 / 255 is 0.2. That quotient is not
    // exact in binary, hence the comparison with a tolerance.
    attribute->setColor4b(ZMath::Color4b(255, 0, 51, 255));
    Vec4f colour = vec4();
    EXPECT_FLOAT_EQ(colour.x, 1.0f);
    EXPECT_FLOAT_EQ(colour.z, 0.2f);
    EXPECT_FLOAT_EQ(attribute->getFloat(), 1.0f);

    // The components are passed on as they are, without being scaled to unit length.
    attribute->setQuat4f(ZMath::Quat4f(1, 2, 3, 4));
    EXPECT_TRUE(vec4() == Vec4f(1, 2, 3, 4));
    // Compares addresses, not contents. A quaternion is not turned into a rotation matrix here:
    // the getter hands out the shared identity constant, which callers do not own.
    EXPECT_TRUE(attribute->getMatrix4f() == &ZMath::Matrix4f::identity);
}

// Covers conversions between the two box kinds, from a point to a box, and the truth value of a
// box.
TEST_F(Attributes, BoxConversions)
{
    // Flattening drops z from both corners and leaves x and y as they were.
    attribute->setBox3f(ZMath::Box3f(1, 2, 3, 4, 5, 6));
    ZMath::Box2f flat = get<ZMath::Box2f>(&ZShell::Attribute::getBox2f);
    EXPECT_TRUE(flat.min == Vec2<float>(1, 2) && flat.max == Vec2<float>(4, 5));
    EXPECT_TRUE(attribute->getBool());
    // The maximum x of 0 lies below the minimum x of 1. One such axis is enough for false,
    // although y still runs from 2 to 5 and z from 3 to 6.
    attribute->setBox3f(ZMath::Box3f(1, 2, 3, 0, 5, 6));
    EXPECT_FALSE(attribute->getBool());

    // Going from flat to solid puts z at 0 in both corners. The flat box itself still reads true,
    // since its truth value looks at its own two axes.
    attribute->setBox2f(ZMath::Box2f(1, 2, 3, 4));
    ZMath::Box3f box = get<ZMath::Box3f>(&ZShell::Attribute::getBox3f);
    EXPECT_TRUE(box.min == Vec3<float>(1, 2, 0) && box.max == Vec3<float>(3, 4, 0));
    EXPECT_TRUE(attribute->getBool());
    attribute->setBox2f(ZMath::Box2f(1, 2, 0, 4));
    EXPECT_FALSE(attribute->getBool());

    // A point becomes a box whose two corners are both that point.
    attribute->setVec3f(Vec3<float>(7, 8, 9));
    box = get<ZMath::Box3f>(&ZShell::Attribute::getBox3f);
    EXPECT_TRUE(box.min == Vec3<float>(7, 8, 9) && box.max == Vec3<float>(7, 8, 9));
}

// An object value is not converted: getUnknown asks the held object for the interface, so the
// answer depends on what that object implements.
TEST_F(Attributes, ObjectsAreHeldAndQueried)
{
    // A second attribute is used as the held object because it also offers the ValueGenerator
    // interface, which gives the query something to find.
    ZShell::CAttribute other;
    attribute->setUnknown(other.get());
    EXPECT_TRUE(attribute->getBool());
    ZUtils::Ptr<ZShell::ValueGenerator> asGenerator;
    EXPECT_EQ(attribute->getUnknown(ZShell::ValueGenerator::kIID, asGenerator.putVoid()), ZUtils::kSuccess);
    // The cast picks the ValueGenerator part of the object. With several interfaces in one object
    // their addresses can differ, so comparing needs the same interface type on both sides.
    EXPECT_EQ(asGenerator.get(), static_cast<ZShell::ValueGenerator*>(other.get()));
    ZUtils::Ptr<ZIO::ReadStream> none;
    EXPECT_EQ(attribute->getUnknown(ZIO::ReadStream::kIID, none.putVoid()), ZUtils::kNoInterface);

    attribute->setUnknown(nullptr);
    // The pointer starts as its own address, so finding it null afterwards proves that the getter
    // wrote it.
    void* out = &out;
    EXPECT_EQ(attribute->getUnknown(ZUtils::Unknown::kIID, &out), ZUtils::kSuccess);
    EXPECT_EQ(out, nullptr);
}

// A generator whose values and object the test chooses.
class FixedGenerator final : public ZUtils::Implement<ZShell::ValueGenerator> {
public:
    // The tests below pull an int, a vector and a matrix although this says Vec3f: the kind of the
    // attribute decides what update() asks for, not the type given here.
    uint32_t getType() override { return ZShell::kAttributeVec3f; }
    bool getBool() override { return true; }
    // The unsigned and signed values differ, so a test can tell which of the two getters was
    // called.
    uint32_t getUInt() override { return 7; }
    int32_t getInt() override { return -7; }
    float getFloat() override { return 0.5f; }
    ZUtils::Result getVec2f(Vec2<float>& out) override { return fill(out = Vec2<float>(1, 2)); }
    ZUtils::Result getVec3f(Vec3<float>& out) override { return fill(out = Vec3<float>(1, 2, 3)); }
    ZUtils::Result getVec4f(Vec4f& out) override { return fill(out = Vec4f(1, 2, 3, 4)); }
    ZUtils::Result getQuat4f(ZMath::Quat4f& out) override { return fill(out = ZMath::Quat4f(0, 0, 0, 1)); }
    ZUtils::Result getColor4b(ZMath::Color4b& out) override { return fill(out = ZMath::Color4b(1u)); }
    // Points into the generator itself, so the result is valid as long as the generator lives.
    const ZMath::Matrix4f* getMatrix4f() override { return &matrix; }
    ZUtils::Result getBox3f(ZMath::Box3f& out) override { return fill(out = ZMath::Box3f(0, 0, 0, 1, 1, 1)); }
    ZUtils::Result getBox2f(ZMath::Box2f& out) override { return fill(out = ZMath::Box2f(0, 0, 1, 1)); }
    const char* getString() override { return "generated"; }
    ZUtils::Result getUUID(ZUtils::UUID& out) override { return fill(out = ZShell::CAttribute::kCLSID); }
    // Passes the request on to the object, so a test must set object before an attribute of the
    // object kind is updated. The reference gained by the query belongs to the caller.
    ZUtils::Result getUnknown(const ZUtils::UUID& iid, void** out) override { return object->queryInterface(iid, out); }

    // The callers assign the output inside the argument, so it is written before this runs. The
    // parameter is there only to allow that one-line form, and the result is success.
    template <class T>
    static ZUtils::Result fill(const T&)
    {
        return ZUtils::kSuccess;
    }

    // Differs from the identity that the test sets first, so an update that does nothing would be
    // noticed.
    ZMath::Matrix4f matrix{Vec4f(2, 0, 0, 0), Vec4f(0, 2, 0, 0), Vec4f(0, 0, 2, 0), Vec4f(0, 0, 0, 1)};
    // A plain pointer that holds no reference, so the generator does not disturb the counts
    // checked in the reference test.
    ZUtils::Unknown* object = nullptr;
};

// Each step first sets a value to choose the kind, then updates and expects the generator's value
// of that kind.
TEST_F(Attributes, UpdatePullsTheGeneratorsValueOfTheSameKind)
{
    ZUtils::Ptr<FixedGenerator> generator = ZUtils::make<FixedGenerator>();
    EXPECT_EQ(attribute->update(), ZUtils::kSuccess) << "without a generator";
    EXPECT_FALSE(attribute->hasGenerator());
    attribute->setGenerator(generator.get());
    EXPECT_TRUE(attribute->hasGenerator());
    ZUtils::Ptr<ZShell::ValueGenerator> bound;
    attribute->getGenerator(bound.put());
    EXPECT_EQ(bound.get(), static_cast<ZShell::ValueGenerator*>(generator.get()));
    // A null output is accepted and still reported as success.
    EXPECT_EQ(attribute->getGenerator(nullptr), ZUtils::kSuccess);

    // The 0 only selects the kind. Afterwards the kind is still int and the value is -7 from
    // getInt(), not 7 from getUInt().
    attribute->setInt(0);
    attribute->update();
    EXPECT_EQ(attribute->getType(), ZShell::kAttributeInt);
    EXPECT_EQ(attribute->getInt(), -7);

    attribute->setVec4f(Vec4f(0.0f));
    attribute->update();
    EXPECT_TRUE(vec4() == Vec4f(1, 2, 3, 4));

    attribute->setMatrix4f(ZMath::Matrix4f::identity);
    attribute->update();
    EXPECT_TRUE(*attribute->getMatrix4f() == generator->matrix);

    // Text is left out of the update: the generator would offer "generated", but the attribute
    // keeps its own string.
    attribute->setString("kept");
    attribute->update();
    EXPECT_STREQ(attribute->getString(), "kept");

    attribute->setGenerator(nullptr);
    EXPECT_FALSE(attribute->hasGenerator());
}

// Reads reference counts by adding one reference and looking at the count that release() returns,
// which is the number that remains.
TEST_F(Attributes, UpdateOfAnObjectKeepsExactlyOneReference)
{
    ZShell::CAttribute held;
    ZUtils::Ptr<FixedGenerator> generator = ZUtils::make<FixedGenerator>();
    generator->object = held.get();
    attribute->setUnknown(held.get());
    attribute->setGenerator(generator.get());
    attribute->update();
    // The second update makes a leak add up. With one reference lost in each update the count
    // below would be 4 instead of 2.
    attribute->update();
    // Our handle and the attribute's one reference.
    held->addRef();
    EXPECT_EQ(held->release(), 2u);
    // Clearing the value gives up the attribute's reference and leaves the handle's. No update may
    // follow before the check, because the generator still names the object and would put it back.
    attribute->setUnknown(nullptr);
    held->addRef();
    EXPECT_EQ(held->release(), 1u);
}

TEST_F(Attributes, OwnerIsNotSupportedAndIdsAreKept)
{
    EXPECT_EQ(attribute->setOwner(nullptr), ZUtils::kNotImplemented);
    // The id is larger than 16 bits can hold, so keeping it in a narrower field would lose the
    // upper part and give 7.
    attribute->setId(0x10007);
    attribute->setSlot(3);
    EXPECT_EQ(attribute->getId(), 0x10007u);
    EXPECT_EQ(attribute->getSlot(), 3u);
}

// Creates one attribute as a part of another and checks which calls stay with the inner object and
// which go to the outer one.
TEST(AttributeClass, AggregatesInsideAnOuterObject)
{
    ZShell::CAttribute outer;
    ZUtils::Ptr<ZShell::Attribute> refused;
    // Creation through a typed pointer is refused when an outer object is given, while the call
    // below, which asks for Unknown, succeeds.
    EXPECT_EQ(refused.create(ZShell::CAttribute::kCLSID, outer.get()), ZUtils::kNoAggregation);

    // This interface belongs to the inner object alone. Its nd calls are answered by the inner
    // object, whereas the ordinary calls on the interfaces it hands out are forwarded to the outer
    // one.
    ZUtils::NDUnknown* inner = nullptr;
    ASSERT_EQ(ZUtils::PtrBase::createInstance(ZShell::CAttribute::kCLSID, outer.get(), ZUtils::Unknown::kIID,
                                              reinterpret_cast<void**>(&inner)),
              ZUtils::kSuccess);
    ZShell::Attribute* innerAttribute = nullptr;
    ASSERT_EQ(inner->ndQueryInterface(ZShell::Attribute::kIID, reinterpret_cast<void**>(&innerAttribute)),
              ZUtils::kSuccess);
    // Calls through the inner attribute's interfaces reach the outer object.
    ZUtils::Ptr<ZShell::Attribute> viaInner;
    // The query starts at the inner attribute but is answered by the outer object, which is why
    // the pointer found is the outer attribute.
    EXPECT_EQ(viaInner.query(innerAttribute), ZUtils::kSuccess);
    EXPECT_EQ(viaInner.get(), outer.get());
    innerAttribute->release(); // the reference went to the outer object

    ZIO::Persistent* persistent = nullptr;
    EXPECT_EQ(inner->ndQueryInterface(ZIO::Persistent::kIID, reinterpret_cast<void**>(&persistent)), ZUtils::kSuccess);
    persistent->release();
    void* missing = nullptr;
    EXPECT_EQ(inner->ndQueryInterface(ZIO::ReadStream::kIID, &missing), ZUtils::kNoInterface);
    // Ends the reference gained at creation. It has to be ndRelease(), as a plain release() would
    // lower the count of the outer object, and it has to happen while that object still exists.
    inner->ndRelease();
}

// Writes the attribute with the codec (binary unless told) and reads it back as a new
// object.
ZUtils::Ptr<ZShell::Attribute> roundTrip(ZShell::Attribute* source,
                                         const ZUtils::UUID& codecClass = ZIO::CBinaryCodec::kCLSID)
{
    return ZIOTest::roundTripAs<ZShell::Attribute>(source, codecClass);
}

// Stores and reloads one value after another. Id and slot are set once before the loop, so finding
// 5 and 2 each time also shows that changing the value leaves them alone.
TEST_F(Attributes, StoredFormRoundTrips)
{
    attribute->setId(5);
    attribute->setSlot(2);
    ZMath::Matrix4f m(Vec4f(1, 2, 3, 4), Vec4f(5, 6, 7, 8), Vec4f(9, 10, 11, 12), Vec4f(13, 14, 15, 16));
    // The id has to stay last: the check after the loop reads the value that the loop leaves in
    // the attribute. 4000000000 is above the signed limit of 2147483647, so storing it as signed
    // would show.
    const std::vector<std::function<void(ZShell::Attribute*)>> values = {
        [](auto* a) { a->setBool(true); },
        [](auto* a) { a->setInt(-9); },
        [](auto* a) { a->setUInt(4000000000u); },
        [](auto* a) { a->setFloat(0.25f); },
        [](auto* a) { a->setVec2f(Vec2<float>(1, 2)); },
        [](auto* a) { a->setVec3f(Vec3<float>(1, 2, 3)); },
        [](auto* a) { a->setVec4f(Vec4f(1, 2, 3, 4)); },
        [](auto* a) { a->setQuat4f(ZMath::Quat4f(0.5f, 0.5f, 0.5f, 0.5f)); },
        [](auto* a) { a->setColor4b(ZMath::Color4b(1, 2, 3, 4)); },
        [&](auto* a) { a->setMatrix4f(m); },
        [](auto* a) { a->setBox3f(ZMath::Box3f(1, 2, 3, 4, 5, 6)); },
        [](auto* a) { a->setUUID(ZShell::CAttribute::kCLSID); },
    };
    for (const auto& set : values) {
        set(attribute.get());
        // Holding the text as a std::string makes the later comparison go by characters and not by
        // address.
        std::string expected = attribute->getString();
        ZUtils::Ptr<ZShell::Attribute> loaded = roundTrip(attribute.get());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->getType(), attribute->getType());
        EXPECT_EQ(loaded->getId(), 5u);
        EXPECT_EQ(loaded->getSlot(), 2u);
        EXPECT_EQ(loaded->getString(), expected) << "kind " << attribute->getType();
    }
    // Ids have the empty text, so the comparison in the loop cannot tell one id from another. The
    // value itself is compared here.
    ZUtils::UUID id;
    roundTrip(attribute.get())->getUUID(id);
    EXPECT_EQ(id, ZShell::CAttribute::kCLSID);
}

TEST_F(Attributes, StoredTextsAndFlatBoxesComeBack)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        // The first text has characters that XML must escape and letters of two bytes in UTF-8.
        // The empty text has to come back as a string too, and not as some other kind.
        for (const char* text : {"hello <world> & \xC3\xA9t\xC3\xA9", ""}) {
            attribute->setString(text);
            ZUtils::Ptr<ZShell::Attribute> loaded = roundTrip(attribute.get(), codec);
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->getType(), ZShell::kAttributeString);
            EXPECT_STREQ(loaded->getString(), text);
        }
        // The flat box is set after the texts, so the loaded kind shows that nothing of the
        // earlier string is stored.
        attribute->setBox2f(ZMath::Box2f(1, 2, 3, 4));
        ZUtils::Ptr<ZShell::Attribute> loaded = roundTrip(attribute.get(), codec);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->getType(), ZShell::kAttributeBox2f);
        EXPECT_STREQ(loaded->getString(), "Min = (1.000000, 2.000000), Max = (3.000000, 4.000000)");
    }
}

// Version 1 kept only the kind of a text or a flat box: such a stored form still reads,
// as the empty text or the zero box.
TEST_F(Attributes, AVersionOneTextOrFlatBoxReadsAsItsKind)
{
    // The setters capture nothing, so they convert to plain function pointers. firstValueField is
    // the exact tag with which the value part begins in the XML, so it has to follow the codec's
    // spelling.
    struct Case {
        void (*give)(ZShell::Attribute*);
        const char* firstValueField;
        const char* shown;
    };
    const Case cases[] = {
        {[](ZShell::Attribute* a) { a->setString("lost"); }, "<size_t name=\"size\">", ""},
        {[](ZShell::Attribute* a) { a->setBox2f(ZMath::Box2f(1, 2, 3, 4)); }, "<Vec2f name=\"min\">",
         "Min = (0.000000, 0.000000), Max = (0.000000, 0.000000)"},
    };
    for (const Case& c : cases) {
        c.give(attribute.get());
        ZUtils::Ptr<ZIO::Persistent> persistent;
        ASSERT_EQ(persistent.query(attribute.get()), ZUtils::kSuccess);
        std::string xml;
        ASSERT_TRUE(ZIOTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &xml));
        // The version-1 form: the version lowered and the value fields cut.
        const size_t version = xml.find("version=\"2\"");
        ASSERT_NE(version, std::string::npos) << xml;
        // The 11 is the length of the text searched for: seven letters, the equals sign and three
        // characters for the quoted digit. The replacement is equally long.
        xml.replace(version, 11, "version=\"1\"");
        const size_t first = xml.find(c.firstValueField);
        const size_t end = xml.find("</object>");
        // All three conditions guard the cut below, whose length is end - first and would be
        // meaningless if a tag were not found or they came in the other order.
        ASSERT_TRUE(first != std::string::npos && end != std::string::npos && first < end) << xml;
        // Cuts from the first value field up to the closing tag, which stays, so the XML remains
        // well formed.
        xml.erase(first, end - first);
        ZUtils::Ptr<ZIO::Persistent> read = ZIOTest::readBack(xml, ZIO::CXMLCodec::kCLSID);
        ZUtils::Ptr<ZShell::Attribute> loaded;
        // The query runs only if an object was read, since && stops at a null pointer.
        ASSERT_TRUE(read && ZUtils::succeeded(loaded.query(read.get()))) << xml;
        EXPECT_EQ(loaded->getType(), attribute->getType());
        EXPECT_STREQ(loaded->getString(), c.shown);
    }
}

// An object value is stored with its own contents: the inner attribute comes back holding 42.
TEST_F(Attributes, StoredObjectsComeBack)
{
    ZShell::CAttribute held;
    held->setInt(42);
    attribute->setUnknown(held.get());
    ZUtils::Ptr<ZShell::Attribute> loaded = roundTrip(attribute.get());
    ASSERT_TRUE(loaded);
    ZUtils::Ptr<ZShell::Attribute> inner;
    ASSERT_EQ(loaded->getUnknown(ZShell::Attribute::kIID, inner.putVoid()), ZUtils::kSuccess);
    // Checked apart from the result code, because a null object value also answers with success.
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->getInt(), 42);
}

TEST_F(Attributes, VersionTwoIsStoredAndNoLaterOneRead)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(attribute.get()), ZUtils::kSuccess);
    // Starts zeroed, so the class id and version seen below come from the call.
    ZIO::PersistentInfo info{};
    persistent->getPersistentInfo(&info);
    EXPECT_EQ(info.clsid, ZShell::CAttribute::kCLSID);
    EXPECT_EQ(info.version, 2u);
    ZIO::CBinaryCodec codec;
    // Versions outside 1 to 2 are refused: 3 is one above the current version and 0 is one below
    // the first. The codec has been given no stream at this point.
    EXPECT_EQ(persistent->persist(codec.get(), 3), ZUtils::kFailure);
    EXPECT_EQ(persistent->persist(codec.get(), 0), ZUtils::kFailure);
}

} // namespace
