// The change-attribute element: the value it writes at known plan times for every
// kind it handles, its run inside a plan (also paused), the target's reset when the
// attribute is chosen, and its stored form.
#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "zsshowplandesign/StandardElements.h"
#include "ztest/LogRecorder.h"

namespace PlanElementsTest {
namespace {

constexpr uint32_t kValue = 0x7B001;

struct KindCase {
    const char* kind;
    std::function<void(ZShell::Attribute*)> setStart;
    std::function<void(ZMessage::Field*)> setTarget;
    // The attribute's text after start (fraction 0), ticks at fractions 0.25, 0.5 and
    // 1.25, and stop.
    std::vector<std::string> written;
};

std::string text(ZShell::Attribute* attribute)
{
    return attribute->getString();
}

// 90 degrees about y; half way is 45 degrees.
const ZMath::Quat4f kQuarterTurn(0.0f, sinf(static_cast<float>(M_PI) / 4.0f), 0.0f,
                                 cosf(static_cast<float>(M_PI) / 4.0f));

std::string colorText(float fraction)
{
    ZShell::CAttribute attribute;
    attribute->setColor4b(ZMath::interpolate(fraction, ZMath::Color4b(0, 0, 0, 255), ZMath::Color4b(200, 100, 40, 55)));
    return attribute->getString();
}

const KindCase kKinds[] = {
    {"bool", [](auto* a) { a->setBool(false); }, [](auto* f) { f->setBool(true); }, {"0", "0", "1", "1", "1"}},
    // 10 + truncate(-2.5) = 8; past the end the share keeps growing.
    {"int32", [](auto* a) { a->setInt(10); }, [](auto* f) { f->setInt(0); }, {"10", "8", "5", "-2", "0"}},
    // The difference wraps in 32 bits (3 here): the value goes up through the top.
    {"int32 wrapping",
     [](auto* a) { a->setInt(INT32_MAX - 1); },
     [](auto* f) { f->setInt(INT32_MIN + 1); },
     {"2147483646", "2147483646", "2147483647", "-2147483647", "-2147483647"}},
    // The difference is read as signed: a smaller target counts down, wrapping below 0.
    {"uint32", [](auto* a) { a->setUInt(10); }, [](auto* f) { f->setUInt(0); }, {"10", "8", "5", "4294967294", "0"}},
    {"float",
     [](auto* a) { a->setFloat(0.0f); },
     [](auto* f) { f->setFloat(10.0f); },
     {"0.000000", "2.500000", "5.000000", "12.500000", "10.000000"}},
    {"Vec2f",
     [](auto* a) {
         a->setVec2f({0.0f, 4.0f});
     },
     [](auto* f) {
         f->setVec2f({4.0f, 0.0f});
     },
     {"(0.000000, 4.000000)", "(1.000000, 3.000000)", "(2.000000, 2.000000)", "(5.000000, -1.000000)",
      "(4.000000, 0.000000)"}},
    {"Vec3f",
     [](auto* a) {
         a->setVec3f({0.0f, 0.0f, 0.0f});
     },
     [](auto* f) {
         f->setVec3f({4.0f, 8.0f, -4.0f});
     },
     {"(0.000000, 0.000000, 0.000000)", "(1.000000, 2.000000, -1.000000)", "(2.000000, 4.000000, -2.000000)",
      "(5.000000, 10.000000, -5.000000)", "(4.000000, 8.000000, -4.000000)"}},
    {"Vec4f",
     [](auto* a) {
         a->setVec4f({0.0f, 0.0f, 0.0f, 1.0f});
     },
     [](auto* f) {
         f->setVec4f({4.0f, -4.0f, 8.0f, 1.0f});
     },
     {"(0.000000, 0.000000, 0.000000, 1.000000)", "(1.000000, -1.000000, 2.000000, 1.000000)",
      "(2.000000, -2.000000, 4.000000, 1.000000)", "(5.000000, -5.000000, 10.000000, 1.000000)",
      "(4.000000, -4.000000, 8.000000, 1.000000)"}},
    // The spherical rule stops at the target.
    {"Quat4f",
     [](auto* a) {
         a->setQuat4f({0.0f, 0.0f, 0.0f, 1.0f});
     },
     [](auto* f) { f->setQuat4f(kQuarterTurn); },
     {"(0.000000, 0.000000, 0.000000, 1.000000)", "(0.000000, 0.195090, 0.000000, 0.980785)",
      "(0.000000, 0.382683, 0.000000, 0.923880)", "(0.000000, 0.707107, 0.000000, 0.707107)",
      "(0.000000, 0.707107, 0.000000, 0.707107)"}},
    {"Color4b",
     [](auto* a) { a->setColor4b(ZMath::Color4b(0, 0, 0, 255)); },
     [](auto* f) { f->setColor4b(ZMath::Color4b(200, 100, 40, 55)); },
     {colorText(0.0f), colorText(0.25f), colorText(0.5f), colorText(1.25f), "(200, 100, 40, 55)"}},
};

class ChangeAttribute : public ::testing::Test {
protected:
    // An element over the target's attribute, from 1 s lasting 2 s.
    void SetUp() override
    {
        target->add(kValue);
        ASSERT_TRUE(element);
        place(element.get(), seconds(1), seconds(2));
        element->setAttributeProvider(target.get());
        element->setAttributeId({kValue, 0});
        ASSERT_EQ(executor.query(element.get()), ZUtils::kSuccess);
    }
    ZShell::Attribute* attribute() { return (*target)[kValue]; }

