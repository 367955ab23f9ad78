// The command "reflection" run in the database console of the shell host: the dump of
// what a header declares, the objects it stores, and its errors and warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

// The root interface as the preprocessor gives the engine's header, with a marker.
const char* const kUnknown = "# 1 \"unknown.h\"\n"
                             "namespace ZUtils {\n"
                             "struct UUID { unsigned int data1; };\n"
                             "struct Unknown {\n"
                             "    ZCOM_IID({00000000-0000-0000-C000-000000000046});\n"
                             "    virtual long queryInterface(const ZUtils::UUID& iid, void** out) = 0;\n"
                             "    virtual unsigned long addRef() = 0;\n"
                             "    virtual unsigned long release() = 0;\n"
                             "};\n"
                             "}\n";

// Needs kUnknown in front of it, because Shape derives from the root declared there. Plain has
// nothing virtual and must not appear. In Shape, the plain function, the template and the typedef
// must not be counted as methods, which leaves 3. Circle uses the Size typedef of its parent, so
// its signature can show int only if names are looked up through the base class.
const char* const kShapes = "namespace Demo {\n"
                            "enum Mode { ModeA, ModeB = 4, ModeC, Big = 1 << 33, Oct = 017, Hex = 0x10L, Not = !3 };\n"
                            "class Plain { int x; };\n"
                            "class Shape : public ZUtils::Unknown {\n"
                            "public:\n"
                            "    ZCOM_IID( {8A0E4C10-0000-4000-8000-00AABBCCDDEE});\n"
                            "    /* The area. */\n"
                            "    virtual float area() const = 0;\n"
                            "    virtual void setName(const char* name, int count = 3) = 0;\n"
                            "    int notVirtual();\n"
                            "    template <class T> T* as() { return 0; }\n"
                            "    typedef int Size;\n"
                            "    virtual Size size() = 0;\n"
                            "};\n"
                            "class __declspec(novtable) Circle : public Shape {\n"
                            "    ZCOM_IID({8A0E4C11-0000-4000-8000-00AABBCCDDEE});\n"
                            "    virtual void radius(Size* out) = 0;\n"
                            "};\n"
                            "}\n";

// Keeps the folder together with the result, so a test can start the host again on the files left
// by the first run.
struct ConsoleRun {
    ZTest::TempFolder folder;
    ZTest::HostRun host;
};

// Writes the header as "h.i" and runs the console lines.
void runWith(ConsoleRun& run, const std::string& header, std::vector<std::string> arguments)
{
    ZTest::writeText(run.folder / "h.i", header);
    // The mode goes in front of the arguments given by the test, which follow in their own order.
    arguments.insert(arguments.begin(), "--mode=edit");
    run.host = ZTest::runShellHost(run.folder.path(), arguments);
}

std::string headerPath(ConsoleRun& run)
{
    return run.folder / "h.i";
}

// The header is written but not named on the console line, so run() stops at its check for an
// empty word list.
TEST(ReflectionCommand, WithoutAFileItFails)
{
    ConsoleRun run;
    runWith(run, "", {"-c=reflection"});
    EXPECT_NE(run.host.exitCode, 0) << run.host.output;
    EXPECT_NE(run.host.output.find("cannot produce reflection, no specified file\n"), std::string::npos)
        << run.host.output;
}

