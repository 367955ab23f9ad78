/*
 * Checks the compiler's type rules below the level of whole scripts: which type can be assigned to
 * which, how unions are built, and how types are written as text and read from strings. The first
 * tests build TypeDesc values by hand with the helpers of and range and pass them straight to the
 * compiler. The last ones go through native classes, whose member types are strings that the
 * compiler has to read itself.
 */
#include <gtest/gtest.h>

#include "CompilerTestSupport.h"

using ScriptTest::CompilerFixture;
using namespace ZScripting;

namespace {

// Builds a composite type from its parts: the element type for an array, key and value for a
// mapping, and for a function the parameters followed by the return type. Without parts it gives
// the bare type, such as an array of unspecified elements.
TypeDesc of(uint32_t code, std::vector<TypeDesc> sub = {})
{
    TypeDesc type(code);
    type.subTypes = std::move(sub);
    return type;
}

TypeDesc range(int32_t low, int32_t high)
{
    return TypeDesc::intRange(low, high);
}

TEST(CompilerTypes, AssignabilityTable)
{
    CompilerFixture f;
    const TypeDesc intT(kIntType), stringT(kStringType), voidT(kVoidType), mixedT(kMixedType), nullT(kNullType);
    TypeDesc intOrString = intT;
    // mergeUnion changes its first argument, so each union starts as a copy of int and intT itself
    // stays as it was.
    mergeUnion(intOrString, stringT);
    TypeDesc intOrVoid = intT;
    mergeUnion(intOrVoid, voidT);
    struct Case {
        const char* what;
        TypeDesc target;
        TypeDesc source;
        bool expected;
    };
    // A range must contain the whole source range: 2..3 fits 1..5, but 4..9 only overlaps it and
    // is refused. null counts as the value 0, so it fits 0..5 and not 1..5. A union as target
    // needs one fitting member, while a union as source needs all of them to fit, which is why
    // int|void does not go into int. A bare array is accepted where array(int) is expected.
    const Case cases[] = {
        {"int(1..5) <- int(2..3)", range(1, 5), range(2, 3), true},
        {"int(1..5) <- null", range(1, 5), nullT, false},
        {"int(1..5) <- int(0..3)", range(1, 5), range(0, 3), false},
        {"int(1..5) <- int", range(1, 5), intT, false},
        {"int(1..5) <- int(4..9)", range(1, 5), range(4, 9), false},
        {"int(0..5) <- null", range(0, 5), nullT, true},
        {"int <- int(1..5)", intT, range(1, 5), true},
        {"mixed <- void", mixedT, voidT, true},
        {"closure <- void", TypeDesc(kClosureType), voidT, true},
        {"int <- void", intT, voidT, false},
        {"void <- mixed", voidT, mixedT, false},
        {"int <- mixed", intT, mixedT, true},
        {"array(int) <- array(int(1))", of(kArrayType, {intT}), of(kArrayType, {range(1, 1)}), true},
        {"array(int) <- array", of(kArrayType, {intT}), of(kArrayType), true},
        {"array(int) <- array(string)", of(kArrayType, {intT}), of(kArrayType, {stringT}), false},
        {"mapping(string,int) <- mapping(string,int(0..1))", of(kMappingType, {stringT, intT}),
         of(kMappingType, {stringT, range(0, 1)}), true},
        {"int|string <- string", intOrString, stringT, true},
        {"int <- int|void", intT, intOrVoid, false},
        {"string <- int", stringT, intT, false},
        {"function(int:void) <- function(int:void)", of(kFunctionType, {intT, voidT}), of(kFunctionType, {intT, voidT}),
         true},
        {"function(int:void) <- function(string:void)", of(kFunctionType, {intT, voidT}),
         of(kFunctionType, {stringT, voidT}), false},
    };
    for (const Case& c : cases) {
        // The target comes first and the source second, the order of the arrow in the row names.
        EXPECT_EQ(f.compiler.canAssign(c.target, c.source), c.expected) << c.what;
    }
}

// A derived class can be assigned to its base, but not the other way round, and a script class
// cannot be assigned to the plain object type.
TEST(CompilerTypes, ClassesAreAssignableToTheirBases)
{
    CompilerFixture f;
    auto compiled = f.program("class A { int a; } class B { inherit A; } object o;");
    ASSERT_EQ(compiled.result, 0) << (compiled.messages.empty() ? "" : compiled.messages[0]);
    auto aInfo = f.compiler.nodeInfo(ScriptTest::findTree(compiled.root.get(), ClassNode, "A"));
    auto bInfo = f.compiler.nodeInfo(ScriptTest::findTree(compiled.root.get(), ClassNode, "B"));
    ASSERT_TRUE(aInfo && bInfo);
    const TypeDesc a(static_cast<uint32_t>(aInfo->classContext->typeCode));
    const TypeDesc b(static_cast<uint32_t>(bInfo->classContext->typeCode));
    // Codes are handed out in sequence as classes are declared, so B directly follows A.
    EXPECT_EQ(b.code, a.code + 1);
    EXPECT_TRUE(f.compiler.canAssign(a, b));
    EXPECT_FALSE(f.compiler.canAssign(b, a));
    EXPECT_FALSE(f.compiler.canAssign(TypeDesc(kObjectType), a));
    EXPECT_EQ(f.text(b), "B");
}

TEST(CompilerTypes, UnionBuildingAndTypeText)
{
    CompilerFixture f;
    // A default TypeDesc is a union without members, which makes it the starting point for
    // collecting types.
    TypeDesc ranged;
    mergeUnion(ranged, range(1, 1));
    mergeUnion(ranged, range(1, 1));
    // Merging does not drop an equal range, so int(1..1) added twice leaves two members.
    EXPECT_EQ(ranged.subTypes.size(), 2u);
    TypeDesc merged(kIntType);
    mergeUnion(merged, TypeDesc(kStringType));
    EXPECT_EQ(f.text(merged), "int | string");
    // mixed takes in whatever the union held before, and the text shrinks to the one word.
    mergeUnion(merged, TypeDesc(kMixedType));
    EXPECT_EQ(f.text(merged), "mixed");

    struct Case {
        TypeDesc type;
        const char* text;
    };
    // Function types are stored as a flat list. The variadic marker follows the type it repeats,
    // and the overload marker separates signatures: int, marker, float, float reads as a first
    // overload without parameters returning int, then one from float to float. A range with equal
    // ends prints one number, and a class code that has no class prints as the number itself.
    const Case cases[] = {
        {of(kFunctionType, {TypeDesc(kIntType), TypeDesc(kStringType), TypeDesc(kVoidType)}),
         "function(int, string: void)"},
        {of(kFunctionType, {TypeDesc(kMixedType), TypeDesc(kVariadicMarker), TypeDesc(kVoidType)}),
         "function(mixed...: void)"},
        {of(kFunctionType, {TypeDesc(kIntType), TypeDesc(kOverloadMarker), TypeDesc(kFloatType), TypeDesc(kFloatType)}),
         "function(: int; float: float)"},
        {range(3, 3), "int(3)"},
        {range(0, 255), "int(0..255)"},
        {TypeDesc(300), "class(300)"},
        {of(kMappingType, {TypeDesc(kStringType), TypeDesc(kIntType)}), "mapping(string, int)"},
        {TypeDesc(kClosureType), "function"},
        {TypeDesc(kNullType), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.text(c.type), c.text);
    }
}

// Reads member type strings into types and checks the flags and faults that result. Messages name
// the member as C.m.
TEST(CompilerTypes, TypeStringsReadAndReportTheirFaults)
{
    CompilerFixture f;
    struct Case {
        const char* typeString;
        const char* text; // "" when the read fails
        int32_t flags;
        const char* message;
    };
    // A string that starts with a parenthesis declares a method and gets the Method flag. The same
    // signature after the word function is the type of a value and gets none. The bounds in
    // int(0..10) are not kept, and the type reads as plain int.
    const Case cases[] = {
        {"(int:int;float:float)", "function(int: int; float: float)", TypeFlags::Method, nullptr},
        {"function(int:int;float:float)", "function(int: int; float: float)", 0, nullptr},
        {"(:int;int:int;float:float)", "function(: int; int: int; float: float)", TypeFlags::Method, nullptr},
        {"(string...:void)", "function(string...: void)", TypeFlags::Method, nullptr},
        {"(...:mixed)", "function(...: mixed)", TypeFlags::Method, nullptr},
        {"int(0..10)", "int", 0, nullptr},
        {"int|float|string", "int | float | string", 0, nullptr},
        {"program(string)", "program(string)", TypeFlags::Constant, nullptr},
        {"outcome int", "int", TypeFlags::Out, nullptr},
        {"mapping(string int)", "", 0, "invalid type for C.m, missing comma: 'mapping(string int)'"},
        {"array(int", "", 0, "invalid type for C.m, missing matching brace: 'array(int'"},
        {"(int)", "", 0, "invalid type for C.m, '(int)'"},
        {"Nowhere", "", 0, "invalid classname 'Nowhere' used in C.m ,'Nowhere'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages;
        TypeDesc type = f.typeString(c.typeString, &messages);
        // A failed read gives an empty union, which has no text to compare. It is mapped to the ""
        // of the table, and its flags are not checked.
        const bool failedRead = type.code == kUnionType && type.subTypes.empty();
        EXPECT_EQ(failedRead ? std::string() : f.text(type), c.text) << c.typeString;
        if (!failedRead) {
            EXPECT_EQ(type.flags, c.flags) << c.typeString;
        }
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.typeString;
    }
}

// Unusable member types of a native class are reported when the class is imported, and members
// that change between two compilations are picked up.
TEST(CompilerTypes, NativeMemberTypesAreCheckedAndRefreshed)
{
    CompilerFixture f;
    NativeClass vec;
    vec.name = "Vec";
    // Two of the four entries are faulty: void is no type for a value, and "int x" has text left
    // over after the type. Each gives one message, in member order, and the valid length can still
    // be called.
    vec.members = {{"x", "float"}, {"bad", "void"}, {"worse", "int x"}, {"length", "(:float)"}};
    f.host.programs["Vec"] = &vec;
    auto compiled = f.program("import Vec; float y = Vec.length();");
    EXPECT_EQ(compiled.messages, (std::vector<std::string>{"void is not a valid value type", "invalid type, 'int x'"}));
    f.compiler.reset();
    // The same NativeClass object gets a new member list after the reset. Finding later shows that
    // the compiler reads the members again and does not keep the list of the first compilation.
    vec.members = {{"x", "float"}, {"length", "(:float)"}, {"later", "(:int)"}};
    auto later = f.program("int z = Vec.later();");
    EXPECT_EQ(later.result, 0);
    EXPECT_TRUE(later.messages.empty()) << later.messages[0];
}

// A member whose type names a program missing from this setup fails the scripts that
// use it, and only those.
TEST(CompilerTypes, NativeMembersNamingMissingProgramsFailWhereUsed)
{
    CompilerFixture f;
    NativeClass store;
    store.name = "Store";
    store.members = {{"open", "(Nowhere|string:int)"}, {"count", "(:int)"}};
    f.host.programs["Store"] = &store;
    // The import alone reports nothing, although open names a program that does not exist; count
    // has a type of its own and stays usable.
    auto unrelated = f.program("import Store; int n = Store.count();");
    EXPECT_EQ(unrelated.result, 0);
    EXPECT_TRUE(unrelated.messages.empty()) << unrelated.messages[0];
    auto user = f.program("import Store; int n = Store.open(\"x\");");
    // Stops the test before the first message is read from an empty list. Only that first message
    // is compared, so reports that follow from it are left open.
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(user.messages[0], "invalid classname 'Nowhere' used in Store.open ,'(Nowhere|string:int)'");
}

} // namespace