    ZUtils::Ptr<Target> target = ZUtils::make<Target>();
    ZShowPlan::CChangeAttributeElement element;
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
};

TEST_F(ChangeAttribute, WritesEachKindAtTheFractionOfItsTime)
{
    for (const KindCase& row : kKinds) {
        SCOPED_TRACE(row.kind);
        row.setStart(attribute());
        ZMessage::CField goal;
        row.setTarget(goal.get());
        element->setTargetValue(goal.get());

        std::vector<std::string> written;
        EXPECT_EQ(executor->start(), ZUtils::kSuccess);
        written.push_back(text(attribute()));
        for (double at : {1.5, 2.0, 3.5}) {
            EXPECT_EQ(executor->tick(seconds(at)), ZUtils::kSuccess);
            written.push_back(text(attribute()));
        }
        EXPECT_EQ(executor->stop(), ZUtils::kSuccess);
        written.push_back(text(attribute()));
        EXPECT_EQ(written, row.written);
    }
}

TEST_F(ChangeAttribute, RunsInAPlanAndAPauseSetsTheTarget)
{
    attribute()->setFloat(0.0f);
    element->setTargetValue(floatField(10.0f).get());
    PlanRun run({element.get()});
    run.start();
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        run.tick(0.5f);
        seen.push_back(attribute()->getFloat());
    }
    // Untouched until 1 s, then a quarter more every half second.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.0f, 2.5f, 5.0f}));

