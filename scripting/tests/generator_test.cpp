// The code generator's encodings and the bytes it writes for small programs, and the
// encoding limits that end a compile with an error instead of corrupt code.
#include <gtest/gtest.h>

#include <algorithm>

#include "CompilerTestSupport.h"
#include "GeneratorTestSupport.h"
#include "generator/CodeGenerator.h"

using ZScripting::CodeBuffer;
using ZScripting::Operand;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes encoded(const Operand& operand)
{
    CodeBuffer code;
    operand.emit(code);
    return code.code();
}

TEST(CodeGenerator, OperandsAndNumbersTakeTheirShortestForms)
{
    struct Case {
        Operand operand;
        Bytes bytes;
    };
    const Case cases[] = {
        {Operand::integerConstant(-127), {0x01, 0x81}},
        {Operand::integerConstant(127), {0x01, 0x7F}},
        {Operand::integerConstant(-128), {0x00, 0x80, 0xFF, 0xFF, 0xFF}},
        {Operand::integerConstant(128), {0x00, 0x80, 0x00, 0x00, 0x00}},
        {Operand::floatConstant(1.0f), {0x02, 0x00, 0x00, 0x80, 0x3F}},
        {Operand::stringConstant("ab"), {0x03, 'a', 'b', 0x00}},
        {Operand::slot(15), {0x4F}},
        {Operand::slot(16), {0x50, 0x10}},
        {Operand::slot(-16), {0x70, 0x10}},
        {Operand::slot(-3), {0x63}},
        {Operand::slot(4095), {0x5F, 0xFF}},
        {Operand::special(ZScripting::Bytecode::GlobalProgram), {0x86}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encoded(c.operand), c.bytes) << c.operand.index;

    struct NumberCase {
        int64_t value;
        Bytes bytes;
    };
    for (const NumberCase& c : {NumberCase{0x3FFF, {0xFF, 0x3F}}, NumberCase{0x4000, {0x00, 0x40, 0x00, 0x40}},
                                NumberCase{-1, {0x01, 0x80}}, NumberCase{(1 << 30) - 1, {0xFF, 0x7F, 0xFF, 0xFF}}}) {
        CodeBuffer code;
        code.emitNumber(c.value);
        EXPECT_EQ(code.code(), c.bytes) << c.value;
        EXPECT_TRUE(code.fault().empty());
    }
}

TEST(CodeGenerator, InsertedOffsetsAndFixups)
{
    struct Case {
        size_t distance;
        Bytes bytes;
    };
    for (const Case& c : {Case{0x3FFB, {0xFD, 0x3F}}, Case{0x3FFC, {0x00, 0x40, 0x00, 0x40}}}) {
        CodeBuffer code;
        code.emit(0x14);
        EXPECT_EQ(code.insertOffset(1, 1 + c.distance, true), c.bytes.size());
        EXPECT_EQ(Bytes(code.code().begin() + 1, code.code().end()), c.bytes) << c.distance;
    }
    CodeBuffer back;
    for (int i = 0; i < 10; ++i)
        back.emit(0);
    EXPECT_EQ(back.emitOffsetTo(4, false), 4u) << "back jumps of loops always take four bytes";
    EXPECT_EQ(Bytes(back.code().begin() + 10, back.code().end()), (Bytes{0x00, 0xC0, 0x06, 0x00}));

    CodeBuffer jumps;
    jumps.emit(0x14);
    jumps.emitFixup(0);
    jumps.emit(0x14);
    jumps.emitFixup(1);
    jumps.insertOffset(0, 9, true); // moves both placeholders by two bytes
    jumps.resolveFixups(0, 20, 0);
    const Bytes& bytes = jumps.code();
    EXPECT_EQ(Bytes(bytes.begin() + 3, bytes.begin() + 7), (Bytes{0x00, 0x40, 0x11, 0x00})) << "exit: 20 - 3";
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.end()), (Bytes{0x00, 0xC0, 0x08, 0x00})) << "continue: 0 - 8";
    EXPECT_EQ(jumps.fixupCount(), 0u);
}

