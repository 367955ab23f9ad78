/*
 * Builds native programs from tables of member definitions and checks how the entries are merged,
 * typed, reported, inherited and hidden. The native functions in the tables answer fixed texts, so
 * the text that comes back from a call or a member read tells which entry was chosen. An empty
 * entry ends a table.
 */
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "ztest/LogRecorder.h"
#include "zutils/EnumWalk.h"

using namespace RuntimeTest;
using ZScripting::Class;
using ZScripting::MemberDefinition;

namespace {

// Passes the ints 0 to argc - 1, so argc 2 gives the arguments 0 and 1. A failed call and an
// answer without a text give fixed words that none of the expected answers use.
std::string call(Class* program, const char* member, uint32_t argc)
{
    // Owns the argument values until invoke returns; the second list only borrows them as the raw
    // pointers invoke takes.
    std::vector<ZUtils::Ptr<ZScripting::Value>> kept;
    std::vector<ZScripting::Value*> arguments;
    for (uint32_t i = 0; i < argc; ++i) {
        kept.push_back(intValue(static_cast<int32_t>(i)));
        arguments.push_back(kept.back().get());
    }
    auto object = intValue(0);
    auto result = ZScripting::newValue();
    ZUtils::Result status = program->invoke(object.get(), member, 0, argc, arguments.data(), result.get());
    if (ZUtils::failed(status))
        return "failed";
    return result->toString() ? result->toString() : "<not a string>";
}

TEST(NativeProgram, EntriesOfOneNameBecomeAlternatives)
{
    // Different functions under one name show which alternative ran; same gives one function
    // twice, which adds no alternative.
    const MemberDefinition members[] = {
        {"f", "first", "(int:int)", answers<"A">},
        {"f", nullptr, "(string:string)", answers<"B">},
        {"g", nullptr, "(:int)", answers<"A">},
        {"g", nullptr, "(int,int:int)", answers<"B">},
        {"h", nullptr, "(int:int)", answers<"A">},
        {"h", nullptr, "(...:array)", answers<"B">},
        {"same", nullptr, "(int:int)", answers<"A">},
        {"same", nullptr, "(string:int)", answers<"A">},
        {},
    };
    auto p = program("Alternatives", members);
    EXPECT_EQ(typeText(p.get(), "f"), "(int:int;string:string)");
    EXPECT_EQ(call(p.get(), "f", 1), "A") << "both take one argument: the first wins";
    EXPECT_EQ(call(p.get(), "g", 0), "A");
    EXPECT_EQ(call(p.get(), "g", 2), "B");
    EXPECT_EQ(call(p.get(), "g", 5), "A") << "no alternative fits: the first";
    EXPECT_EQ(call(p.get(), "h", 1), "A");
    EXPECT_EQ(call(p.get(), "h", 3), "B") << "variable arguments take any count";
    EXPECT_EQ(typeText(p.get(), "same"), "(int:int)") << "one function keeps its first signature";

    const char* description = nullptr;
    int32_t method = 0;
    // The description comes from the first entry, and the null of the second one does not replace
    // it.
    ASSERT_EQ(p->getMemberInfo(nullptr, "f", &description, nullptr, nullptr, nullptr, &method), ZUtils::kSuccess);
    EXPECT_STREQ(description, "first");
    EXPECT_EQ(method, 1);
}

TEST(NativeProgram, TypeWordsAndProgramNameSubstitution)
{
    const MemberDefinition members[] = {
        {"ro", nullptr, "readonly array(string)", answers<"A">},
        {"c", nullptr, "constant float", answers<"A">},
        {"plain", nullptr, "int", answers<"A">},
        {"self", nullptr, "(%t:int; int:%t)", answers<"A">},
        {"untyped", nullptr, nullptr, answers<"A">},
        {},
    };
    auto p = program("Vec", members);
    struct Row {
        const char* member;
        int32_t readOnly, constant, method;
    };
    // A constant also counts as read-only, so c expects both flags; self is the one row that is a
    // method.
    for (Row row : {Row{"ro", 1, 0, 0}, Row{"c", 1, 1, 0}, Row{"plain", 0, 0, 0}, Row{"self", 0, 0, 1}}) {
        // No row expects -1, so an output that getMemberInfo leaves unwritten fails the
        // comparison.
        int32_t readOnly = -1, constant = -1, method = -1;
        ASSERT_EQ(p->getMemberInfo(nullptr, row.member, nullptr, nullptr, &readOnly, &constant, &method),
                  ZUtils::kSuccess);
        EXPECT_EQ(readOnly, row.readOnly) << row.member;
        EXPECT_EQ(constant, row.constant) << row.member;
        EXPECT_EQ(method, row.method) << row.member;
    }
    // Each %t turns into the program's name, here Vec, on both sides of the colon.
    EXPECT_EQ(typeText(p.get(), "self"), "(Vec:int; int:Vec)");
    EXPECT_EQ(typeText(p.get(), "untyped"), "mixed");
}

TEST(NativeProgram, DefinitionErrorsAreLoggedAndTheRestDefined)
{
    // Has to exist before the program is built, because the faults are logged while the table is
    // read.
    ZTest::LogRecorder log;
    const MemberDefinition members[] = {
        {"m", nullptr, "(int:int)", answers<"A">},     {"m", nullptr, "int", answers<"B">},
        {"v", nullptr, "int", answers<"A">},           {"v", nullptr, "(int:int)", answers<"B">},
        {"u", nullptr, "(int:int", answers<"A">},      {"skipped", nullptr, "int", nullptr},
        {"after", nullptr, "(:string)", answers<"B">}, {},
    };
    auto p = program("Faulty", members);
    EXPECT_EQ(log.count("Class Faulty, cannot overload member m with method"), 1u);
    EXPECT_EQ(log.count("Class Faulty, cannot overload method member v with not-method member"), 1u);
    EXPECT_EQ(log.count("Class Faulty, cannot define method u, unmatched braces"), 1u);
    // A conflicting entry also logs a line with its own type text, which shows that the later
    // entry is the refused one.
    EXPECT_EQ(log.count("Class Faulty, cannot define member m, type int"), 1u);
    EXPECT_EQ(log.count("Class Faulty, cannot define member v, type (int:int)"), 1u);
    // An entry without a function is left out and nothing is logged for it.
    EXPECT_EQ(log.count("skipped"), 0u);
    EXPECT_EQ(typeText(p.get(), "skipped"), "<none>");
    EXPECT_EQ(call(p.get(), "m", 1), "A") << "the member keeps its earlier definition";
    EXPECT_EQ(call(p.get(), "after", 0), "B");

    // The empty first entry already ends the table, so never is not reached.
    const MemberDefinition empty[] = {{}, {"never", nullptr, "int", answers<"A">}, {}};
    auto nothing = program("Empty", empty);
    EXPECT_EQ(typeText(nothing.get(), "never"), "<none>");
}

TEST(NativeProgram, ParentsAreSearchedFromTheLast)
{
    const MemberDefinition first[] = {
        {"m", nullptr, "string", answers<"one">}, {"onlyFirst", nullptr, "string", answers<"one">}, {}};
    const MemberDefinition second[] = {{"m", nullptr, "string", answers<"two">}, {}};
    auto p1 = program("P1", first);
    auto p2 = program("P2", second);
    // A null ends the list of parents. P2 stands last and is asked first, so m answers two, while
    // onlyFirst is found by going on to P1.
    Class* parents[] = {p1.get(), p2.get(), nullptr};
    auto child = program("Child", nullptr, parents);
    auto object = intValue(0);
    auto result = ZScripting::newValue();
    ASSERT_EQ(child->getMember(object.get(), "m", result.get()), ZUtils::kSuccess);
    EXPECT_STREQ(result->toString(), "two");
    ASSERT_EQ(child->getMember(object.get(), "onlyFirst", result.get()), ZUtils::kSuccess);
    EXPECT_STREQ(result->toString(), "one");
    EXPECT_EQ(child->getMember(object.get(), "none", result.get()), ZScripting::kNotFound);
    EXPECT_TRUE(Class::inherits(child.get(), p1.get()));
    EXPECT_FALSE(Class::inherits(p1.get(), child.get()));

    ZUtils::Ptr<ZUtils::StringCollector> names;
    ASSERT_EQ(child->getMemberNames(nullptr, names.put()), ZUtils::kSuccess);
    // Both parents define m, but the collected names hold it once.
    EXPECT_EQ(ZUtils::textsOf(names.get()), (std::vector<std::string>{"m", "onlyFirst"}));
}

TEST(NativeProgram, MarkedMembersAreHiddenFromOutside)
{
    auto p = program("Hidden", nullptr);
    // The two members differ only in the bit 0x1, which is what hides secret.
    RuntimeTest::defineScriptMember(p.get(), "secret", 0x8 | 0x1);
    RuntimeTest::defineScriptMember(p.get(), "open", 0x8);
    auto result = ZScripting::newValue();
    auto object = intValue(0);
    // A hidden member gives the same status as a name that does not exist.
    EXPECT_EQ(p->getMember(object.get(), "secret", result.get()), ZScripting::kNotFound);
    EXPECT_EQ(p->getMemberInfo(nullptr, "secret", nullptr, nullptr, nullptr, nullptr, nullptr), ZScripting::kNotFound);
    EXPECT_EQ(p->getMember(object.get(), "open", result.get()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(result.get()), '0');
}

} // namespace
