// Calling described methods on a live component: integer, float, pointer, string and
// interface arguments and results, overloads in declaration order, descriptions read
// back from a stream, and the calls that are refused.
#include <gtest/gtest.h>

#include <string.h>

#include "ReflectionTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zreflection/Reflection.h"
#include "zreflectiontest/DescribedMethod.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace ReflectionTest {
namespace {

using ZReflectionTest::describe;
using ZReflectionTest::TypeSpec;

// The component called through its description; operations in declaration order.
class Calculator : public ZUtils::Unknown {
public:
    Z_INTERFACE(Calculator, ZUtils::Unknown, "{5E0C1A7E-0000-4000-8000-0000000000C1}");

    // The order of these declarations matters: describeCalculator lists the same methods in the
    // same order, and the table places used for a call are worked out from that list.
    virtual int32_t add(int32_t a, int32_t b) = 0;
    virtual float scale(float value, double factor) = 0;
    virtual int64_t widen(int64_t value, int16_t small, int8_t tiny, bool negate) = 0;
    virtual uint32_t length(const char* text) = 0;
    virtual Calculator* self() = 0;
    virtual int32_t askPeer(Calculator* peer) = 0;
    virtual void remember(int32_t value) = 0;
    virtual int32_t add(int32_t a) = 0; // an overload declared after other methods
    virtual const char* label() = 0;
    virtual int16_t halve(int16_t value) = 0;
    virtual double average(int32_t* values, uint32_t count) = 0;
};

// Each method gives a result that depends on its arguments or is a fixed, known value, so a call
// that reaches the wrong method or passes a wrong value shows up in the result.
class CalculatorImpl final : public ZUtils::Implement<Calculator> {
public:
    int32_t add(int32_t a, int32_t b) override { return a + b; }
    float scale(float value, double factor) override { return static_cast<float>(value * factor); }
    int64_t widen(int64_t value, int16_t small, int8_t tiny, bool negate) override
    {
        const int64_t sum = value + small + tiny;
        return negate ? -sum : sum;
    }
    uint32_t length(const char* text) override { return static_cast<uint32_t>(strlen(text)); }
    // No reference is added, so the caller must not release the result.
    Calculator* self() override { return this; }
    int32_t askPeer(Calculator* peer) override { return peer->add(20, 22); }
    void remember(int32_t value) override { remembered = value; }
    // The 1000 tells this overload from the one with two arguments.
    int32_t add(int32_t a) override { return a + 1000; }
    const char* label() override { return "calculator"; }
    int16_t halve(int16_t value) override { return static_cast<int16_t>(value / 2); }
    double average(int32_t* values, uint32_t count) override
    {
        double sum = 0;
        for (uint32_t i = 0; i < count; ++i)
            sum += values[i];
        // An empty array gives 0 and avoids dividing by zero.
        return count ? sum / count : 0;
    }

    // Lets a test see that a method without a result has really run.
    int32_t remembered = 0;
};

// Must mirror Calculator method by method, the second "add" included. Moving, leaving out or
// adding an entry would shift the table places of others, and calls would land in the wrong
// method.
ZUtils::Ptr<Interface> describeCalculator()
{
    using namespace ZReflection;
    // A TypeSpec is signed unless its flags say otherwise, so u32 passes 0 to become unsigned.
    const TypeSpec i32{kKindInt}, u32{kKindInt, 0}, f32{kKindFloat}, f64{kKindDouble};
    ZUtils::Ptr<Interface> description = makeInterface("Test::Calculator", &Calculator::kIID, 3);
    describe(description.get(), "add", i32, {i32, i32});
    describe(description.get(), "scale", f32, {f32, f64});
    describe(description.get(), "widen", {kKindLongLong}, {{kKindLongLong}, {kKindShort}, {kKindChar}, {kKindBool, 0}});
    describe(description.get(), "length", u32, {{kKindChar, kTypeSigned | kTypeConst, 1}});
    // A named type with one star and neither interface nor type name: enough for a call, because a
    // pointer is passed the same way whatever it points to.
    describe(description.get(), "self", {kKindNamed, 0, 1}, {});
    describe(description.get(), "askPeer", i32, {{kKindNamed, 0, 1}});
    describe(description.get(), "remember", {kKindVoid}, {i32});
    describe(description.get(), "add", i32, {i32});
    describe(description.get(), "label", {kKindChar, kTypeSigned | kTypeConst, 1}, {});
    describe(description.get(), "halve", {kKindShort}, {{kKindShort}});
    describe(description.get(), "average", f64, {{kKindInt, kTypeSigned, 1}, u32});
    return description;
}

// The overload number counts the methods of that name in declaration order, with 0 for the first;
// "add" with 1 is the one that takes a single argument.
ZUtils::Ptr<Method> method(Interface* description, const char* name, uint32_t overload = 0)
{
    ZUtils::Ptr<Method> found;
    EXPECT_EQ(description->getMethod(name, overload, found.put()), ZUtils::kSuccess);
    return found;
}

// Each test gets a fresh description and a fresh component, so edits to a description do not reach
// the next test.
class Invoke : public ::testing::Test {
protected:
    void SetUp() override
    {
        description = describeCalculator();
        ASSERT_TRUE(description);
        component = ZUtils::make<CalculatorImpl>();
        // The cast to Calculator comes before the conversion to void*, because invoke receives a
        // bare address and needs that of the Calculator part. The pointer holds no reference;
        // component keeps the object alive.
        object = static_cast<Calculator*>(component.get());
    }

