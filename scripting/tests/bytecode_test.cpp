// Bytecode and its interpreter loop: fields encoded and decoded, the verifier's
// refusals, and programs run on a test module (operators, no-ops, loops, member calls,
// scopes, failed calls, yields, runaway code, function values, script objects, programs
// defined at run time, frames, aliases, killed threads, unverified code).
#include <gtest/gtest.h>

#include "BytecodeAssembler.h"
#include "RuntimeTestSupport.h"
#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "script/Bytecode.h"
#include "script/CompiledCode.h"

using namespace RuntimeTest;
using ZScripting::Class;
using ZScripting::MemberDefinition;
using ZScripting::Thread;
using ZScripting::Value;
namespace Bytecode = ZScripting::Bytecode;

namespace {

// Leaves the code unverified. ClassImpl::setScript returns kInvalidData for malformed bytes, so
// programs built on it are covered, while a test that hands the result straight to run() calls
// verify() first.
ZUtils::Ptr<ZScripting::CompiledCode> compiled(const Assembler& assembler)
{
    return ZUtils::make<ZScripting::CompiledCode>(assembler.code, assembler.names);
}

TEST(Bytecode, FieldsDecodeAsEncoded)
{
    struct NumberCase {
        std::vector<uint8_t> bytes;
        int32_t value;
    };
    // Numbers are little-endian 16-bit words. 0x3FFF is the largest value that fits one word.
    // 0x4000 collides with the bit that marks the long form, so it takes a first word holding just
    // that mark and a second word holding the value. The bytes 01 80 form the word 0x8001: the top
    // bit is the sign and the magnitude is 1, giving -1, which is not two's complement.
    for (const NumberCase& c : {NumberCase{{0xFF, 0x3F}, 0x3FFF}, NumberCase{{0x00, 0x40, 0x00, 0x40}, 0x4000},
                                NumberCase{{0x01, 0x80}, -1}, NumberCase{{0x00, 0x00}, 0}}) {
        Bytecode::Reader reader(c.bytes.data(), c.bytes.size(), 0);
        EXPECT_EQ(reader.number(), c.value);
        EXPECT_TRUE(reader.ok());
        // The position must land exactly at the end of the field. A field decoded to the right
        // value but the wrong length would shift each field that follows it.
        EXPECT_EQ(reader.position(), c.bytes.size());
    }
    struct OperandCase {
        std::vector<uint8_t> bytes;
        Bytecode::OperandKind kind;
        int32_t index;
    };
    // Slots 0 to 15 sit in the low half of one byte, so 0x4F is slot 15, while slot 16 needs the
    // prefix 0x50 and a second byte. 0x63 counts downwards: slot -3. The last case is a constant,
    // whose index stays 0 and whose payload byte has to be consumed as well.
    for (const OperandCase& c :
         {OperandCase{{0x4F}, Bytecode::SlotOperand, 15}, OperandCase{{0x50, 0x10}, Bytecode::SlotOperand, 16},
          OperandCase{{0x63}, Bytecode::SlotOperand, -3}, OperandCase{{0x01, 0x7F}, Bytecode::ConstantOperand, 0}}) {
        Bytecode::Reader reader(c.bytes.data(), c.bytes.size(), 0);
        Bytecode::Operand operand = reader.operand();
        EXPECT_TRUE(reader.ok());
        EXPECT_EQ(operand.kind, c.kind);
        EXPECT_EQ(operand.index, c.index);
        EXPECT_EQ(reader.position(), c.bytes.size());
    }
    // A jump distance is added to the position of the distance field itself, not to the opcode or
    // to the next instruction. The field starts at byte 1 here, so a distance of 0 gives 1.
    const std::vector<uint8_t> jump = {20, 0x00, 0x00};
    Bytecode::Reader reader(jump.data(), jump.size(), 1);
    EXPECT_EQ(reader.offset(), 1u) << "offset 0 names its own field";
    // The first word, 0x4000, announces a second one that is not there. The reader reports this
    // through ok() and not through the returned number, so callers have to check ok() before they
    // use a value.
    const std::vector<uint8_t> cut = {0x00, 0x40};
    Bytecode::Reader shortRead(cut.data(), cut.size(), 0);
    shortRead.number();
    EXPECT_FALSE(shortRead.ok()) << "a long number cut by the end";
}

TEST(Bytecode, TheVerifierRefusesMalformedCode)
{
    // One program for the verifier. The text in what is printed when the verdict differs from
    // accepted, together with the fault the verifier recorded.
    struct Case {
        const char* what;
        std::vector<uint8_t> code;
        bool accepted;
    };
    // Most refused entries break a single rule in otherwise plausible code. Jump targets count
    // from the distance field: in "jump into an instruction" the field is at byte 4 and holds -3,
    // so the target is byte 1, an operand of the first assign. In "jump past the end" the field at
    // byte 1 holds 16, giving 17 in a program of 3 bytes. A negative slot passes in a plain
    // assign, because an open block may make it valid, but opcode 36, which names a slot, refuses
    // it.
    const Case cases[] = {
        {"empty code", {}, true},
        {"assign and return", {25, 0x40, 0x41, 23}, true},
        {"nothing-doing opcode", {6, 23}, true},
        {"unknown opcode", {0x40}, false},
        {"operator past the table", {0x99, 0x40, 0x41}, false},
        {"truncated assign", {25, 0x40}, false},
        {"negative local of an enclosing block scope", {25, 0x61, 0x41, 23}, true},
        {"local below the frame base where a slot is named", {36, 0x61, 0x01, 0x00, 0x00, 0x00, 23}, false},
        {"name beyond the table", {0, 0x40, 0x41, 0x02, 0x00, 23}, false},
        {"missing name", {0, 0x40, 0x41, 0x00, 0x00, 23}, false},
        {"jump past the end", {20, 0x10, 0x00}, false},
        {"jump into an instruction", {25, 0x40, 0x41, 20, 0x03, 0x80}, false},
        {"jump onto its own field", {20, 0x00, 0x00, 23}, false},
        {"unknown constant type", {25, 0x40, 0x05, 23}, false},
        {"unknown special", {25, 0x40, 0x87, 23}, false},
        {"unterminated string", {25, 0x40, 0x03, 'a'}, false},
        {"call without callee", {17, 0, 0x40, 23}, false},
        {"call count beyond the code", {18, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 23}, false},
        {"alias into a non-local", {8, 0x81, 0x41, 0x01, 0x00, 23}, false},
        {"function value with its body outside", {31, 0x40, 0x01, 0x00, 0, 0x00, 0x10}, false},
    };
    for (const Case& c : cases) {
        // The table holds a single name. Name fields count from 1, with 0 meaning no name, so 1 is
        // "a", 2 lies beyond the table and 0 is refused where a name is required.
        auto code = ZUtils::make<ZScripting::CompiledCode>(c.code, std::vector<std::string>{"a"});
        ZUtils::Result verified = code->verify();
        EXPECT_EQ(ZUtils::succeeded(verified), c.accepted) << c.what << ": " << code->fault();
    }
}

// The predef module of the tests: integer addition and comparison, and "twice".
void add(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    // Sums whatever number of arguments the frame has. The interpreter passes two, as the
    // signature registered in SetUp declares.
    int32_t sum = 0;
    for (uint32_t i = 0; i < frame->argumentCount(); ++i)
        sum += frame->arguments()[i]->toInt();
    result->setInt(sum);
}
void less(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    // The comparison is stored as the integer 1 or 0, which the conditional jump in the loop test
    // then uses as its condition.
    result->setInt(frame->arguments()[0]->toInt() < frame->arguments()[1]->toInt());
}
// Shared by the whole test process and never reset by mark itself, so a test that checks it has to
// zero it first.
int sMarks = 0;
void mark(ZScripting::Frame*)
{
    ++sMarks;
}
// What "inspect" saw of its caller's frame.
struct Inspected {
    std::vector<std::string> names;
    std::vector<std::string> types;
    int32_t a = 0;
    std::string nameOfB;
    // Both flags start at the opposite of what the frame test expects. If inspect never ran or
    // found no caller, the expectations fail and do not pass by accident.
    bool nativeOutdated = false;
    bool callerOutdated = true;
    std::string firstName;
} sInspected;

// Runs as a native function called from script, so its own frame is the native one and the
// script's variables are one frame up. It copies everything into sInspected, because the frames
// are finished by the time the test can look.
void inspect(ZScripting::Frame* frame)
{
    // Clears the findings of an earlier call, so an early return leaves the defaults and not stale
    // data.
    sInspected = {};
    sInspected.nativeOutdated = frame->isOutdated();
    ZUtils::Ptr<ZScripting::Frame> caller;
    if (ZUtils::failed(frame->caller(caller.put())))
        return;
    sInspected.callerOutdated = caller->isOutdated();
    uint32_t count = 0;
    // Asked twice: the first call, with no arrays, delivers just the count, and the second fills
    // arrays of that size.
    caller->getVariables(&count, nullptr, nullptr, nullptr);
    std::vector<const char*> names(count), types(count);
    caller->getVariables(&count, names.data(), types.data(), nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        sInspected.names.push_back(names[i]);
        sInspected.types.push_back(types[i]);
    }
    ZUtils::Ptr<Value> a;
    if (ZUtils::succeeded(caller->findVariable("a", a.put())))
        sInspected.a = a->toInt();
    ZUtils::Ptr<Value> b;
    caller->findVariable("b", b.put());
    // The reverse lookup: it starts from the value found under "b" and asks which variable holds
    // it. This works only if findVariable gave the variable's own value.
    if (const char* name = caller->variableNameOf(b.get()))
        sInspected.nameOfB = name;
    // Index 0 is the innermost variable, the one declared last.
    if (const char* first = caller->variableName(0))
        sInspected.firstName = first;
}

// Kills the thread that is running this very call. The function still returns normally; it is the
// script's next instruction that no longer runs.
void killer(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Thread> thread;
    frame->thread(thread.put());
    thread->kill();
}

void twice(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    result->setInt(2 * frame->arguments()[0]->toInt());
}

// Gives each test an entered binding whose predef module holds the native functions above. Tests
// assemble bytecode, turn it into a program with programOf and run a method with call, or build a
// ClassImpl by hand when they need variables, parents or a real object.
class Interpreting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(binding.create(ZScripting::kBindingClassId), ZUtils::kSuccess);
        // Entered before the module is built and left in TearDown, so the test body runs with this
        // binding as the current one.
        binding->enter();
        // The names with a backquote are the operators: opcode 0x90 in the test programs ends in
        // add and 0x87 in less. The empty entry ends the table and has to stay last.
        static const MemberDefinition predef[] = {{"`+", nullptr, "(int,int:int)", add},
                                                  {"`<", nullptr, "(int,int:int)", less},
                                                  {"twice", nullptr, "(int:int)", twice},
                                                  {"mark", nullptr, "(:void)", mark},
                                                  {"inspect", nullptr, "(:void)", inspect},
                                                  {"kill", nullptr, "(:void)", killer},
                                                  {}};
        predefModule = std::make_unique<ZScripting::ModuleBuilder>(
            binding.get(), "predef", nullptr, ZScripting::kDefineReplace, nullptr, nullptr, predef, nullptr);
    }
    void TearDown() override { binding->leave(); }

    // A program whose methods are the given (name, parameter count, offset) of the code.
    ZUtils::Ptr<Class> programOf(const Assembler& assembler,
                                 std::initializer_list<std::tuple<const char*, size_t, size_t>> methods)
    {
        auto program = ZUtils::make<ZScripting::ClassImpl>();
        // EXPECT and not ASSERT, because ASSERT_EQ contains a plain return and this method returns
        // a value. After a refusal the members are still defined, and the test goes on to fail at
        // its call.
        EXPECT_EQ(program->setScript(compiled(assembler).get()), ZUtils::kSuccess);
        for (auto [name, parameters, offset] : methods) {
            // The parameter count comes first and the code offset second. The array lives for one
            // pass of the loop, so defineMember has to be done with it when it returns.
            size_t data[] = {parameters, offset};
            program->defineMember(name, nullptr, "function", 0x4, data);
        }
        // The returned pointer takes its own reference before the local one lets go, so the
        // program survives the return.
        return ZUtils::Ptr<Class>(program.get());
    }

    // Invokes the method on a value that stands for the program itself, not on an instance made by
    // initObject. Tests that need member variables therefore create an object and call invoke
    // directly. The result may be null when nobody reads it.
    ZUtils::Result call(Class* program, const char* method, std::vector<int32_t> arguments, Value* result)
    {
        // Owns the argument values for the length of the call, since argv holds only raw pointers.
        // Growth of this vector moves the owning pointers but not the values, so entries already
        // in argv stay valid.
        std::vector<ZUtils::Ptr<Value>> kept;
        std::vector<Value*> argv;
        for (int32_t a : arguments) {
            kept.push_back(intValue(a));
            argv.push_back(kept.back().get());
        }
        auto object = programValue(program);
        return program->invoke(object.get(), method, 0, static_cast<uint32_t>(argv.size()), argv.data(), result);
    }

    ZUtils::Ptr<ZScripting::Binding> binding;
    // Declared after binding and therefore destroyed before it, which matters because the builder
    // was given a raw pointer to the binding.
    std::unique_ptr<ZScripting::ModuleBuilder> predefModule;
};

