// Typed attributes: every kind read as every other, the writes each class takes, the
// read-only rule, owners told of changes, and generators pulled by update.
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "zattributes/TypedAttributes.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace {

using namespace ZShell;
using ZUtils::Ptr;

// Records what attributes tell their owner.
class RecordingOwner final : public ZUtils::Implement<AttributeOwner> {
public:
    // Events keep the kind and the attribute id and leave out the slot and the pointer, so tests
    // that share an owner tell attributes apart by id.
    ZUtils::Result attributeAdded(uint32_t id, uint32_t, Attribute*) override
    {
        events.push_back("added " + std::to_string(id));
        return ZUtils::kSuccess;
    }
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t, Attribute*) override
    {
        events.push_back("removed " + std::to_string(id));
        return ZUtils::kSuccess;
    }
    ZUtils::Result attributeChanged(uint32_t id, uint32_t, Attribute*) override
    {
        events.push_back("changed " + std::to_string(id));
        return ZUtils::kSuccess;
    }
    size_t changes() const
    {
        size_t n = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. With "added 5", "changed 5" and "removed 5" the sum is 1.
        for (const auto& e : events)
            n += e.rfind("changed", 0) == 0;
        return n;
    }

    std::vector<std::string> events;
};

// A typed attribute over a member, holding the creation reference.
template <class A, class M>
Ptr<Attribute> attribute(M* member, bool readOnly = false, AttributeOwner* owner = nullptr, uint32_t id = 7)
{
    // The attribute works on the caller's member through a pointer, so the member has to outlive
    // it or the attribute has to be detached first. Unless told otherwise it gets id 7 and slot 0,
    // which the identity checks rely on.
    return ZUtils::make<A>(id, 0, member, readOnly, owner);
}

ZMath::Vec2<float> vec2(Attribute* a)
{
    // Starting from 9 shows up a getter that writes nothing: the test would see 9 and not a
    // believable 0. The helpers below start the same way.
    ZMath::Vec2<float> v(9.0f, 9.0f);
    a->getVec2f(v);
    return v;
}

ZMath::Vec3<float> vec3(Attribute* a)
{
    ZMath::Vec3<float> v(9.0f, 9.0f, 9.0f);
    a->getVec3f(v);
    return v;
}

ZMath::Vec4f vec4(Attribute* a)
{
    ZMath::Vec4f v(9.0f);
    a->getVec4f(v);
    return v;
}

ZMath::Quat4f quat(Attribute* a)
{
    ZMath::Quat4f q(9.0f);
    a->getQuat4f(q);
    return q;
}

ZMath::Box2f box2(Attribute* a)
{
    ZMath::Box2f b(9.0f, 9.0f, 9.0f, 9.0f);
    a->getBox2f(b);
    return b;
}

ZMath::Box3f box3(Attribute* a)
{
    ZMath::Box3f b(ZMath::Vec3<float>(9.0f, 9.0f, 9.0f), ZMath::Vec3<float>(9.0f, 9.0f, 9.0f));
    a->getBox3f(b);
    return b;
}

// The comparison is exact, with no tolerance. Positive and negative zero count as equal, and a NaN
// would fail even against itself.
void expectFour(const ZMath::Vec4f& v, float x, float y, float z, float w)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
    EXPECT_EQ(v.w, w);
}