    ZUtils::Ptr<Interface> description;
    ZUtils::Ptr<CalculatorImpl> component;
    void* object = nullptr;
};

TEST_F(Invoke, IntegerFloatAndOverloadedMethods)
{
    int32_t a = 40, b = 2, sum = 0;
    // An argument that is not a pointer is passed by the address of its value, in declaration
    // order.
    void* addArguments[] = {&a, &b};
    ASSERT_EQ(method(description.get(), "add")->invoke(object, addArguments, &sum), ZUtils::kSuccess);
    EXPECT_EQ(sum, 42);

    // The later-declared overload sits after "remember" in the table.
    int32_t one = 1;
    void* overloadArguments[] = {&one};
    ASSERT_EQ(method(description.get(), "add", 1)->invoke(object, overloadArguments, &sum), ZUtils::kSuccess);
    EXPECT_EQ(sum, 1001);

    float value = 1.5f, scaled = 0;
    double factor = 3.0;
    void* scaleArguments[] = {&value, &factor};
    ASSERT_EQ(method(description.get(), "scale")->invoke(object, scaleArguments, &scaled), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(scaled, 4.5f);

    // The value needs more than 32 bits and the two narrow ones are negative, so a cut-off value
    // or a lost sign would change the sum: 2^40 - 300 - 7, then negated.
    int64_t big = int64_t(1) << 40, widened = 0;
    int16_t small = -300;
    int8_t tiny = -7;
    bool negate = true;
    void* widenArguments[] = {&big, &small, &tiny, &negate};
    ASSERT_EQ(method(description.get(), "widen")->invoke(object, widenArguments, &widened), ZUtils::kSuccess);
    EXPECT_EQ(widened, -((int64_t(1) << 40) - 307));
}

// Pointer arguments go into the array as they are, without another level of address, unlike the
// numbers in the test above.
TEST_F(Invoke, PointerStringAndInterfaceArgumentsAndResults)
{
    const char* text = "seven c";
    uint32_t length = 0;
    // The array holds void*, so the const has to be cast away; length only reads the text.
    void* lengthArguments[] = {const_cast<char*>(text)};
    ASSERT_EQ(method(description.get(), "length")->invoke(object, lengthArguments, &length), ZUtils::kSuccess);
    EXPECT_EQ(length, 7u);

    Calculator* self = nullptr;
    // A method without arguments may be called with a null argument array.
    ASSERT_EQ(method(description.get(), "self")->invoke(object, nullptr, &self), ZUtils::kSuccess);
    EXPECT_EQ(self, object);

    // The peer lives on the stack, which works because askPeer neither keeps it nor releases it.
    // It answers with 20 + 22.
    CalculatorImpl peer;
    int32_t answer = 0;
    void* peerArguments[] = {static_cast<Calculator*>(&peer)};
    ASSERT_EQ(method(description.get(), "askPeer")->invoke(object, peerArguments, &answer), ZUtils::kSuccess);
    EXPECT_EQ(answer, 42);

    const char* label = nullptr;
    ASSERT_EQ(method(description.get(), "label")->invoke(object, nullptr, &label), ZUtils::kSuccess);
    EXPECT_STREQ(label, "calculator");

    int32_t values[] = {1, 2, 6};
    uint32_t count = 3;
    double average = 0;
    // Both forms in one call: the array is passed as the pointer itself, the count by its address.
    // The average is (1 + 2 + 6) / 3 = 3.
    void* averageArguments[] = {values, &count};
    ASSERT_EQ(method(description.get(), "average")->invoke(object, averageArguments, &average), ZUtils::kSuccess);
    EXPECT_DOUBLE_EQ(average, 3.0);
}

TEST_F(Invoke, ResultsWriteOnlyTheirOwnBytesAndMayBeDropped)
{
    int16_t value = 300;
    // The second element is a guard right behind the result: a write wider than two bytes would
    // change 0x5A5A.
    int16_t halves[2] = {0, 0x5A5A};
    void* arguments[] = {&value};
    ASSERT_EQ(method(description.get(), "halve")->invoke(object, arguments, &halves[0]), ZUtils::kSuccess);
    EXPECT_EQ(halves[0], 150);
    EXPECT_EQ(halves[1], 0x5A5A);

    int32_t remembered = 77;
    void* rememberArguments[] = {&remembered};
    // A void method needs no place for a result.
    ASSERT_EQ(method(description.get(), "remember")->invoke(object, rememberArguments, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(component->remembered, 77);
    int32_t a = 1, b = 2;
    void* addArguments[] = {&a, &b};
    // A result the caller does not want is dropped by passing null, even though the method returns
    // a value.
    EXPECT_EQ(method(description.get(), "add")->invoke(object, addArguments, nullptr), ZUtils::kSuccess);
}

// A description edited after its first call is called with the edited signature.
TEST_F(Invoke, EditedDescriptionsAreCalledWithTheirNewSignature)
{
    // The same view is kept through the edits, so the second call shows that nothing from the
    // first signature is reused.
    ZUtils::Ptr<Method> halve = method(description.get(), "halve");
    int16_t value = -200;
    int16_t half = 0;
    void* arguments[] = {&value};
    ASSERT_EQ(halve->invoke(object, arguments, &half), ZUtils::kSuccess);
    EXPECT_EQ(half, -100);
    // Described as giving a char now: only its byte (0x9C of -100) is received.
    ZUtils::Ptr<Type> result;
    ASSERT_EQ(halve->getReturnType(result.put()), ZUtils::kSuccess);
    ASSERT_EQ(result->setKind(ZReflection::kKindChar), ZUtils::kSuccess);
    // Cleared first so that the upper byte shows whether it was written: -100 is 0xFF9C in 16
    // bits, and receiving only the low byte leaves 0x009C.
    half = 0;
    ASSERT_EQ(halve->invoke(object, arguments, &half), ZUtils::kSuccess);
    EXPECT_EQ(half, 0x9C);

    // A refused signature mended afterwards is called.
    ZUtils::Ptr<Method> add = method(description.get(), "add");
    ZUtils::Ptr<Type> second;
    ASSERT_EQ(add->getArgument(1, nullptr, second.put()), ZUtils::kSuccess);
    // setKind accepts this kind without complaint; it is the call that refuses it.
    ASSERT_EQ(second->setKind(11), ZUtils::kSuccess);
    int32_t a = 1, b = 2, sum = 0;
    void* addArguments[] = {&a, &b};
    EXPECT_EQ(add->invoke(object, addArguments, &sum), ZUtils::kInvalidData);
    // The edit lifts the earlier refusal, and the same view can be called again.
    ASSERT_EQ(second->setKind(ZReflection::kKindInt), ZUtils::kSuccess);
    ASSERT_EQ(add->invoke(object, addArguments, &sum), ZUtils::kSuccess);
    EXPECT_EQ(sum, 3);
}

// The reloaded description is used on the same live component. Calling the second "add" needs its
// overload number, its table place and its types to have survived the stream.
TEST_F(Invoke, DescriptionReadBackFromAStream)
{
    ZUtils::Ptr<Interface> reloaded = roundTripAs<Interface>(description.get(), ZIO::CBinaryCodec::kCLSID);
    ASSERT_TRUE(reloaded);
    int32_t one = 1, sum = 0;
    void* arguments[] = {&one};
    ASSERT_EQ(method(reloaded.get(), "add", 1)->invoke(object, arguments, &sum), ZUtils::kSuccess);
    EXPECT_EQ(sum, 1001);
}

// First come signatures that cannot be called at all, then a good signature called with something
// missing. Both end in kInvalidData.
TEST_F(Invoke, UnpassableSignaturesAndMissingValuesAreRefused)
{
    using namespace ZReflection;
    ZUtils::Ptr<Interface> odd = makeInterface("Test::Odd");
    // A named type without a star would have to be passed by value, which is refused.
    describe(odd.get(), "byValue", {kKindInt}, {{kKindNamed}});
    describe(odd.get(), "function", {kKindFunction}, {});
    describe(odd.get(), "unknown", {kKindInt}, {{11}});
    // One argument more than the limit; the parentheses choose the vector constructor that takes a
    // count and a value.
    describe(odd.get(), "many", {kKindVoid}, std::vector<TypeSpec>(kMaxInvokeArguments + 1, TypeSpec{kKindInt}));
    int32_t scratch = 0;
    void* arguments[kMaxInvokeArguments + 1] = {};
    for (const char* name : {"byValue", "function", "unknown", "many"}) {
        SCOPED_TRACE(name);
        ZUtils::Ptr<Method> refused = method(odd.get(), name);
        EXPECT_EQ(refused->invoke(object, arguments, &scratch), ZUtils::kInvalidData);
        // The refusal stays with the view.
        EXPECT_EQ(refused->invoke(object, arguments, &scratch), ZUtils::kInvalidData);
    }

    int32_t a = 1;
    // The second argument has no value to read, so the call is refused although the first one is
    // present.
    void* missing[] = {&a, nullptr};
    EXPECT_EQ(method(description.get(), "add")->invoke(object, missing, &scratch), ZUtils::kInvalidData);
    EXPECT_EQ(method(description.get(), "add")->invoke(nullptr, missing, &scratch), ZUtils::kInvalidData);
    // A null array is refused here because "add" takes arguments; "self", which takes none,
    // accepts it.
    EXPECT_EQ(method(description.get(), "add")->invoke(object, nullptr, &scratch), ZUtils::kInvalidData);
}

} // namespace
} // namespace ReflectionTest
