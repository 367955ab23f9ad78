// Messages and their typed fields.
#include <math.h>

#include "MessageTestSupport.h"

namespace MessageTest {
namespace {

using ZMessage::Field;
using ZUtils::Ptr;

// An arbitrary id that serves both as a source interface and as a UUID value.
constexpr ZUtils::UUID kSource = ZUtils::UUID::literal("{FC6ED54C-DB31-4B4C-BB9B-1FB1DF673D2E}");

TEST(MessageField, NewFieldIsBoolFalseWithIdZero)
{
    ZMessage::CField field;
    ASSERT_TRUE(field);
    EXPECT_EQ(field->getId(), 0u);
    EXPECT_EQ(field->getType(), Field::KindBool);
    EXPECT_FALSE(field->getBool());
}

// One field is reused for all the kinds, so each step also shows that a setter replaces the kind
// left by the one before.
TEST(MessageField, EachSetterStoresItsKindAndValue)
{
    ZMessage::CField field;
    field->setId(0x60007);
    EXPECT_EQ(field->getId(), 0x60007u);

    field->setInt(-7);
    EXPECT_EQ(field->getType(), Field::KindInt);
    EXPECT_EQ(field->getInt(), -7);

    field->setUInt(4000000000u);
    // 4000000000 is above INT32_MAX (2147483647), so a value squeezed through a signed integer
    // would not come back as the same kind and number.
    EXPECT_EQ(field->getType(), Field::KindUInt);
    EXPECT_EQ(field->getUInt(), 4000000000u);

    field->setFloat(2.5f);
    EXPECT_EQ(field->getType(), Field::KindFloat);
    EXPECT_EQ(field->getFloat(), 2.5f);

    field->setVec2f(ZMath::Vec2<float>(1, 2));
    // The out arguments start with values other than the stored ones, so a getter that reports
    // success without writing is noticed.
    ZMath::Vec2<float> v2(0, 0);
    EXPECT_EQ(field->getVec2f(v2), ZUtils::kSuccess);
    EXPECT_EQ(field->getType(), Field::KindVec2f);
    EXPECT_EQ(v2, ZMath::Vec2<float>(1, 2));

    field->setVec3f(ZMath::Vec3<float>(1, 2, 3));
    ZMath::Vec3<float> v3(0, 0, 0);
    EXPECT_EQ(field->getVec3f(v3), ZUtils::kSuccess);
    EXPECT_EQ(field->getType(), Field::KindVec3f);
    EXPECT_TRUE(v3.x == 1 && v3.y == 2 && v3.z == 3);

    field->setVec4f(ZMath::Vec4f(1, 2, 3, 4));
    ZMath::Vec4f v4(0.0f);
    EXPECT_EQ(field->getVec4f(v4), ZUtils::kSuccess);
    EXPECT_EQ(field->getType(), Field::KindVec4f);
    EXPECT_TRUE(v4.x == 1 && v4.y == 2 && v4.z == 3 && v4.w == 4);

    field->setQuat4f(ZMath::Quat4f(0, 0, 1, 0));
    ZMath::Quat4f q(0.0f);
    EXPECT_EQ(field->getQuat4f(q), ZUtils::kSuccess);
    EXPECT_EQ(field->getType(), Field::KindQuat4f);
    EXPECT_TRUE(q.x == 0 && q.y == 0 && q.z == 1 && q.w == 0);

    // Four different bytes, so that a swapped channel order changes the value.
    field->setColor4b(ZMath::Color4b(0x80FF4020u));
    ZMath::Color4b colour;
    EXPECT_EQ(field->getColor4b(colour), ZUtils::kSuccess);
    EXPECT_EQ(field->getType(), Field::KindColor4b);
    EXPECT_EQ(colour.value(), 0x80FF4020u);

    field->setUUID(kSource);
    ZUtils::UUID id{};
    EXPECT_EQ(field->getUUID(id), ZUtils::kSuccess);
    EXPECT_EQ(field->getType(), Field::KindUUID);
    EXPECT_EQ(id, kSource);
    EXPECT_EQ(field->getId(), 0x60007u); // values never touch the id
}

TEST(MessageField, NumbersConvertBetweenNumericKinds)
{
    // One stored value and what each of the four numeric getters has to make of it.
    struct Case {
        const char* name;
        std::function<void(Field*)> set;
        bool asBool;
        int32_t asInt;
        uint32_t asUInt;
        float asFloat;
    };
    // Integers convert by their bits: -1 reads as 0xFFFFFFFF and 2^31 as INT32_MIN. Floats are cut
    // towards zero, so 3.7 gives 3, and -3.7 gives -3, which is 4294967293 unsigned. A float out
    // of range stops at the limit, as 1e20 does at INT32_MAX and UINT32_MAX. NaN is true as a bool
    // but 0 as an integer. A kind that is not a number reads as false or 0.
    const Case cases[] = {
        {"true", [](Field* f) { f->setBool(true); }, true, 1, 1u, 1.0f},
        {"int -1", [](Field* f) { f->setInt(-1); }, true, -1, 0xFFFFFFFFu, -1.0f},
        {"uint 2^31", [](Field* f) { f->setUInt(0x80000000u); }, true, INT32_MIN, 0x80000000u, 2147483648.0f},
        {"float 3.7", [](Field* f) { f->setFloat(3.7f); }, true, 3, 3u, 3.7f},
        {"float -3.7", [](Field* f) { f->setFloat(-3.7f); }, true, -3, static_cast<uint32_t>(-3), -3.7f},
        {"float 1e20", [](Field* f) { f->setFloat(1e20f); }, true, INT32_MAX, UINT32_MAX, 1e20f},
        {"float NaN", [](Field* f) { f->setFloat(NAN); }, true, 0, 0u, NAN},
        {"float 0", [](Field* f) { f->setFloat(0.0f); }, false, 0, 0u, 0.0f},
        {"UUID", [](Field* f) { f->setUUID(kSource); }, false, 0, 0u, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZMessage::CField field;
        c.set(field.get());
        EXPECT_EQ(field->getBool(), c.asBool);
        EXPECT_EQ(field->getInt(), c.asInt);
        EXPECT_EQ(field->getUInt(), c.asUInt);
        // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
        if (isnan(c.asFloat))
            EXPECT_TRUE(isnan(field->getFloat()));
        else
            EXPECT_EQ(field->getFloat(), c.asFloat);
    }
}

TEST(MessageField, ReadingAnotherKindLeavesTheOutArgument)
{
    ZMessage::CField field;
    field->setInt(5);
    // The nines stand for the caller's earlier value: a getter that cleared its argument before
    // finding the wrong kind would be caught.
    ZMath::Vec3<float> v(9, 9, 9);
    EXPECT_EQ(field->getVec3f(v), ZUtils::kWrongKind);
    EXPECT_TRUE(v.x == 9 && v.y == 9 && v.z == 9);
    ZUtils::UUID id = kSource;
    EXPECT_EQ(field->getUUID(id), ZUtils::kWrongKind);
    EXPECT_EQ(id, kSource);
    Ptr<ZUtils::Unknown> object;
    EXPECT_EQ(field->getObject(ZUtils::Unknown::kIID, object.putVoid()), ZUtils::kWrongKind);
    // For an object the untouched result is a null pointer, so there is nothing to release after a
    // failed read.
    EXPECT_FALSE(object);
}

TEST(MessageField, ObjectFieldHoldsAReferenceUntilReplaced)
{
    bool destroyed = false;
    Ptr<Sender> object = make<Sender>(&destroyed);
    ZMessage::CField field;
    field->setObject(object.get());
    // One reference belongs to the test's pointer and one to the field.
    EXPECT_EQ(refCount(object.get()), 2u);
    field->setObject(object.get()); // the same object again keeps one reference
    EXPECT_EQ(refCount(object.get()), 2u);

    Ptr<ZUtils::Unknown> read;
    EXPECT_EQ(field->getObject(ZUtils::Unknown::kIID, read.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(read.get(), static_cast<ZUtils::Unknown*>(object.get()));
    // Sender does not implement Receiver. The kind is right but the interface is not, so the
    // result is kNoInterface and not kWrongKind.
    Ptr<ZMessage::Receiver> notOffered;
    EXPECT_EQ(field->getObject(notOffered.put()), ZUtils::kNoInterface);
    EXPECT_FALSE(notOffered);

    // Both pointers must go: read holds a reference of its own and would keep the object alive
    // past setInt.
    read = nullptr;
    object = nullptr;
    EXPECT_FALSE(destroyed);
    // Storing another kind releases the held object at once, not when the field is destroyed.
    field->setInt(1);
    EXPECT_TRUE(destroyed);

    // A null object is a value like any other: the kind becomes KindObject, and reading succeeds
    // with a null pointer where a wrong kind would fail.
    field->setObject(nullptr);
    EXPECT_EQ(field->getType(), Field::KindObject);
    EXPECT_EQ(field->getObject(ZUtils::Unknown::kIID, read.putVoid()), ZUtils::kSuccess);
    EXPECT_FALSE(read);
}

TEST(Message, KeepsTypeInterfaceAndFieldsByIdInOrder)
{
    Ptr<ZMessage::Message> message = makeMessage(5, kSource);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getType(), 5u);
    EXPECT_EQ(message->getInterfaceId(), kSource);

    bool destroyed = false;
    Ptr<Sender> database = make<Sender>(&destroyed);
    // The ids are added out of numeric order and with gaps, so a lookup has to go by id and not by
    // position.
    EXPECT_EQ(message->addObjectField(0, database.get()), ZUtils::kSuccess);
    EXPECT_EQ(message->addUUIDField(4, kSource), ZUtils::kSuccess);
    EXPECT_EQ(message->addIntField(1, 42), ZUtils::kSuccess);
    EXPECT_EQ(message->addBoolField(5, true), ZUtils::kSuccess);
    EXPECT_EQ(message->addFloatField(6, 0.5f), ZUtils::kSuccess);
    EXPECT_EQ(message->addInterfaceField(7, 0xDEADBEEFu), ZUtils::kSuccess);
    EXPECT_EQ(message->addIntField(1, 43), ZUtils::kSuccess); // a second field with id 1

    Ptr<Field> field;
    ASSERT_EQ(message->getField(1, field.put()), ZUtils::kSuccess);
    EXPECT_EQ(field->getInt(), 42); // the first of the id
    ASSERT_EQ(message->getField(4, field.put()), ZUtils::kSuccess);
    ZUtils::UUID id{};
    field->getUUID(id);
    EXPECT_EQ(id, kSource);
    ASSERT_EQ(message->getField(5, field.put()), ZUtils::kSuccess);
    EXPECT_TRUE(field->getBool());
    ASSERT_EQ(message->getField(6, field.put()), ZUtils::kSuccess);
    EXPECT_EQ(field->getFloat(), 0.5f);
    ASSERT_EQ(message->getField(7, field.put()), ZUtils::kSuccess);
    // An interface field is read back through the unsigned getter.
    EXPECT_EQ(field->getUInt(), 0xDEADBEEFu);

    // Ends both fields with id 1: had only the one holding 42 gone, the next lookup would find 43.
    EXPECT_EQ(message->removeField(1), ZUtils::kSuccess);
    EXPECT_EQ(message->getField(1, field.put()), ZUtils::kFailure);
    // The pointer still held field 7 before the failed lookup, which has to leave it empty and not
    // stale.
    EXPECT_FALSE(field);
    EXPECT_EQ(message->removeField(1), ZUtils::kFailure);

    database = nullptr;
    EXPECT_FALSE(destroyed); // field 0 holds it
    // The last reference to the message: its fields go with it, and field 0 releases the object.
    message = nullptr;
    EXPECT_TRUE(destroyed);
}

TEST(Message, AddFieldRefusesNull)
{
    Ptr<ZMessage::Message> message = makeMessage(1, kSource);
    // The refusal is expected, so errors with this result are kept quiet until the end of the
    // test.
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    EXPECT_EQ(message->addField(nullptr), ZUtils::kFailure);
}

} // namespace
} // namespace MessageTest