TEST(TypedAttributes, ReportTheirKindAndAnswerTheDefaultsOfKindsTheyDoNotHold)
{
    bool b = true;
    int32_t i = 0;
    uint32_t u = 0;
    size_t s = 0;
    uint32_t symbol = 0;
    float f = 0;
    ZMath::Vec2<float> v2(0, 0);
    ZMath::Vec3<float> v3(0, 0, 0);
    ZMath::Vec4f v4(0.0f);
    ZMath::Quat4f q(0, 0, 0, 1);
    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    ZMath::Box3f b3;
    ZMath::Box2f b2;
    ZUtils::String text;
    ZUtils::UUID id{};
    // The order here is tied to the list of kinds below, which is matched by position.
    Ptr<Attribute> all[] = {
        attribute<BoolAttribute>(&b),   attribute<IntAttribute>(&i),           attribute<UIntAttribute>(&u),
        attribute<SizeTAttribute>(&s),  attribute<SymbolIDAttribute>(&symbol), attribute<FloatAttribute>(&f),
        attribute<Vec2fAttribute>(&v2), attribute<Vec3fAttribute>(&v3),        attribute<Vec4fAttribute>(&v4),
        attribute<Quat4fAttribute>(&q), attribute<Matrix4fAttribute>(&m),      attribute<Box3fAttribute>(&b3),
        attribute<Box2fAttribute>(&b2), attribute<StringAttribute>(&text),     attribute<UUIDAttribute>(&id),
    };
    // One number for each attribute above, so both lists must keep the same length and order. The
    // size_t and symbol attributes report 2 as the unsigned one does, so the kind alone doesn't
    // tell these classes apart.
    const uint32_t kinds[] = {0, 1, 2, 2, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14};
    for (size_t k = 0; k < std::size(all); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(all[k]->getType(), kinds[k]);
        EXPECT_EQ(all[k]->getId(), 7u);
        EXPECT_EQ(all[k]->getSlot(), 0u);
        // Identity stays fixed on member-bound attributes.
        EXPECT_EQ(all[k]->setId(3), ZUtils::kFailure);
        EXPECT_EQ(all[k]->setSlot(3), ZUtils::kNotImplemented);
        EXPECT_EQ(all[k]->getId(), 7u);
        // The marker value shows that a refused getUnknown leaves the out pointer untouched.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(all[k]->getUnknown(ZUtils::Unknown::kIID, &out), ZUtils::kFailure);
        EXPECT_EQ(out, reinterpret_cast<void*>(1));
        void* query = nullptr;
        EXPECT_EQ(all[k]->queryInterface(ValueGenerator::kIID, &query), ZUtils::kSuccess);
        EXPECT_EQ(query, static_cast<ValueGenerator*>(all[k].get()));
        // The successful query added a reference, which is given back here. Without this the
        // attribute would never be freed.
        all[k]->release();
        // The pointer still holds the earlier answer, so finding it null proves that a failed
        // query clears it. That differs from getUnknown above.
        EXPECT_EQ(all[k]->queryInterface(ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}"), &query),
                  ZUtils::kNoInterface);
        EXPECT_EQ(query, nullptr);
    }
    // Kinds a class does not hold read as the defaults.
    Ptr<Attribute> text2 = attribute<StringAttribute>(&text);
    // The addresses are compared, not the contents: the default is the shared identity matrix and
    // not a copy of it.
    EXPECT_EQ(text2->getMatrix4f(), &ZMath::Matrix4f::identity);
    ZMath::Quat4f identity = quat(text2.get());
    EXPECT_EQ(identity.w, 1.0f);
    EXPECT_EQ(identity.x, 0.0f);
    EXPECT_EQ(vec3(text2.get()).x, 0.0f);
    // Starts from an id that isn't null, so that the null result must have been written by the
    // getter.
    ZUtils::UUID uuid = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    text2->getUUID(uuid);
    EXPECT_TRUE(uuid.isNull());
    // A bool attribute has no text and answers null, while a string attribute with empty text
    // answers "". Callers have to allow for both.
    EXPECT_EQ(all[0]->getString(), nullptr);
}