// The expected pieces span several lines on purpose, which fixes order and indentation as well as
// content. They also show that the listing does not follow the order of declaration: Circle comes
// first in Demo although Shape is declared before it, and Demo comes before ZUtils. ModeC has no
// value of its own and must follow ModeB as 4 + 1 = 5.
TEST(ReflectionCommand, WithoutAnOutputDatabaseItPrintsTheDump)
{
    ConsoleRun run;
    runWith(run, std::string(kUnknown) + kShapes, {"-c=reflection " + headerPath(run)});
    ASSERT_EQ(run.host.exitCode, 0) << run.host.output;
    const std::string& out = run.host.output;
    for (const char* line :
         {"start default namespace\n    2 namespaces.\n    start namespace Demo\n        7 constants.\n",
          "            ModeA = 0x00000000\n            ModeB = 0x00000004\n            ModeC = 0x00000005\n",
          "            Big = 0x00000002\n            Oct = 0x00000011\n            Hex = 0x00000010\n",
          "            Not = 0x00000003\n",
          "        2 interfaces.\n        interface Circle\n          child of Demo::Shape\n            1 methods.\n",
          "                void Demo::Circle::radius(int* out)\n",
          "        interface Shape\n          child of ZUtils::Unknown\n            3 methods.\n"
          "                float Demo::Shape::area() const\n"
          "                void Demo::Shape::setName(const char* name, int count)\n"
          "                int Demo::Shape::size()\n",
          "    end namespace Demo\n    start namespace ZUtils\n        1 interfaces.\n        interface Unknown\n",
          "end default namespace\nreflection has succeeded and terminated.\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
    // A class that is no interface leaves no trace, and since every interface here has an IID and
    // uses only known types, no warning may appear.
    EXPECT_EQ(out.find("Plain"), std::string::npos) << out;
    EXPECT_EQ(out.find("warning"), std::string::npos) << out;
}

// Covers the other branch of run(), where the object is created in a database under the name given
// by --name instead of the URI of the file. The display command then runs in the same session and
// reads the stored objects.
TEST(ReflectionCommand, IntoAnOutputDatabaseItStoresObjectsThatDisplayShows)
{
    ConsoleRun run;
    runWith(run, std::string(kUnknown) + kShapes,
            {"-O=out.z2", "-c=reflection --name=refl " + headerPath(run), "-c=display reflection/Demo/Shape"});
    ASSERT_EQ(run.host.exitCode, 0) << run.host.output;
    const std::string& out = run.host.output;
    // With an output database and no verbose mode, run() skips the listing but still reports
    // success.
    EXPECT_EQ(out.find("start default namespace"), std::string::npos) << "no dump without verbose\n" << out;
    EXPECT_NE(out.find("reflection has succeeded and terminated.\n"), std::string::npos) << out;
    for (const char* text :
         {"Name: \"reflection/Demo/Shape\", Type: ZReflection::InterfaceImpl",
          "iid: 8a0e4c10-0000-4000-8000-00aabbccddee", "virtualTableOffset: 3", "value: The area.", "value: setName"})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n---\n" << out;

    // A second host run on the same folder finds the object by its name, so it must have been
    // written to out.z2 and not just held in the first session.
    ZTest::HostRun again = ZTest::runShellHost(run.folder.path(), {"--mode=edit", "-o=out.z2", "-c=display refl"});
    EXPECT_NE(again.output.find("Name: \"refl\", Type: ZReflection::CReflection"), std::string::npos) << again.output;
}

// Each header is read after kUnknown in a fresh folder and must make the command fail. The
// expected texts are searched for separately, so their order in the output is not checked.
TEST(ReflectionCommand, ErrorsAndWarnings)
{
    struct Case {
        const char* header;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"namespace Demo {\n#line 20 \"mover.h\"\n"
         "class Mover : public ZUtils::Unknown {\n  ZCOM_IID({8A0E4C12-0000-4000-8000-00AABBCCDDEE});\n"
         "  virtual void move(ZMath::Vec3f by) = 0;\n  virtual void turn(const ZMath::Vec3f& axis) = 0;\n};\n}\n",
         {"mover.h(22): error: in method Demo::Mover::move, the type ZMath::Vec3f (parameter 1) cannot be passed by "
          "value, replacing it by void*.\n",
          "reflection has failed (1 error).\n"}},
        {"namespace Demo {\nclass Mover : public ZUtils::Unknown {\n"
         "  virtual ZMath::Vec3f where() = 0;\n  virtual void move(ZMath::Vec3f by) = 0;\n};\n}\n",
         {"the type ZMath::Vec3f cannot be returned by value", "reflection has failed (2 errors).\n",
          "warning: IID declaration missing for Demo::Mover"}},
        {"enum { A = 7 / 0 };\n", {"illegal expression", "reflection has failed (1 error).\n"}},
        {"enum { A = Missing };\n", {"illegal expression Missing", "reflection has failed (1 error).\n"}},
        {"class { int;\n", {"syntax error", "error: Cannot parse", "reflection has failed (2 errors).\n"}},
        {"using namespace Nowhere;\n", {"error: cannot find namespace Nowhere\n"}},
    };
    for (const Case& c : cases) {
        ConsoleRun run;
        runWith(run, std::string(kUnknown) + c.header, {"-c=reflection " + headerPath(run)});
        // The exit code is checked as well as the text, since a message alone would not show that
        // the failure reached the caller.
        EXPECT_NE(run.host.exitCode, 0) << c.header << run.host.output;
        for (const char* text : c.expected)
            EXPECT_NE(run.host.output.find(text), std::string::npos) << text << "\n---\n" << run.host.output;
    }
}

// What the preprocessor gives of today's headers: aliases, constant expressions,
// defaulted and deleted members, initializer lists, moves, constraints and packs.
TEST(ReflectionCommand, ModernDeclarationsAreReadOrSkipped)
{
    // Holder gathers the forms the parser must get past without an error: defaulted and moved
    // constructors, initializer lists, a constraint, a pack and an attribute. Counter follows it,
    // so it is found only if the parser is still in step after them. The IIDs are quoted here and
    // bare in kShapes, and both forms must be read.
    const char* const header =
        "typedef int int32_t;\n"
        "namespace ZUtils {\nusing Result = int32_t;\n"
        "struct Unknown {\n  ZCOM_IID(\"{00000000-0000-0000-C000-000000000046}\");\n"
        "  virtual Result queryInterface(void** out) = 0;\n};\n}\n"
        "namespace Demo {\ninline constexpr float kScale = 1.5f;\nstatic_assert(sizeof(int) == 4);\n"
        "class Holder {\npublic:\n  Holder() = default;\n"
        "  constexpr Holder(const Holder& other, int n) : mValue{n}, mOther(other.mValue) {}\n"
        "  Holder(Holder&& other) noexcept : mValue(other.mValue) {}\n  ~Holder() {}\n"
        "  template <class U> requires Convertible<U> Holder(U&& u) : mValue(0) {}\n"
        "  template <class... Args> void make(Args&&... args) {}\n"
        "  [[nodiscard]] int value() const { return mValue; }\n"
        "private:\n  int mValue{};\n  int mOther = 0;\n};\n"
        "class Counter : public ZUtils::Unknown {\npublic:\n"
        "  ZCOM_IID(\"{8A0E4C13-0000-4000-8000-00AABBCCDDEE}\");\n  using Count = unsigned int;\n"
        "  virtual ZUtils::Result add(Count amount) = 0;\n  virtual Count total() const = 0;\n"
        "protected:\n  ~Counter() = default;\n};\n}\n";
    ConsoleRun run;
    runWith(run, header, {"-c=reflection " + headerPath(run)});
    ASSERT_EQ(run.host.exitCode, 0) << run.host.output;
    // Aliases must be followed to the end: Result stands for int32_t, which is itself a typedef of
    // int, so add() shows int, and Count shows unsigned int. The protected destructor is not
    // virtual and is not counted, which leaves 2 methods.
    for (const char* text : {"interface Counter\n          child of ZUtils::Unknown\n            2 methods.\n"
                             "                int Demo::Counter::add(unsigned int amount)\n"
                             "                unsigned int Demo::Counter::total() const\n",
                             "int ZUtils::Unknown::queryInterface(void** out)\n"})
        EXPECT_NE(run.host.output.find(text), std::string::npos) << text << "\n---\n" << run.host.output;
    // A warning here would mean that a quoted IID was not recognised or a type was left
    // unresolved.
    EXPECT_EQ(run.host.output.find("warning"), std::string::npos) << run.host.output;
    // Holder has no virtual methods, so it must be read without being listed.
    EXPECT_EQ(run.host.output.find("Holder"), std::string::npos) << run.host.output;
}

// h.i is written as usual, but the console line names a file that does not exist. The expected
// text is not one of run()'s own messages, so changing those does not affect this test.
TEST(ReflectionCommand, AMissingFileCannotBeFound)
{
    ConsoleRun run;
    runWith(run, "", {"-c=reflection " + (run.folder / "missing.i")});
    EXPECT_NE(run.host.exitCode, 0);
    EXPECT_NE(run.host.output.find("Cannot find '"), std::string::npos) << run.host.output;
}

} // namespace