TEST(CodeGenerator, EncodingLimitsAreFaultsNotTruncatedCode)
{
    CodeBuffer slots;
    Operand::slot(4096).emit(slots);
    EXPECT_EQ(slots.fault(), "too many local variables, at most 4096 slots are allowed");

    CodeBuffer numbers;
    numbers.emitNumber(int64_t(1) << 30);
    EXPECT_EQ(numbers.fault(), "code too large, a position or number of 1073741824 cannot be encoded");

    CodeBuffer names;
    for (int i = 0; i < 65535; ++i)
        names.emitName(("n" + std::to_string(i)).c_str());
    EXPECT_TRUE(names.fault().empty());
    names.emitName("n0");
    EXPECT_TRUE(names.fault().empty()) << "a known name is reused";
    names.emitName("one too many");
    EXPECT_EQ(names.fault(), "too many names, a script can refer to at most 65535 names");

    CodeBuffer counts;
    counts.emitCount(255, "parameters");
    EXPECT_TRUE(counts.fault().empty());
    counts.emitCount(256, "parameters");
    EXPECT_EQ(counts.fault(), "too many parameters, at most 255 are allowed");
}

TEST(CodeGenerator, OverLimitProgramsFailToCompileWithAMessage)
{
    GeneratorTest::ScriptBinding script;
    std::string parameters;
    for (int i = 0; i < 256; ++i)
        parameters += (i ? ", int p" : "int p") + std::to_string(i);
    script.compile("int f(" + parameters + ") { return 0; }");
    EXPECT_NE(script.lastResult, ZUtils::kSuccess);
    EXPECT_EQ(script.messages(), std::vector<std::string>{"the number of parameters is limited to 256"});

    std::string locals;
    for (int i = 0; i < 4100; ++i)
        locals += "int v" + std::to_string(i) + " = " + std::to_string(i) + "; ";
    script.compile("int f() { " + locals + "return v4099; }");
    EXPECT_NE(script.lastResult, ZUtils::kSuccess);
    EXPECT_EQ(script.messages(), std::vector<std::string>{"too many local variables, at most 4096 slots are allowed"});
}

// The bytes of the program's code generated without line markers.
Bytes generated(ScriptTest::CompilerFixture& fixture, const std::string& text,
                uint32_t flags = ZScripting::CodeGenerator::kNoLines)
{
    ScriptTest::Compiled compiled = fixture.program(text);
    EXPECT_EQ(compiled.result, ZUtils::kSuccess) << text << (compiled.messages.empty() ? "" : compiled.messages[0]);
    ZScripting::CodeGenerator generator(&fixture.compiler, flags);
    ZScripting::SlotScope outermost;
    generator.pushScope(&outermost);
    generator.generateClass(fixture.lastProgram);
    EXPECT_TRUE(generator.fault().empty());
    return generator.code().code();
}

TEST(CodeGenerator, SmallProgramsGiveTheExpectedBytes)
{
    struct Case {
        const char* source;
        Bytes bytes;
    };
    // Prologue of a one-parameter method: DeclareSlot 0 "a", BindCaptured 0.
    const Case cases[] = {
        {"int f(int a) { return a + 2; }",
         {0x24, 0x40, 0x01, 0x00, 0x00, 0x00, 0x25, 0x00, 0x00, // prologue
          0x90, 0x41, 0x40, 0x01, 0x02,                         // t1 = a + 2 (row 16)
          0x19, 0x80, 0x41, 0x17,                               // result = t1; return
          0x17}},
        {"int f(int a) { return -a; }",
         {0x24, 0x40, 0x01, 0x00, 0x00, 0x00, 0x25, 0x00, 0x00, 0x84, 0x41, 0x40, 0x19, 0x80, 0x41, 0x17, 0x17}},
        {"void f(int a) { int b; b = a; }", {0x24, 0x40, 0x01, 0x00, 0x00, 0x00, 0x25, 0x00,
                                             0x00, 0x24, 0x41, 0x02, 0x00, 0x00, 0x00, // b declared, nothing stored
                                             0x19, 0x41, 0x40,                         // one Move b, a and no read of b
                                             0x19, 0x80, 0x41, 0x17}},
        {"mixed f(mixed g, int x) { return g(x); }",
         {0x24, 0x40, 0x01, 0x00, 0x00, 0x00, 0x24, 0x41, 0x02, 0x00,
          0x00, 0x00, 0x25, 0x00, 0x00, 0x11, 0x02, 0x42, 0x40, 0x41, // Call count 2, result, g, x
          0x19, 0x80, 0x42, 0x17, 0x17}},
        {"int f(int a) { while (a) a = a - 1; }",
         {0x24, 0x40, 0x01, 0x00, 0x00, 0x00, 0x25, 0x00, 0x00, 0x19, 0x41, 0x85, // the loop's value starts null
          0x16, 0x13, 0x00, 0x40,                                                 // JumpIfFalse to the exit (short)
          0x91, 0x42, 0x40, 0x01, 0x01, 0x19, 0x40, 0x42,                         // a = a - 1 (row 17)
          0x19, 0x41, 0x40,                                                       // the body's value kept
          0x14, 0x00, 0xC0, 0x10, 0x00,                                           // Jump back (long form)
          0x19, 0x80, 0x41, 0x17}},
    };
    for (const Case& c : cases) {
        ScriptTest::CompilerFixture fixture;
        EXPECT_EQ(generated(fixture, c.source), c.bytes) << c.source;
    }
}