TEST(TypedAttributes, ScalarsConvertToEveryKind)
{
    float f = -1.5f;
    auto fa = attribute<FloatAttribute>(&f);
    // The fraction is cut off towards zero, giving -1. The unsigned reading is that -1 wrapped
    // round modulo 2^32, which is 0xFFFFFFFF.
    EXPECT_EQ(fa->getInt(), -1);
    EXPECT_EQ(fa->getUInt(), 0xFFFFFFFFu);
    EXPECT_TRUE(fa->getBool());
    // A single number fills all components, and in the boxes below both corners.
    expectFour(vec4(fa.get()), -1.5f, -1.5f, -1.5f, -1.5f);
    EXPECT_EQ(quat(fa.get()).w, -1.5f);
    EXPECT_EQ(box3(fa.get()).max.z, -1.5f);
    EXPECT_EQ(box2(fa.get()).min.y, -1.5f);
    // Above INT32_MAX, which is 2147483647, the signed reading gives INT32_MIN. The value still
    // fits 32 unsigned bits and is a whole float, so getUInt returns it exactly.
    f = 3.0e9f;
    EXPECT_EQ(fa->getInt(), INT32_MIN);
    EXPECT_EQ(fa->getUInt(), 3000000000u);
    // Truth means "differs from zero". NaN differs from everything and reads true, while -0.0
    // equals zero and reads false.
    f = NAN;
    EXPECT_TRUE(fa->getBool());
    EXPECT_EQ(fa->getInt(), INT32_MIN);
    f = -0.0f;
    EXPECT_FALSE(fa->getBool());
    // As a colour, 1.0 becomes 255 in all four channels, hence 0xFFFFFFFF.
    f = 1.0f;
    ZMath::Color4b colour;
    fa->getColor4b(colour);
    EXPECT_EQ(colour.value(), 0xFFFFFFFFu);

    int32_t i = -2;
    auto ia = attribute<IntAttribute>(&i);
    EXPECT_EQ(ia->getUInt(), 0xFFFFFFFEu);
    EXPECT_EQ(ia->getFloat(), -2.0f);
    EXPECT_TRUE(ia->getBool());
    // An integer is taken over as the packed colour bit for bit, without the scaling that a float
    // gets.
    i = 0x80FF0000;
    ia->getColor4b(colour);
    EXPECT_EQ(colour.value(), 0x80FF0000u);
    // The 1.0 is the w of the default identity quaternion. The float attribute above does convert,
    // and gave its own -1.5 there.
    EXPECT_EQ(quat(ia.get()).w, 1.0f); // no quaternion reading

    uint32_t u = 0xFFFFFFFFu;
    auto ua = attribute<UIntAttribute>(&u);
    EXPECT_EQ(ua->getInt(), -1);
    // A float has 24 significant bits, so 4294967295 can't be held and rounds up to 4294967296.
    EXPECT_EQ(ua->getFloat(), 4294967296.0f);
    ua->getColor4b(colour);
    EXPECT_EQ(colour.value(), 0xFFFFFFFFu);
    auto sa = attribute<SymbolIDAttribute>(&u);
    // The variable still holds 0xFFFFFFFF from the unsigned attribute, so the 0 was written by
    // this call. A symbol shares the unsigned kind but not its reading as a colour.
    sa->getColor4b(colour);
    EXPECT_EQ(colour.value(), 0u);
    EXPECT_EQ(sa->getString(), nullptr);

    size_t big = size_t(1) << 33;
    auto za = attribute<SizeTAttribute>(&big);
    // A size beyond 32 bits is limited to the largest value. Plain truncation of 2^33 would give
    // 0.
    EXPECT_EQ(za->getUInt(), 0xFFFFFFFFu);
    // The low 32 bits are all zero here, so the truth test has to look at the full width.
    EXPECT_TRUE(za->getBool());

    bool b = true;
    auto ba = attribute<BoolAttribute>(&b);
    EXPECT_EQ(ba->getInt(), 1);
    EXPECT_EQ(ba->getFloat(), 1.0f);
    EXPECT_EQ(vec2(ba.get()).y, 1.0f);
    ba->getColor4b(colour);
    EXPECT_EQ(colour.value(), 0u);
}

