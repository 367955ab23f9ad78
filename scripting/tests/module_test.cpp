#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "class/ClassImpl.h"
#include "ztest/LogRecorder.h"

using namespace RuntimeTest;
using ZScripting::Class;
using ZScripting::MemberDefinition;
using ZScripting::Value;

namespace {

// A counter object: its datum is a heap int kept by the test; "x" is read-only.
int32_t sStoredX = 0;
ZUtils::Result sWriteInCreate = 0;
int32_t sDatum = 0;

void counterInit(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    result->set(program.get(), reinterpret_cast<ZScripting::DataWord>(&sDatum));
}

void counterX(ZScripting::Frame* frame)
{
    if (frame->argumentCount() == 1) {
        sStoredX = frame->arguments()[0]->toInt();
        return;
    }
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    result->setInt(sStoredX);
}

void counterCreate(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> object;
    frame->objectContext(object.put());
    ZUtils::Ptr<Class> program;
    object->getClass(program.put());
    sWriteInCreate = program->setMember(object.get(), "x", frame->arguments()[0]);
}

TEST(NativeProgram, ReadOnlyMembersAreWritableOnlyDuringConstruction)
{
    const MemberDefinition members[] = {
        {"__INIT", nullptr, nullptr, counterInit},
        {"create", nullptr, "(int:void)", counterCreate},
        {"x", nullptr, "readonly int", counterX},
        {},
    };
    ZScripting::ClassDefinition definition;
    definition.name = "Counter";
    definition.flags = ZScripting::kUncountedData;
    definition.members = members;
    auto counter = ZScripting::createClass(definition);
    auto object = ZScripting::newValue();
    auto start = intValue(42);
    Value* arguments[] = {start.get()};
    ASSERT_EQ(counter->initObject(nullptr, 1, arguments, object.get()), ZUtils::kSuccess);
    EXPECT_EQ(sWriteInCreate, ZUtils::kSuccess);
    EXPECT_EQ(object->getData(), reinterpret_cast<ZScripting::DataWord>(&sDatum));
    auto x = ZScripting::newValue();
    ASSERT_EQ(counter->getMember(object.get(), "x", x.get()), ZUtils::kSuccess);
    EXPECT_EQ(x->toInt(), 42);
    auto other = intValue(7);
    EXPECT_EQ(counter->setMember(object.get(), "x", other.get()), ZScripting::kCannotWrite);
    EXPECT_EQ(sStoredX, 42);

    auto plain = program("NoInit", nullptr);
    EXPECT_EQ(plain->initObject(nullptr, 0, nullptr, object.get()), ZScripting::kNotFound);
}

void moduleF(ZScripting::Frame* frame)
{
    answer(frame, "module f");
}

TEST(NativeProgram, ProgramValuesForwardToTheirModule)
{
    const MemberDefinition members[] = {
        {"f", nullptr, "(:string)", moduleF}, {"`+", nullptr, "(mixed:mixed)", moduleF}, {}};
    auto module = program("Forwarding", members);
    auto value = programValue(module.get());
    ZUtils::Ptr<Class> programType;
    value->getClass(programType.put());
    ASSERT_EQ(programType->typeChar(), 'p');
    auto result = ZScripting::newValue();
    ASSERT_EQ(programType->invoke(value.get(), "f", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    EXPECT_STREQ(result->toString(), "module f");
    EXPECT_EQ(programType->invoke(value.get(), "`+", 0, 0, nullptr, result.get()), ZScripting::kNotFound);

    auto function = ZScripting::newValue();
    ASSERT_EQ(programType->getMember(value.get(), "f", function.get()), ZUtils::kSuccess);
    ASSERT_EQ(typeCharOf(function.get()), 'F');
    auto* f = reinterpret_cast<ZScripting::Function*>(function->getData());
    EXPECT_STREQ(f->name(), "f");
    auto called = ZScripting::newValue();
    ASSERT_EQ(f->call(0, 0, nullptr, called.get()), ZUtils::kSuccess);
    EXPECT_STREQ(called->toString(), "module f");
    EXPECT_EQ(f->setProperty("p", called.get()), ZUtils::kFailure);
}

TEST(NativeProgram, DottedNamesNestInTheirModule)
{
    auto binding = defaultBinding();
    const MemberDefinition members[] = {{"f", nullptr, "(:string)", moduleF}, {}};
    ZScripting::ModuleBuilder outer(binding.get(), "NestingHost", nullptr, 0, nullptr, nullptr, members, nullptr);
    ASSERT_NE(outer.program(), nullptr);
    const MemberDefinition self[] = {{"g", nullptr, "(%t:int)", moduleF}, {}};
    auto inner = program("NestingHost.Inner", self);
    EXPECT_STREQ(inner->getName(), "NestingHost.Inner");
    EXPECT_EQ(typeText(inner.get(), "g"), "(NestingHost.Inner:int)");
    auto nested = ZScripting::newValue();
    ASSERT_EQ(outer.program()->getMember(nullptr, "Inner", nested.get()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(nested.get()), 'p');
    EXPECT_EQ(nested->getData(), reinterpret_cast<ZScripting::DataWord>(inner.get()));

    ZUtils::Ptr<Class> found;
    ASSERT_EQ(binding->findProgram("NestingHost.Inner", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), inner.get());

    ZTest::LogRecorder log;
    auto orphan = program("NoSuchModule.Orphan", self);
    EXPECT_EQ(log.count("Cannot find module 'NoSuchModule' when defining class 'NoSuchModule.Orphan'"), 1u);
    EXPECT_STREQ(orphan->getName(), "NoSuchModule.Orphan");
    EXPECT_EQ(typeText(orphan.get(), "g"), "(NoSuchModule.Orphan:int)");
}

TEST(NativeProgram, ModuleBuilderCompletesAnExistingModule)
{
    auto binding = defaultBinding();
    const MemberDefinition first[] = {{"a", nullptr, "(:string)", moduleF}, {}};
    const MemberDefinition second[] = {{"b", nullptr, "(:string)", moduleF}, {}};
    ZScripting::ModuleBuilder one(binding.get(), "Completed", "first", 0, nullptr, nullptr, first, nullptr);
    ZUtils::Ptr<ZUtils::StringCollector> before;
    binding->getProgramNames(before.put());
    ZScripting::ModuleBuilder two(binding.get(), "Completed", nullptr, 0, nullptr, nullptr, second, nullptr);
    ZUtils::Ptr<ZUtils::StringCollector> after;
    binding->getProgramNames(after.put());
    EXPECT_EQ(one.program(), two.program());
    EXPECT_EQ(before->remaining(), after->remaining()) << "nothing new registered";
    EXPECT_EQ(typeText(two.program(), "a"), "(:string)");
    EXPECT_EQ(typeText(two.program(), "b"), "(:string)");
    EXPECT_STREQ(two.program()->getDescription(), "first");
}

// A program completed by a second definition keeps the flags of the first: whether its
// data words are counted engine objects cannot change under the values holding them.
TEST(NativeProgram, ACompletingDefinitionAddsToTheProgramsFlags)
{
    auto binding = defaultBinding();
    const MemberDefinition first[] = {{"a", nullptr, "(:string)", moduleF}, {}};
    const MemberDefinition second[] = {{"b", nullptr, "(:string)", moduleF}, {}};
    ZScripting::ModuleBuilder one(binding.get(), "Flagged", nullptr, ZScripting::kUncountedData, nullptr, nullptr,
                                  first, nullptr);
    ZScripting::ModuleBuilder two(binding.get(), "Flagged", nullptr, 0x10 | ZScripting::kDefineReplace, nullptr,
                                  nullptr, second, nullptr);
    auto* program = dynamic_cast<ZScripting::ClassImpl*>(two.program());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->flags(), ZScripting::kUncountedData | 0x10u);
}

TEST(NativeProgram, DescribeWithoutSprintfNamesTheProgram)
{
    auto foo = program("Foo", nullptr);
    auto object = ZScripting::newValue();
    object->set(foo.get(), 0);
    EXPECT_STREQ(foo->describe(object.get(), 0, nullptr), "Foo()");
    EXPECT_STREQ(ZScripting::Object::typeName(object.get()), "Foo()");
}

bool sCheckAnswer = false;
std::string sCheckAllowed;

void checkFirst(ZScripting::Frame* frame)
{
    sCheckAnswer = ZScripting::Frame::checkArgumentType(frame, 0, sCheckAllowed.c_str());
}

TEST(NativeProgram, ArgumentChecksWordTheirMessage)
{
    const MemberDefinition members[] = {{"check", nullptr, "(mixed:void)", checkFirst}, {}};
    auto p = program("Checker", members);
    ListenerScope listener;
    auto object = intValue(0);
    auto text = stringValue("text");
    auto null = ZScripting::newValue();
    struct Case {
        const char* allowed;
        Value* argument;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {"if", text.get(), false, "Checker.check, wrong type for argument 1: expected: int|float, got: string"},
        {"0s", null.get(), true, nullptr},
        {"s", text.get(), true, nullptr},
        {"0i", text.get(), false, "Checker.check, wrong type for argument 1: expected: int, got: string"},
    };
    for (const Case& c : cases) {
        sCheckAllowed = c.allowed;
        listener->messages.clear();
        Value* arguments[] = {c.argument};
        ZUtils::Result status = p->invoke(object.get(), "check", 0, 1, arguments, nullptr);
        EXPECT_EQ(sCheckAnswer, c.accepted) << c.allowed;
        EXPECT_EQ(status, c.accepted ? ZUtils::kSuccess : ZScripting::kScriptError) << c.allowed;
        if (c.message) {
            ASSERT_EQ(listener->messages.size(), 1u) << c.allowed;
            EXPECT_EQ(listener->messages[0].text, c.message);
        } else {
            EXPECT_TRUE(listener->messages.empty()) << c.allowed;
        }
    }
}

void readBeyond(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> argument;
    answer(frame, frame->argument(1, argument.put()) == ZUtils::kInvalidData && !argument ? "refused" : "read");
}

TEST(NativeProgram, FrameArgumentChecksItsIndex)
{
    const MemberDefinition members[] = {{"beyond", nullptr, "(mixed:string)", readBeyond}, {}};
    auto p = program("Beyond", members);
    auto object = intValue(0);
    Value* arguments[] = {object.get()};
    auto result = ZScripting::newValue();
    ASSERT_EQ(p->invoke(object.get(), "beyond", 0, 1, arguments, result.get()), ZUtils::kSuccess);
    EXPECT_STREQ(result->toString(), "refused");
}

} // namespace