size_t occurrences(const Bytes& code, const Bytes& part)
{
    size_t count = 0;
    for (auto at = code.begin(); (at = std::search(at, code.end(), part.begin(), part.end())) != code.end(); ++at)
        ++count;
    return count;
}

TEST(CodeGenerator, StoresJumpsAndLineMarkersInContext)
{
    struct Case {
        const char* what;
        const char* source;
        uint32_t flags;
        Bytes part;
        size_t count;
    };
    const uint32_t noLines = ZScripting::CodeGenerator::kNoLines;
    const Case cases[] = {
        {"arrow store: SetMember 5 t1, o, 5, \"v\"",
         "void f(mixed o) { o->v = 5; }",
         noLines,
         {0x05, 0x41, 0x40, 0x01, 0x05, 0x02, 0x00},
         1},
        {"arrow store reads nothing", "void f(mixed o) { o->v = 5; }", noLines, {0x01, 0x41, 0x40}, 0},
        {"arrow op= reads with GetMember 1 and adds with row 16",
         "void f(mixed o) { o->v += 5; }",
         noLines,
         {0x01, 0x41, 0x40, 0x02, 0x00, 0x90, 0x41, 0x41, 0x01, 0x05},
         1},
        {"multi-assignment: CheckUnpack, elements 0 and 1 through row 21",
         "void f(array a) { int x; int y; [x, y] = a; }",
         noLines,
         {0x10, 0x40, 0x02, 0x12, 0x00, 0x95, 0x43, 0x40, 0x01, 0x00, 0x19,
          0x41, 0x43, 0x95, 0x43, 0x40, 0x01, 0x01, 0x19, 0x42, 0x43},
         1},
        {"break out of two blocks shifts the base back by both",
         "int f() { int i = 0; while (1) { int a = 1; { int b = 2; break; } } return i; }",
         noLines,
         {0x18, 0x62, 0x14},
         1},
        {"one line marker for two statements on line 1",
         "int f() { int a = 1; int b = 2;\n return a + b; }",
         0,
         {0x23, 0x01, 0x00},
         1},
        {"and one for line 2", "int f() { int a = 1; int b = 2;\n return a + b; }", 0, {0x23, 0x02, 0x00}, 1},
        {"no line markers with flag 0x2",
         "int f() { int a = 1; int b = 2;\n return a + b; }",
         noLines,
         {0x23, 0x01, 0x00},
         0},
        {"__LINE__ on line 3 is the constant 3",
         "int f() {\n\n return __LINE__; }",
         noLines,
         {0x19, 0x80, 0x01, 0x03},
         1},
        {"a named local function labels its slot itself",
         "int f() { int g() { return 1; }; return g(); }",
         noLines,
         {0x24, 0x40},
         0},
    };
    for (const Case& c : cases) {
        ScriptTest::CompilerFixture fixture;
        EXPECT_EQ(occurrences(generated(fixture, c.source, c.flags), c.part), c.count) << c.what;
    }
}

TEST(CodeGenerator, FreedSlotsAreReusedAndTrailingFreeSlotsDropped)
{
    ZScripting::SlotScope scope;
    scope.slots = {"a", "", "", "$temporary"};
    scope.freeSlots = {1, 2};
    scope.releaseSlot(3);
    EXPECT_EQ(scope.slots, std::vector<std::string>{"a"}) << "the last slot and the two free below it go";
    EXPECT_TRUE(scope.freeSlots.empty());

    scope.slots = {"a", "$temporary", "", "$temporary"};
    scope.freeSlots = {2};
    scope.releaseSlot(3);
    EXPECT_EQ(scope.slots, (std::vector<std::string>{"a", "$temporary"})) << "a temporary in use stays";
    scope.releaseSlot(0);
    EXPECT_EQ(scope.freeSlots, std::vector<int32_t>{0}) << "a slot below the last is only marked free";
    EXPECT_EQ(scope.findSlot("a"), -1);
}

} // namespace