TEST(TypedAttributes, VectorsQuaternionsAndBoxesConvert)
{
    // Vec2 decides truth by bits, so a negative zero counts as a value. Vec4 further down compares
    // numbers and reads the same input as false.
    ZMath::Vec2<float> v2(-0.0f, 0.0f);
    auto a2 = attribute<Vec2fAttribute>(&v2);
    EXPECT_TRUE(a2->getBool()); // -0.0 has a bit set
    v2 = ZMath::Vec2<float>(1, 2);
    // Components the source doesn't have read as 0, even the w of the quaternion below, which
    // doesn't fall back to the identity's 1.
    expectFour(vec4(a2.get()), 1, 2, 0, 0);
    EXPECT_EQ(vec3(a2.get()).z, 0.0f);
    EXPECT_EQ(quat(a2.get()).w, 0.0f);
    EXPECT_EQ(box3(a2.get()).max.y, 2.0f);
    EXPECT_EQ(a2->getFloat(), 1.0f);

    ZMath::Vec3<float> v3(1, 2, 3);
    auto a3 = attribute<Vec3fAttribute>(&v3);
    expectFour(vec4(a3.get()), 1, 2, 3, 0);
    // A three-component vector is turned into a quaternion by the constructor that takes a Vec3,
    // so w is computed and not just filled with 0.
    ZMath::Quat4f fromRotation(v3);
    EXPECT_EQ(quat(a3.get()).w, fromRotation.w);
    ZMath::Color4b colour;
    a3->getColor4b(colour);
    // The vector has no fourth component, and the colour made from it is fully opaque.
    EXPECT_EQ(colour.alpha(), 255u);
    EXPECT_EQ(box2(a3.get()).max.x, 1.0f);

    ZMath::Vec4f v4(-0.0f, 0.0f, 0.0f, 0.0f);
    auto a4 = attribute<Vec4fAttribute>(&v4);
    EXPECT_FALSE(a4->getBool()); // -0.0 compares equal to 0
    v4 = ZMath::Vec4f(NAN, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(a4->getBool());
    v4 = ZMath::Vec4f(1, 2, 3, 4);
    // Four components are copied straight across, without the conversion that a Vec3 goes through.
    EXPECT_EQ(quat(a4.get()).w, 4.0f);
    EXPECT_EQ(vec3(a4.get()).z, 3.0f);
    EXPECT_EQ(box3(a4.get()).max.x, 0.0f); // boxes stay at the default

    ZMath::Box3f b3(ZMath::Vec3<float>(0, 0, 0), ZMath::Vec3<float>(1, 2, 3));
    auto ab3 = attribute<Box3fAttribute>(&b3);
    EXPECT_TRUE(ab3->getBool());
    EXPECT_EQ(box2(ab3.get()).max.y, 2.0f);
    // A box reads true until a maximum falls below its minimum, here -1 against 0 in x.
    b3.max.x = -1.0f;
    EXPECT_FALSE(ab3->getBool());

    ZMath::Box2f b2(0, 0, 2, 3);
    auto ab2 = attribute<Box2fAttribute>(&b2);
    EXPECT_TRUE(ab2->getBool());
    // The missing z becomes 0 when a flat box is read as a solid one; x and y are kept.
    EXPECT_EQ(box3(ab2.get()).max.z, 0.0f);
    EXPECT_EQ(box3(ab2.get()).max.y, 3.0f);
    b2.max.y = -1.0f;
    EXPECT_FALSE(ab2->getBool());

    ZMath::Matrix4f m = ZMath::Matrix4f::identity;
    auto am = attribute<Matrix4fAttribute>(&m);
    // The getter hands out the address of the member itself. A caller that keeps the pointer sees
    // later changes and depends on the member's lifetime.
    EXPECT_EQ(am->getMatrix4f(), &m);

    ZUtils::String text;
    auto as = attribute<StringAttribute>(&text);
    EXPECT_STREQ(as->getString(), "");
    EXPECT_FALSE(as->getBool());
    ZUtils::UUID id{};
    auto au = attribute<UUIDAttribute>(&id);
    EXPECT_FALSE(au->getBool()); // the null UUID is "no value"
    id = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    EXPECT_TRUE(au->getBool());
}

// One accepted write per row: the class, the write, and what the member holds after.
TEST(TypedAttributes, WritesConvertIntoTheMember)
{
    float f = 0;
    auto fa = attribute<FloatAttribute>(&f);
    EXPECT_EQ(fa->setInt(-3), ZUtils::kSuccess);
    EXPECT_EQ(f, -3.0f);
    fa->setUInt(7);
    EXPECT_EQ(f, 7.0f);
    fa->setBool(true);
    EXPECT_EQ(f, 1.0f);
    // A vector or quaternion written into a float leaves just its first component, so (5, 6, 7)
    // gives 5.
    fa->setVec3f(ZMath::Vec3<float>(5, 6, 7));
    EXPECT_EQ(f, 5.0f);
    fa->setQuat4f(ZMath::Quat4f(8, 1, 1, 1));
    EXPECT_EQ(f, 8.0f);
    // The channel is scaled from 0..255 to 0..1, so 255 arrives as 1.0.
    fa->setColor4b(ZMath::Color4b(255u, 0u, 0u, 0u));
    EXPECT_EQ(f, 1.0f);

    int32_t i = 0;
    auto ia = attribute<IntAttribute>(&i);
    // Writes follow the same rules as reads: -2.7 is cut to -2, and a value out of range such as
    // 1e10 ends as INT32_MIN.
    ia->setFloat(-2.7f);
    EXPECT_EQ(i, -2);
    ia->setFloat(1e10f);
    EXPECT_EQ(i, INT32_MIN);
    ia->setUInt(0xFFFFFFFFu);
    EXPECT_EQ(i, -1);
    // The packed colour goes in as its bit pattern, unscaled, unlike the write into the float
    // above.
    ia->setColor4b(ZMath::Color4b(0x01020304u));
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(ia->setVec2f(ZMath::Vec2<float>(1, 1)), ZUtils::kFailure);

    uint32_t u = 0;
    auto ua = attribute<UIntAttribute>(&u);
    // The fraction goes first, leaving -1, and that wraps to 0xFFFFFFFF.
    ua->setFloat(-1.5f);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    ua->setBool(true);
    EXPECT_EQ(u, 1u);
    // This attribute works on the same variable as the unsigned one but takes fewer kinds: it
    // refuses a bool and a colour, and accepts an integer.
    auto sa = attribute<SymbolIDAttribute>(&u);
    EXPECT_EQ(sa->setBool(true), ZUtils::kFailure);
    EXPECT_EQ(sa->setColor4b(ZMath::Color4b(1u)), ZUtils::kFailure);
    EXPECT_EQ(sa->setInt(-1), ZUtils::kSuccess);
    EXPECT_EQ(u, 0xFFFFFFFFu);

    bool b = false;
    auto ba = attribute<BoolAttribute>(&b);
    // A bool refuses a float although a float accepts a bool. Integers are taken, and a non-zero
    // one means true.
    EXPECT_EQ(ba->setFloat(1.0f), ZUtils::kFailure);
    ba->setInt(5);
    EXPECT_TRUE(b);

    ZMath::Vec2<float> v2(0, 0);
    auto a2 = attribute<Vec2fAttribute>(&v2);
    // A single number is spread over both components.
    a2->setInt(4);
    EXPECT_EQ(v2.y, 4.0f);
    a2->setVec4f(ZMath::Vec4f(1, 2, 3, 4));
    EXPECT_EQ(v2.x, 1.0f);
    EXPECT_EQ(v2.y, 2.0f);

    ZMath::Vec3<float> v3(0, 0, 0);
    auto a3 = attribute<Vec3fAttribute>(&v3);
    a3->setVec2f(ZMath::Vec2<float>(1, 2));
    EXPECT_EQ(v3.z, 0.0f);
    // The first three components are copied and w is dropped; nothing is turned back into a
    // rotation.
    a3->setQuat4f(ZMath::Quat4f(1, 2, 3, 4));
    EXPECT_EQ(v3.z, 3.0f);
    EXPECT_EQ(a3->setBool(true), ZUtils::kFailure);

    ZMath::Vec4f v4(0.0f);
    auto a4 = attribute<Vec4fAttribute>(&v4);
    // Writing a Vec3 sets w to 1, whereas writing a Vec2 leaves z and w at 0. Reading a Vec3
    // attribute as a Vec4 gives w = 0, so the two directions don't agree.
    a4->setVec3f(ZMath::Vec3<float>(1, 2, 3));
    expectFour(v4, 1, 2, 3, 1);
    a4->setVec2f(ZMath::Vec2<float>(1, 2));
    expectFour(v4, 1, 2, 0, 0);
    a4->setColor4b(ZMath::Color4b(255u, 0u, 255u, 0u));
    expectFour(v4, 1, 0, 1, 0);
    EXPECT_EQ(a4->setInt(1), ZUtils::kFailure);

    ZMath::Quat4f q(0, 0, 0, 1);
    auto aq = attribute<Quat4fAttribute>(&q);
    // The number goes into w as well, so the result isn't a unit quaternion.
    aq->setFloat(2.0f);
    EXPECT_EQ(q.w, 2.0f);
    aq->setVec3f(ZMath::Vec3<float>(0, 0, 1));
    ZMath::Quat4f expected(ZMath::Vec3<float>(0, 0, 1));
    EXPECT_EQ(q.z, expected.z);
    EXPECT_EQ(q.w, expected.w);

    ZMath::Box3f b3;
    auto ab3 = attribute<Box3fAttribute>(&b3);
    // The flat box has the corners (1, 2) and (3, 4), so the maximum y is 4 and z is set to 0.
    ab3->setBox2f(ZMath::Box2f(1, 2, 3, 4));
    EXPECT_EQ(b3.max.y, 4.0f);
    EXPECT_EQ(b3.max.z, 0.0f);
    ab3->setFloat(5.0f);
    EXPECT_EQ(b3.min.z, 5.0f);
    ZMath::Box2f b2;
    auto ab2 = attribute<Box2fAttribute>(&b2);
    // Just x and y reach the flat box; the z of 3 is lost.
    ab2->setVec3f(ZMath::Vec3<float>(1, 2, 3));
    EXPECT_EQ(b2.max.y, 2.0f);
    ab2->setBox3f(ZMath::Box3f(ZMath::Vec3<float>(0, 1, 2), ZMath::Vec3<float>(3, 4, 5)));
    EXPECT_EQ(b2.max.x, 3.0f);

    ZMath::Matrix4f m;
    auto am = attribute<Matrix4fAttribute>(&m);
    EXPECT_EQ(am->setMatrix4f(ZMath::Matrix4f::identity), ZUtils::kSuccess);
    EXPECT_EQ(m[3][3], 1.0f);
    EXPECT_EQ(am->setFloat(1.0f), ZUtils::kFailure);

    ZUtils::String text;
    auto as = attribute<StringAttribute>(&text);
    as->setString("walk");
    EXPECT_EQ(text, "walk");
    // A null text is accepted and empties the string, so callers need no special case for "no
    // text".
    as->setString(nullptr);
    EXPECT_TRUE(text.empty());
    ZUtils::UUID id{};
    auto au = attribute<UUIDAttribute>(&id);
    const ZUtils::UUID value = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    au->setUUID(value);
    EXPECT_EQ(id, value);
}

TEST(TypedAttributes, ReadOnlyRefusesEveryWriteAndGeneratorWithTheRaisedCode)
{
    // The recorder has to be in place first, because the number of raised errors is checked
    // further down.
    ZTest::LogRecorder log;
    auto owner = ZUtils::make<RecordingOwner>();
    float f = 2.0f;
    auto fa = attribute<FloatAttribute>(&f, true, owner.get());
    EXPECT_TRUE(fa->isReadOnly());
    EXPECT_EQ(fa->setFloat(1.0f), kAttributeReadOnly);
    EXPECT_EQ(fa->setString("x"), kAttributeReadOnly);
    EXPECT_EQ(fa->setColor4b(ZMath::Color4b(1u)), kAttributeReadOnly);
    float g = 5.0f;
    auto generator = attribute<FloatAttribute>(&g);
    EXPECT_EQ(fa->setGenerator(generator.get()), kAttributeReadOnly);
    EXPECT_FALSE(fa->hasGenerator());
    EXPECT_EQ(f, 2.0f);
    EXPECT_EQ(owner->changes(), 0u);
    // One error for each refused call: setFloat, setString, setColor4b and setGenerator. Binding a
    // generator counts as a write.
    EXPECT_EQ(log.count("Raising error"), 4u);
    EXPECT_NE(log.matching("Raising error").find("shellhelp|"), std::string::npos);

    // A writable attribute refuses a kind it does not take without raising or telling.
    ZMath::Vec2<float> v(0, 0);
    auto va = attribute<Vec2fAttribute>(&v, false, owner.get());
    // An unsupported kind gives the general failure, so a caller can tell it from a read-only
    // attribute by the code.
    EXPECT_EQ(va->setBool(true), ZUtils::kFailure);
    EXPECT_EQ(log.count("Raising error"), 4u);
    EXPECT_EQ(owner->changes(), 0u);
}

TEST(TypedAttributes, OwnersAreToldOfCreationEveryWriteAndDestruction)
{
    auto owner = ZUtils::make<RecordingOwner>();
    float f = 0;
    {
        // The inner scope destroys the attribute before the events are compared, so the removal is
        // part of the list.
        auto fa = attribute<FloatAttribute>(&f, false, owner.get(), 5);
        fa->setFloat(1.0f);
        fa->setFloat(1.0f); // the same value tells the owner again
        fa->setVec4f(ZMath::Vec4f(2.0f));
        fa->setColor4b(ZMath::Color4b(0u)); // through setVec4f: told once
    }
    EXPECT_EQ(owner->events,
              (std::vector<std::string>{"added 5", "changed 5", "changed 5", "changed 5", "changed 5", "removed 5"}));
    // setOwner changes the owner without telling anyone.
    auto other = ZUtils::make<RecordingOwner>();
    auto fa = attribute<FloatAttribute>(&f, false, owner.get(), 6);
    // Clears the "added 6" of the creation, so the later check also shows that the old owner gets
    // no removal event.
    owner->events.clear();
    EXPECT_EQ(fa->setOwner(other.get()), ZUtils::kSuccess);
    fa->setFloat(3.0f);
    EXPECT_TRUE(owner->events.empty());
    EXPECT_EQ(other->changes(), 1u);
}

TEST(TypedAttributes, UpdateFollowsTheBoundGeneratorAndTellsOnlyOnChange)
{
    auto owner = ZUtils::make<RecordingOwner>();
    float source = 1.0f;
    auto generator = attribute<FloatAttribute>(&source);
    int32_t target = 0;
    auto ia = attribute<IntAttribute>(&target, false, owner.get());
    EXPECT_EQ(ia->update(), ZUtils::kSuccess); // no generator: nothing
    EXPECT_EQ(ia->setGenerator(generator.get()), ZUtils::kSuccess);
    // Binding a generator is itself reported as a change, before any value has been pulled.
    EXPECT_EQ(owner->changes(), 1u);
    EXPECT_EQ(ia->setGenerator(generator.get()), ZUtils::kSuccess); // the same: nobody told
    EXPECT_EQ(owner->changes(), 1u);
    EXPECT_TRUE(ia->hasGenerator());
    Ptr<ValueGenerator> bound;
    ia->getGenerator(bound.put());
    EXPECT_EQ(bound.get(), static_cast<ValueGenerator*>(generator.get()));
    // A null out pointer is accepted, so a caller may leave the answer out.
    EXPECT_EQ(ia->getGenerator(nullptr), ZUtils::kSuccess);

    ia->update();
    // The float 1.0 is read in the target's own kind, integer. The value goes from 0 to 1, which
    // is the second change told.
    EXPECT_EQ(target, 1);
    EXPECT_EQ(owner->changes(), 2u);
    ia->update(); // unchanged value: nobody told
    EXPECT_EQ(owner->changes(), 2u);
    // 7.9 is cut to 7 on its way into the integer, and the owner is told because 7 differs from
    // the 1 held before.
    source = 7.9f;
    ia->update();
    EXPECT_EQ(target, 7);
    EXPECT_EQ(owner->changes(), 3u);

    EXPECT_EQ(ia->setGenerator(nullptr), ZUtils::kSuccess);
    // Removing the generator is told like binding one.
    EXPECT_EQ(owner->changes(), 4u);
    EXPECT_FALSE(ia->hasGenerator());

    // A matrix attribute copies and tells on every update.
    ZMath::Matrix4f from = ZMath::Matrix4f::identity;
    // Source and target are equal from the start, so the two events counted below can't come from
    // a difference in value.
    ZMath::Matrix4f to = ZMath::Matrix4f::identity;
    auto matrixSource = attribute<Matrix4fAttribute>(&from);
    auto ma = attribute<Matrix4fAttribute>(&to, false, owner.get());
    ma->setGenerator(matrixSource.get());
    // Taken after the binding, whose own event would otherwise be counted too.
    const size_t before = owner->changes();
    ma->update();
    ma->update();
    EXPECT_EQ(owner->changes(), before + 2);

    // Vector, quaternion, box, string and UUID attributes pull their own kind.
    ZMath::Vec3<float> v3(1, 2, 3);
    auto v3source = attribute<Vec3fAttribute>(&v3);
    ZMath::Vec4f v4(0.0f);
    auto v4target = attribute<Vec4fAttribute>(&v4);
    v4target->setGenerator(v3source.get());
    v4target->update();
    // The target asks its generator for a Vec4, so the reading rule applies and w is 0. Writing
    // the same Vec3 with setVec3f would give 1.
    expectFour(v4, 1, 2, 3, 0);
    ZUtils::String name("walk");
    auto textSource = attribute<StringAttribute>(&name);
    ZUtils::String copy;
    auto textTarget = attribute<StringAttribute>(&copy);
    textTarget->setGenerator(textSource.get());
    textTarget->update();
    EXPECT_EQ(copy, "walk");
}

TEST(TypedAttributes, ObjectAttributeHoldsItsObjectAndReportsTheObjectKind)
{
    auto owner = ZUtils::make<RecordingOwner>();
    auto first = ZUtils::make<RecordingOwner>();
    Ptr<Attribute> object = ZUtils::make<UnkAttribute>(3, 1, first.get(), false, owner.get());
    EXPECT_EQ(object->getType(), static_cast<uint32_t>(kAttributeObject));
    // One reference is the test's and one the attribute's, which shows that the attribute shares
    // ownership of its object.
    EXPECT_EQ(ZTest::refCount(first.get()), 2u);
    Ptr<AttributeOwner> asked;
    EXPECT_EQ(object->getUnknown(AttributeOwner::kIID, asked.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(asked.get(), first.get());
    // Gives back the reference that getUnknown added, so that the counts below are exact.
    asked = nullptr;
    EXPECT_EQ(object->getUnknown(Attribute::kIID, asked.putVoid()), ZUtils::kNoInterface);

    // Setting the object it holds keeps that object alive.
    RecordingOwner* raw = first.get();
    first = nullptr;
    // The attribute now has the last reference. Releasing the old object before adding a reference
    // to the new one would destroy the very object being set.
    EXPECT_EQ(object->setUnknown(raw), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::refCount(raw), 1u);
    EXPECT_EQ(object->setUnknown(nullptr), ZUtils::kSuccess);
    void* none = reinterpret_cast<void*>(1);
    // Holding no object is a valid state: the call succeeds and writes null over the marker.
    // Attributes bound to other kinds fail here and leave it alone.
    EXPECT_EQ(object->getUnknown(ZUtils::Unknown::kIID, &none), ZUtils::kSuccess);
    EXPECT_EQ(none, nullptr);
    // The two setUnknown calls are told, including the one that set the object already held.
    EXPECT_EQ(owner->changes(), 2u);
}

TEST(TypedAttributes, MappedAttributeForwardsUnderItsOwnIdAndTellsItsOwnerFirst)
{
    auto owner = ZUtils::make<RecordingOwner>();
    float f = 1.0f;
    auto target = attribute<FloatAttribute>(&f, true);
    // Id and slot belong to the mapped attribute, while kind, value and the read-only state come
    // from the target.
    Ptr<Attribute> mapped = ZUtils::make<MappedAttribute>(9, 2, target.get(), owner.get());
    EXPECT_EQ(mapped->getId(), 9u);
    EXPECT_EQ(mapped->getSlot(), 2u);
    EXPECT_EQ(mapped->getType(), static_cast<uint32_t>(kAttributeFloat));
    EXPECT_TRUE(mapped->isReadOnly());
    EXPECT_EQ(mapped->getFloat(), 1.0f);
    {
        ZTest::LogRecorder quiet;
        EXPECT_EQ(mapped->setFloat(2.0f), kAttributeReadOnly);
    }
    // The change is told before the write is forwarded, so "changed 9" appears although the target
    // refused the value. Owners can't take the event as proof of a new value.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"added 9", "changed 9"}));
    // Identity can be changed here, unlike on the member-bound attributes, which refuse both
    // calls.
    EXPECT_EQ(mapped->setId(10), ZUtils::kSuccess);
    EXPECT_EQ(mapped->setSlot(4), ZUtils::kSuccess);
    EXPECT_EQ(mapped->getId(), 10u);
    EXPECT_EQ(ZTest::refCount(target.get()), 2u);
    mapped = nullptr;
    // The removal is told under the id in force at that moment, 10, and not the 9 it was added
    // with.
    EXPECT_EQ(owner->events.back(), "removed 10");
    EXPECT_EQ(ZTest::refCount(target.get()), 1u);
}

TEST(TypedAttributes, DetachedAttributesReadZeroAndRefuseWrites)
{
    auto owner = ZUtils::make<RecordingOwner>();
    // The member lives on the heap so that it can go while the attribute is still held.
    auto* member = new float(4.0f);
    Ptr<AttributeBase> fa = ZUtils::make<FloatAttribute>(1, 0, member, false, owner.get());
    // Detaching has to come before the member is deleted, or the read below would touch freed
    // memory.
    fa->detach();
    delete member; // the object that owned the member is gone
    EXPECT_EQ(fa->getFloat(), 0.0f);
    EXPECT_EQ(fa->setFloat(1.0f), ZUtils::kFailure);
    EXPECT_EQ(owner->changes(), 0u);
    fa = nullptr;
    // A detached attribute no longer tells its owner anything, so not even its destruction is
    // recorded.
    EXPECT_EQ(owner->events, std::vector<std::string>{"added 1"});
}

} // namespace