TEST_F(Interpreting, OperatorsLocalsAndReturn)
{
    Assembler a;
    // Arguments fill the slots from 0 upwards, so with three parameters slot 3 is the first free
    // local. With 1, 2, 3 it becomes 3, and the second addition gives 3 + 3 = 6.
    a.op(0x90).local(3).local(0).local(1);         // l3 = l0 + l1
    a.op(0x90).special(kResult).local(3).local(2); // result = l3 + l2
    a.op(23);
    auto program = programOf(a, {{"add3", 3, 0}});
    EXPECT_EQ(program->typeChar(), 'o');
    auto result = ZScripting::newValue();
    ASSERT_EQ(call(program.get(), "add3", {1, 2, 3}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 6);
    EXPECT_EQ(ZScripting::runningThread()->state(), Thread::kIdle);
}

TEST_F(Interpreting, NoOpsAreSteppedOver)
{
    Assembler a;
    for (uint8_t noOp : {6, 12, 13, 14, 15, 26})
        a.op(noOp);
    // An addition after the no-ops proves that each of them is exactly one byte long. If one
    // consumed an operand, the following instruction would be misread and 2 + 3 would not come out
    // as 5.
    a.op(0x90).special(kResult).local(0).local(1); // result = l0 + l1
    a.op(23);
    auto program = programOf(a, {{"add", 2, 0}});
    auto result = ZScripting::newValue();
    ASSERT_EQ(call(program.get(), "add", {2, 3}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 5);
}

TEST_F(Interpreting, LoopsWithConditionalJumps)
{
    Assembler a;
    a.op(25).local(0).integer(0); // l0 = 0
    // Taken after the initialization, so the jump back does not reset the counter.
    size_t loop = a.here();
    a.op(0x90).local(0).local(0).integer(1);   // l0 = l0 + 1
    a.op(0x87).local(1).local(0).integer(200); // l1 = l0 < 200
    // The jump distance comes before the condition operand. At l0 = 199 the comparison gives 1 and
    // the loop repeats; at 200 it gives 0 and control falls through to the assignment of the
    // result.
    a.op(21);
    a.jumpTo(loop);
    a.local(1);
    a.op(25).special(kResult).local(0);
    a.op(23);
    auto program = programOf(a, {{"count", 0, 0}});
    auto result = ZScripting::newValue();
    ASSERT_EQ(call(program.get(), "count", {}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 200);
}

TEST_F(Interpreting, MemberReadsAndCallsThroughFunctionValues)
{
    Assembler a;
    // double(x): return twice(x) + add3(x, x, x) of this program.
    size_t doubled = a.here();
    // A call takes two steps: opcode 0 reads the member into a slot as a function value, then
    // opcode 17 calls that slot.
    a.op(0).local(1).special(kPredef).name("twice");
    // The count includes the callee: 2 means the function and one argument, and the 4 below means
    // the function and three. For x = 5 slot 2 becomes 10 and slot 4 becomes 15.
    a.op(17).raw(2).local(2).local(1).local(0);
    a.op(0).local(3).special(kContext).name("add3");
    a.op(17).raw(4).local(4).local(3).local(0).local(0).local(0);
    a.op(0x90).special(kResult).local(2).local(4);
    a.op(23);
    size_t add3 = a.here();
    a.op(0x90).local(3).local(0).local(1);
    a.op(0x90).special(kResult).local(3).local(2);
    a.op(23);
    auto program = programOf(a, {{"double", 1, doubled}, {"add3", 3, add3}});
    auto result = ZScripting::newValue();
    ASSERT_EQ(call(program.get(), "double", {5}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 10 + 15);
}

TEST_F(Interpreting, BlockScopesReachOutwardsButNeverBelowTheFrame)
{
    Assembler a;
    // Moves the base of slot numbering up by 2, so inside the block the frame's slots 0 and 1 are
    // reached as -2 and -1. The argument 21 is copied into block slot 0, and doubling it writes 42
    // to the frame's slot 1. The move by -2 has to match, or the last read of slot 1 would hit
    // another slot.
    a.op(24).local(2);                      // enter a block above slots 0 and 1
    a.op(25).local(0).local(-2);            // block slot 0 = the frame's slot 0
    a.op(0x90).local(-1).local(0).local(0); // the frame's slot 1 = twice that
    a.op(24).local(-2);                     // leave the block
    a.op(25).special(kResult).local(1);
    a.op(23);
    size_t below = a.here();
    // The verifier lets a negative slot through in an assign, since it may belong to an enclosing
    // block. No block is open here, so the check falls to the interpreter at run time.
    a.op(25).special(kResult).local(-1); // nothing below the frame's first slot
    a.op(23);
    auto program = programOf(a, {{"reach", 1, 0}, {"below", 0, below}});
    auto result = ZScripting::newValue();
    ASSERT_EQ(call(program.get(), "reach", {21}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 42);
    EXPECT_EQ(call(program.get(), "below", {}, result.get()), ZScripting::kScriptError);
    EXPECT_STREQ(ZScripting::runningThread()->lastError(), "local variable below the frame base");
}

TEST_F(Interpreting, FailedCallsRecordErrorsAndGoOn)
{
    Assembler a;
    a.op(25).local(0).integer(5);
    a.op(17).raw(2).local(1).local(0).text("x"); // call an int
    a.op(16).local(0).raw(2);                    // multi-assign from an int
    // The field's position. here() is likewise read before jumpTo writes anything, so the + 4
    // below counts from the start of the distance field, the same point from which distances are
    // decoded.
    size_t field = a.here();
    (void)field;
    a.jumpTo(a.here() + 4);
    a.op(25).special(kResult).integer(7);
    a.op(23);
    auto program = programOf(a, {{"f", 0, 0}});
    ListenerScope listener;
    auto result = ZScripting::newValue();
    // Two separate outcomes: the run delivers its result, and the status still reports that errors
    // were recorded on the way.
    EXPECT_EQ(call(program.get(), "f", {}, result.get()), ZScripting::kScriptError);
    EXPECT_EQ(result->toInt(), 7) << "execution went on";
    ASSERT_EQ(listener->messages.size(), 2u);
    // rfind with position 0 matches only at the very start, so this tests the prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(listener->messages[0].text.rfind("call failed: ", 0), 0u) << listener->messages[0].text;
    EXPECT_EQ(listener->messages[1].text, "Trying to multi-assign from non-array");

    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    // While this flag is set, errors do not reach the listener, though the call still returns
    // kScriptError. Clearing the flag hands back the error caught in the meantime, which the last
    // line of the test checks.
    thread->setFlags(Thread::kCatchScope, true);
    listener->messages.clear();
    EXPECT_EQ(call(program.get(), "f", {}, result.get()), ZScripting::kScriptError);
    EXPECT_TRUE(listener->messages.empty()) << "caught";
    EXPECT_EQ(thread->setFlags(Thread::kCatchScope, false), ZScripting::kScriptError);
}

TEST_F(Interpreting, TheLoopYieldsAfterEverySixthInstruction)
{
    Assembler a;
    for (int i = 0; i < 11; ++i)
        a.op(6);
    a.op(23);
    auto program = programOf(a, {{"f", 0, 0}});
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    // The counter belongs to the thread and keeps growing across runs, so only differences are
    // compared.
    uint64_t before = thread->yields();
    ASSERT_EQ(call(program.get(), "f", {}, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(thread->yields() - before, 1u) << "12 instructions, the last a return that ends the loop";
    thread->setFlags(Thread::kNoYield, true);
    before = thread->yields();
    call(program.get(), "f", {}, nullptr);
    EXPECT_EQ(thread->yields(), before);
    // Cleared again so that the setting does not carry over to later runs on this thread.
    thread->setFlags(Thread::kNoYield, false);
}

TEST_F(Interpreting, ACalledMethodCountsItsInstructionsApartFromItsCaller)
{
    // Methods of a script object. Callees of two and of five counted instructions (and a
    // return, which ends a count uncounted); each caller counts six of its own, the call
    // (or a read and the call right after it) counted once, on return.
    Assembler a;
    size_t two = a.here();
    a.op(6);
    a.op(25).special(kResult).integer(7);
    a.op(23);
    size_t five = a.here();
    for (int i = 0; i < 4; ++i)
        a.op(6);
    a.op(25).special(kResult).integer(7);
    a.op(23);
    struct Caller {
        std::string name;
        size_t offset;
    };
    // The names are std::string because they are composed here, while programOf takes plain
    // pointers. The pointers are fetched only once the list is complete, since growth may move the
    // strings and invalidate an earlier c_str().
    std::vector<Caller> callers;
    for (const char* callee : {"two", "five"}) {
        // The read right before the call, and an instruction between the read and the call.
        callers.push_back({std::string("atOnce_") + callee, a.here()});
        // Four no-ops, the read with its call as one, and the assign of the result make six, so
        // the yield falls on the assign.
        for (int i = 0; i < 4; ++i)
            a.op(6);
        a.op(0).local(0).special(kContext).name(callee);
        a.op(17).raw(1).local(1).local(0);
        a.op(25).special(kResult).local(1);
        a.op(23);
        callers.push_back({std::string("apart_") + callee, a.here()});
        // Two no-ops, the read, another no-op, the call and the assign also make six. The no-op
        // between read and call keeps the two from being counted as one, hence two fewer no-ops at
        // the start.
        for (int i = 0; i < 2; ++i)
            a.op(6);
        a.op(0).local(0).special(kContext).name(callee);
        a.op(6);
        a.op(17).raw(1).local(1).local(0);
        a.op(25).special(kResult).local(1);
        a.op(23);
    }
    auto program = programOf(a, {{"two", 0, two},
                                 {"five", 0, five},
                                 {callers[0].name.c_str(), 0, callers[0].offset},
                                 {callers[1].name.c_str(), 0, callers[1].offset},
                                 {callers[2].name.c_str(), 0, callers[2].offset},
                                 {callers[3].name.c_str(), 0, callers[3].offset}});
    auto object = ZScripting::newValue();
    // A real instance, unlike the program value that call() uses, so the methods run on a script
    // object.
    ASSERT_EQ(program->initObject(nullptr, 0, nullptr, object.get()), ZUtils::kSuccess);
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    for (const Caller& caller : callers) {
        SCOPED_TRACE(caller.name);
        auto result = ZScripting::newValue();
        const uint64_t before = thread->yields();
        ASSERT_EQ(program->invoke(object.get(), caller.name.c_str(), 0, 0, nullptr, result.get()), ZUtils::kSuccess);
        EXPECT_EQ(result->toInt(), 7);
        EXPECT_EQ(thread->yields() - before, 1u) << "the caller's sixth instruction yields, no callee's";
        EXPECT_EQ(thread->state(), Thread::kIdle);
    }
}

TEST_F(Interpreting, RunawayCodeAndDeepRecursionEndCleanly)
{
    Assembler a;
    size_t spin = a.here();
    // A no-op and a jump back to it: no exit, so only the instruction limit can end it.
    a.op(6).op(20);
    a.jumpTo(spin);
    size_t recurse = a.here();
    a.op(0).local(0).special(kContext).name("recurse");
    a.op(17).raw(1).local(1).local(0);
    a.op(23);
    auto program = programOf(a, {{"spin", 0, spin}, {"recurse", 0, recurse}});
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    ListenerScope listener;
    thread->setInstructionLimit(1000);
    EXPECT_EQ(call(program.get(), "spin", {}, nullptr), ZScripting::kScriptError);
    // 0 takes the limit off again. Left in place, it could end the recursion below before the call
    // depth does.
    thread->setInstructionLimit(0);
    ASSERT_FALSE(listener->messages.empty());
    EXPECT_EQ(listener->messages[0].text, "instruction limit reached");
    EXPECT_EQ(thread->state(), Thread::kKilled);

    listener->messages.clear();
    EXPECT_EQ(call(program.get(), "recurse", {}, nullptr), ZScripting::kScriptError);
    // Exactly one message for the whole stack: the calls that were waiting do not each report a
    // failure of their own while they unwind.
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].text, "call depth limit reached");
    // Unlike the instruction limit, the depth limit does not kill the thread. It returns to idle,
    // and no frame is left behind.
    EXPECT_EQ(thread->state(), Thread::kIdle);
    ZUtils::Ptr<ZScripting::Frame> frame;
    EXPECT_EQ(thread->currentFrame(frame.put()), ZUtils::kFailure);
}

TEST_F(Interpreting, FunctionValuesTakeTheirDeclaredArguments)
{
    Assembler a;
    size_t body = a.here();
    a.op(0x90).special(kResult).local(0).local(1);
    a.op(23);
    size_t main = a.here();
    // Opcode 31 makes a function value from a name, a parameter count and the position of its
    // body, which is ordinary code elsewhere in the same program. The count of 2 decides which
    // calls are accepted: surplus arguments are dropped, so 1, 2, 100 adds up to 3, and a call
    // with too few does not run the body.
    a.op(31).local(0).name("adder").raw(2);
    a.jumpTo(body);
    a.op(17).raw(4).special(kResult).local(0).integer(1).integer(2).integer(100); // three arguments: two pass
    a.op(23);
    size_t tooFew = a.here();
    a.op(31).local(0).name("adder").raw(2);
    a.jumpTo(body);
    // Preset to 9 so that a refused call can be told from one that leaves its target alone: the
    // null read afterwards must have been written by the call.
    a.op(25).local(1).integer(9);
    a.op(17).raw(2).local(1).local(0).integer(1); // one argument: refused, the result is null
    a.op(25).special(kResult).local(1);
    a.op(23);
    auto program = programOf(a, {{"main", 0, main}, {"tooFew", 0, tooFew}});
    auto result = ZScripting::newValue();
    ASSERT_EQ(call(program.get(), "main", {}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 3);
    // The refusal is not a recorded error: the run still succeeds, in contrast to calling
    // something that is no function.
    ASSERT_EQ(call(program.get(), "tooFew", {}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(result.get()), '0');

    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    // Slot 0 of the last run, tooFew, which put its function value there. Another call before this
    // line would replace it.
    Value* function = thread->variable(0);
    ASSERT_NE(function, nullptr) << "the outermost run's variables stay until the next run";
    ASSERT_EQ(typeCharOf(function), 'F');
    auto* f = reinterpret_cast<ZScripting::Function*>(function->getData());
    EXPECT_STREQ(f->name(), "adder");
    auto property = intValue(5);
    ZUtils::Ptr<Value> read;
    EXPECT_EQ(f->getProperty("p", read.put()), ZScripting::kNotFound);
    f->setProperty("p", property.get());
    ASSERT_EQ(f->getProperty("p", read.put()), ZUtils::kSuccess);
    // Compares pointers, not contents: the property gives back the very value that was set, not a
    // copy.
    EXPECT_EQ(read.get(), property.get());
}

TEST_F(Interpreting, ScriptObjectsHoldVariablesAndParentParts)
{
    Assembler a;
    size_t baseInit = a.here();
    // Opcode 4 takes a slot, the object, the new value and the member name, so this stores 5 in x
    // of the current object.
    a.op(4).local(0).special(kContext).integer(5).name("x");
    a.op(23);
    size_t baseGet = a.here();
    a.op(0).special(kResult).special(kContext).name("x");
    a.op(23);
    size_t baseName = a.here();
    a.op(25).special(kResult).integer(1);
    a.op(23);
    size_t describe = a.here();
    // Reads "name" through the context and does not jump to a fixed offset. That is why the answer
    // depends on the object's program and not on the class in which describe was defined.
    a.op(0).local(0).special(kContext).name("name");
    a.op(17).raw(1).special(kResult).local(0);
    a.op(23);
    size_t derivedName = a.here();
    a.op(25).special(kResult).integer(2);
    a.op(23);
    // Both classes share this one piece of code and differ only in the offsets their members name.
    auto code = compiled(a);

    auto base = ZUtils::make<ZScripting::ClassImpl>();
    ZScripting::ClassDefinition named;
    named.name = "Base";
    base->define(&named);
    ASSERT_EQ(base->setScript(code.get()), ZUtils::kSuccess);
    base->defineMember("x", nullptr, "int", 0, nullptr);
    size_t init[] = {0, baseInit}, get[] = {0, baseGet}, name[] = {0, baseName}, desc[] = {0, describe};
    // The initializer is defined with flags 0x5, where the ordinary methods have 0x4. Nothing in
    // the test calls it by name; initObject on the derived class has to run it.
    base->defineMember("__INIT", nullptr, nullptr, 0x5, init);
    base->defineMember("get", nullptr, "function", 0x4, get);
    base->defineMember("name", nullptr, "function", 0x4, name);
    base->defineMember("describe", nullptr, "function", 0x4, desc);

    auto derived = ZUtils::make<ZScripting::ClassImpl>();
    // The list of parents ends with a null pointer.
    Class* parents[] = {base.get(), nullptr};
    ZScripting::ClassDefinition derivedDefinition;
    derivedDefinition.name = "Derived";
    derivedDefinition.parents = parents;
    derived->define(&derivedDefinition);
    derived->setScript(code.get());
    size_t overriding[] = {0, derivedName};
    derived->defineMember("name", nullptr, "function", 0x4, overriding);

    auto object = ZScripting::newValue();
    ASSERT_EQ(derived->initObject(nullptr, 0, nullptr, object.get()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(object.get()), 'o');
    auto result = ZScripting::newValue();
    ASSERT_EQ(derived->invoke(object.get(), "get", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 5) << "the parent's initializer ran on its part";
    ASSERT_EQ(derived->invoke(object.get(), "describe", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 2) << "the most derived override answers";

    auto seven = intValue(7);
    // Derived defines no x of its own, so both the write and the read have to find the variable in
    // the part that belongs to Base.
    ASSERT_EQ(derived->setMember(object.get(), "x", seven.get()), ZUtils::kSuccess);
    ASSERT_EQ(derived->getMember(object.get(), "x", result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 7);
    ZUtils::Ptr<ZScripting::Object> asObject;
    ASSERT_EQ(asObject.query(reinterpret_cast<ZUtils::Unknown*>(object->getData())), ZUtils::kSuccess);
    ZUtils::Ptr<Value> member;
    EXPECT_EQ(asObject->getMember("missing", member.put()), ZScripting::kNotFound);
    ZUtils::Ptr<Class> itsProgram;
    asObject->getClass(itsProgram.put());
    // The object reports the program it was created from, Derived, even though its variable comes
    // from Base.
    EXPECT_EQ(itsProgram.get(), static_cast<Class*>(derived.get()));
}

TEST_F(Interpreting, AMemberVariableReadFollowsWritesAndRedefinitions)
{
    Assembler a;
    size_t get = a.here();
    a.op(0).special(kResult).special(kContext).name("x");
    a.op(23);
    size_t set = a.here();
    a.op(4).local(1).special(kContext).local(0).name("x");
    a.op(23);
    size_t nine = a.here();
    a.op(25).special(kResult).integer(9);
    a.op(23);
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    ASSERT_EQ(program->setScript(compiled(a).get()), ZUtils::kSuccess);
    program->defineMember("x", nullptr, "int", 0, nullptr);
    size_t getter[] = {0, get}, setter[] = {1, set};
    program->defineMember("get", nullptr, "function", 0x4, getter);
    program->defineMember("set", nullptr, "function", 0x4, setter);
    auto object = ZScripting::newValue();
    ASSERT_EQ(program->initObject(nullptr, 0, nullptr, object.get()), ZUtils::kSuccess);
    auto result = ZScripting::newValue();
    // Two rounds through the same read instruction. If it kept the value it found the first time,
    // the second round would give 5 where 6 is expected.
    for (int32_t value : {5, 6}) {
        auto argument = intValue(value);
        Value* argv[] = {argument.get()};
        ASSERT_EQ(program->invoke(object.get(), "set", 0, 1, argv, nullptr), ZUtils::kSuccess);
        ASSERT_EQ(program->invoke(object.get(), "get", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
        EXPECT_EQ(result->toInt(), value);
    }
    // "x" becomes a method: the same read now gives the method bound to the object.
    size_t method[] = {0, nine};
    // The object already exists when its program changes, so a read that remembered x as a
    // variable slot would now be wrong. The body returning 9 is never called; only the type of the
    // value read is checked.
    program->defineMember("x", nullptr, "function", 0x4, method);
    ASSERT_EQ(program->invoke(object.get(), "get", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(result.get()), 'F');
}

TEST_F(Interpreting, ProgramsDefinedAtRunTime)
{
    Assembler a;
    size_t valueBody = a.here();
    a.op(25).special(kResult).integer(42);
    a.op(23);
    size_t staticInit = a.here();
    a.op(0).local(0).special(kPredef).name("mark");
    a.op(17).raw(1).local(1).local(0);
    a.op(23);
    size_t main = a.here();
    // Defines a program while running and leaves it in slot 0. The fields carry the position of
    // the static initializer, the name, and then the members, each with name, type, flags and body
    // position. Both bodies lie in the outer program's code.
    a.op(30).local(0);
    a.number(0);
    a.jumpTo(staticInit);
    a.name("Inner").raw(0);
    a.name("value").name("function").raw(4).raw(0);
    a.jumpTo(valueBody);
    // A zero stands where the next member's name would be and ends the member list.
    a.word(0);
    a.op(25).special(kResult).local(0);
    a.op(23);
    auto program = programOf(a, {{"main", 0, main}});
    sMarks = 0;
    auto result = ZScripting::newValue();
    ASSERT_EQ(call(program.get(), "main", {}, result.get()), ZUtils::kSuccess);
    ASSERT_EQ(typeCharOf(result.get()), 'p');
    EXPECT_EQ(sMarks, 1) << "the static initializer ran once";
    // Borrowed from result without a reference of its own. The answer below goes into a separate
    // value because overwriting result could release the inner program.
    auto* inner = reinterpret_cast<Class*>(result->getData());
    std::string name = inner->getName();
    // Only the last seven characters, the length of "->Inner", are compared, because what precedes
    // them comes from the enclosing program.
    EXPECT_EQ(name.substr(name.size() - 7), "->Inner") << name;
    auto answer = ZScripting::newValue();
    auto innerValue = programValue(inner);
    ASSERT_EQ(inner->invoke(innerValue.get(), "value", 0, 0, nullptr, answer.get()), ZUtils::kSuccess);
    EXPECT_EQ(answer->toInt(), 42);
}

TEST_F(Interpreting, FramesListTheirNamedVariablesInnermostFirst)
{
    Assembler a;
    a.op(36).local(0).name("a").name("int");
    a.op(25).local(0).integer(1);
    // The zero word leaves the type out, and the frame then lists the variable as "mixed". Slots 2
    // and 3 further down are used without a name and so do not appear in the list at all.
    a.op(36).local(1).name("b").word(0);
    a.op(25).local(1).integer(2);
    a.op(0).local(2).special(kPredef).name("inspect");
    a.op(17).raw(1).local(3).local(2);
    a.op(23);
    auto program = programOf(a, {{"f", 0, 0}});
    ASSERT_EQ(call(program.get(), "f", {}, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(sInspected.names, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(sInspected.types, (std::vector<std::string>{"mixed", "int"}));
    EXPECT_EQ(sInspected.a, 1);
    EXPECT_EQ(sInspected.nameOfB, "b");
    EXPECT_EQ(sInspected.firstName, "b");
    EXPECT_TRUE(sInspected.nativeOutdated);
    EXPECT_FALSE(sInspected.callerOutdated) << "it runs its program's current code";
}

TEST_F(Interpreting, AliasesWriteThroughAndFailedWritesNameTheVariable)
{
    Assembler a;
    // Gives slot 0 the name that the later error message uses: a failed write through this slot is
    // reported as obj->nosuch.
    a.op(36).local(0).name("obj").word(0);
    a.op(25).local(0).special(kContext);
    // Binds slot 1 to member x of the object in slot 0. The next assign to slot 1 looks like a
    // plain local write but stores 9 in the member, which the final read through obj confirms.
    a.op(8).local(1).local(0).name("x");
    a.op(25).local(1).integer(9);
    a.op(4).local(2).local(0).integer(1).name("nosuch");
    a.op(0).special(kResult).local(0).name("x");
    a.op(23);
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    ASSERT_EQ(program->setScript(compiled(a).get()), ZUtils::kSuccess);
    program->defineMember("x", nullptr, "int", 0, nullptr);
    size_t main[] = {0, 0};
    program->defineMember("main", nullptr, "function", 0x4, main);
    auto object = ZScripting::newValue();
    ASSERT_EQ(program->initObject(nullptr, 0, nullptr, object.get()), ZUtils::kSuccess);
    ListenerScope listener;
    auto result = ZScripting::newValue();
    // The failed write is recorded and the run goes on to its return, so an error status and a
    // valid result come together, and the last event is ThreadFinished, not ThreadKilled.
    EXPECT_EQ(program->invoke(object.get(), "main", 0, 0, nullptr, result.get()), ZScripting::kScriptError);
    EXPECT_EQ(result->toInt(), 9) << "the alias wrote into the member";
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].text, "cannot assign obj->nosuch");
    ASSERT_FALSE(listener->events.empty());
    EXPECT_EQ(listener->events.back(), ZScripting::Listener::ThreadFinished);
    ZUtils::Ptr<Value> last;
    ZScripting::runningThread()->resultValue(last.put());
    EXPECT_EQ(last->toInt(), 9) << "the thread keeps the returned value";
}

TEST_F(Interpreting, AKilledThreadStopsAndStartsAfreshOnItsNextRun)
{
    Assembler a;
    size_t dies = a.here();
    a.op(0).local(0).special(kPredef).name("kill");
    a.op(17).raw(1).local(1).local(0);
    a.op(25).special(kResult).integer(1); // never reached
    a.op(23);
    size_t lives = a.here();
    a.op(25).special(kResult).integer(2);
    a.op(23);
    auto program = programOf(a, {{"dies", 0, dies}, {"lives", 0, lives}});
    ListenerScope listener;
    auto result = ZScripting::newValue();
    ZScripting::ThreadImpl* thread = ZScripting::runningThread();
    // A kill from outside the code is not a script error: the call succeeds with a null result,
    // and only the thread's state and the last event tell that the run was cut short. The
    // instruction limit also leaves the state kKilled but returns kScriptError.
    EXPECT_EQ(call(program.get(), "dies", {}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(thread->state(), Thread::kKilled);
    EXPECT_EQ(typeCharOf(result.get()), '0');
    ASSERT_FALSE(listener->events.empty());
    EXPECT_EQ(listener->events.back(), ZScripting::Listener::ThreadKilled);
    // No reset is needed between the runs: starting a new one clears the killed state.
    ASSERT_EQ(call(program.get(), "lives", {}, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 2);
    EXPECT_EQ(thread->state(), Thread::kIdle);
}

TEST_F(Interpreting, UnverifiedCodeNeverRuns)
{
    auto program = ZUtils::make<ZScripting::ClassImpl>();
    // An assign that ends after its first operand, the same truncated program the verifier test
    // refuses.
    auto bad = ZUtils::make<ZScripting::CompiledCode>(std::vector<uint8_t>{25, 0x40}, std::vector<std::string>{});
    EXPECT_EQ(program->setScript(bad.get()), ZUtils::kInvalidData);
    // The refused code is not kept, so the program is left without a script.
    EXPECT_EQ(program->script(), nullptr);
    Assembler a;
    a.op(25).local(0).integer(1).op(23);
    auto good = compiled(a);
    ASSERT_EQ(good->verify(), ZUtils::kSuccess);
    // The code itself passes verification, so only the start offset can be at fault: 1 is the
    // first operand of the assign that begins at byte 0. Being in range is not enough; a run has
    // to begin at an instruction.
    EXPECT_EQ(ZScripting::runningThread()->run(good.get(), 1, nullptr, nullptr, "f", 0, nullptr, nullptr, 0, nullptr,
                                               nullptr),
              ZUtils::kFailure)
        << "not the start of an instruction";
}

} // namespace