    run.executive->pause();
    EXPECT_EQ(attribute()->getFloat(), 10.0f) << "a pause writes the target at once";
    attribute()->setFloat(4.0f);
    run.executive->resume();
    run.tick(0.5f);
    // The resume at 2.5 s captures 4 as the new start; the fraction still counts from
    // 1 s: three quarters of the way from 4 to 10.
    EXPECT_EQ(attribute()->getFloat(), 8.5f);
    for (int i = 0; i < 3; ++i)
        run.tick(0.5f);
    EXPECT_EQ(attribute()->getFloat(), 10.0f);
    EXPECT_FALSE(run.isRunning());
}

TEST_F(ChangeAttribute, ADurationOfZeroWritesTheTargetAtOnce)
{
    place(element.get(), seconds(1), Time(0));
    attribute()->setInt(3);
    ZMessage::CField goal;
    goal->setInt(-7);
    element->setTargetValue(goal.get());
    executor->start();
    EXPECT_EQ(attribute()->getInt(), -7);
}

// Far past a very short element the integer share outgrows every 64-bit number: it
// stops at the range's end instead of overflowing the conversion.
TEST_F(ChangeAttribute, AnIntegerFarPastTheEndStaysDefined)
{
    place(element.get(), Time(0), Time(1));
    attribute()->setInt(0);
    ZMessage::CField goal;
    goal->setInt(2000000000);
    element->setTargetValue(goal.get());
    executor->start();
    EXPECT_EQ(executor->tick(seconds(100000)), ZUtils::kSuccess);
    EXPECT_EQ(attribute()->getInt(), -1) << "the largest share, wrapped into 32 bits";
    executor->stop();
    EXPECT_EQ(attribute()->getInt(), 2000000000);
}

TEST_F(ChangeAttribute, ChoosingAnAttributeTakesItsValueAsTarget)
{
    ZUtils::Ptr<ZMessage::Field> chosen = floatField(5.0f);
    element->setTargetValue(chosen.get());
    element->setAttributeProvider(target.get());
    element->setAttributeId({kValue, 0});
    ZUtils::Ptr<ZMessage::Field> kept;
    element->getTargetValue(kept.put());
    EXPECT_EQ(kept.get(), chosen.get()) << "the same object and attribute again change nothing";

    target->add(0x7B002)->setVec3f({1.0f, 2.0f, 3.0f});
    element->setAttributeId({0x7B002, 0});
    ZUtils::Ptr<ZMessage::Field> goal;
    element->getTargetValue(goal.put());
    ASSERT_TRUE(goal);
    ZMath::Vec3<float> value(0.0f);
    goal->getVec3f(value);
    EXPECT_EQ(goal->getType(), ZMessage::Field::KindVec3f);
    EXPECT_EQ(value.y, 2.0f);

    element->setAttributeId({0x7B0FF, 0});
    element->getTargetValue(goal.put());
    EXPECT_FALSE(goal) << "an attribute the object does not have empties the target";

    // Without a target nothing runs.
    attribute()->setFloat(1.0f);
    executor->start();
    executor->tick(seconds(2));
    executor->stop();
    EXPECT_EQ(attribute()->getFloat(), 1.0f);
}

TEST_F(ChangeAttribute, AnUnsupportedKindIsSetToFalse)
{
    attribute()->setMatrix4f(ZMath::Matrix4f::identity);
    element->setTargetValue(floatField(1.0f).get());
    executor->start();
    EXPECT_EQ(attribute()->getType(), ZShell::kAttributeBool);
    EXPECT_FALSE(attribute()->getBool());
}

TEST_F(ChangeAttribute, KeepsItsSettingsAndTargetWhenStored)
{
    element->setAttributeProvider(nullptr); // the test's object is not stored
    ZMessage::CField goal;
    goal->setColor4b(ZMath::Color4b(1, 2, 3, 4));
    element->setTargetValue(goal.get());
    auto read = storedCopy<ZShowPlan::ChangeAttributeElement>(element.get());
    ASSERT_TRUE(read);
    ZShowPlan::AttributeId id;
    read->getAttributeId(&id);
    EXPECT_EQ(id.symbol, kValue);
    ZUtils::Ptr<ZMessage::Field> value;
    read->getTargetValue(value.put());
    ASSERT_TRUE(value);
    ZMath::Color4b color;
    value->getColor4b(color);
    EXPECT_EQ(color.value(), ZMath::Color4b(1, 2, 3, 4).value());
    EXPECT_EQ(timeOf(read.get(), ZShowPlan::kEndPoint), seconds(3));

    // A value of a kind the element does not handle is stored as none, with a warning.
    ZTest::LogRecorder log;
    ZMessage::CField object;
    object->setObject(target.get());
    element->setTargetValue(object.get());
    read = storedCopy<ZShowPlan::ChangeAttributeElement>(element.get());
    ASSERT_TRUE(read);
    read->getTargetValue(value.put());
    EXPECT_FALSE(value);
    EXPECT_EQ(log.count("Unsupported value type 13 for ChangeAttributeElement"), 1u);
}

} // namespace
} // namespace PlanElementsTest
