/*
 * Checks how a binding resolves names: predef members, dotted module names, registered programs,
 * globals and module files on a search path. The base fixture enters a fresh binding with a small
 * predef before each test and leaves it afterwards; ModuleFiles adds a temporary folder where
 * tests write sources and then look them up. TearDown pops one entry from the thread's binding
 * stack, so a test that enters or leaves bindings itself must finish with the fixture's binding
 * entered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeTestSupport.h"
#include "runtime/BindingImpl.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

using namespace RuntimeTest;
using ZScripting::Class;
using ZScripting::MemberDefinition;
using ZScripting::Value;

namespace {

// A fresh binding entered on the running thread for the test's lifetime, with a predef
// module holding "write".
class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(binding.create(ZScripting::kBindingClassId), ZUtils::kSuccess);
        binding->enter();
        static const MemberDefinition predef[] = {{"write", nullptr, "(string:void)", answers<"written">}, {}};
        predefModule = std::make_unique<ZScripting::ModuleBuilder>(
            binding.get(), "predef", nullptr, ZScripting::kDefineReplace, nullptr, nullptr, predef, nullptr);
    }
    void TearDown() override { binding->leave(); }

    // Relies on kBindingClassId creating a BindingImpl; the module tests need it to call
    // findModule and getModule.
    ZScripting::BindingImpl& impl() { return static_cast<ZScripting::BindingImpl&>(*binding); }

    ZUtils::Ptr<ZScripting::Binding> binding;
    // Declared after the binding, so it is destroyed first, while the binding it was built on is
    // still held.
    std::unique_ptr<ZScripting::ModuleBuilder> predefModule;
};

TEST_F(BindingTest, LookupFindsPredefAndItsMembers)
{
    // The empty name stands for predef too, so both lookups must give the same program.
    for (const char* name : {"predef", ""}) {
        auto value = ZScripting::newValue();
        ASSERT_EQ(binding->lookup(name, value.get()), ZUtils::kSuccess) << name;
        EXPECT_EQ(value->getData(), reinterpret_cast<ZScripting::DataWord>(predefModule->program())) << name;
    }
    auto write = ZScripting::newValue();
    ASSERT_EQ(binding->lookup("write", write.get()), ZUtils::kSuccess);
    ASSERT_EQ(typeCharOf(write.get()), 'F');
    EXPECT_STREQ(reinterpret_cast<ZScripting::Function*>(write->getData())->name(), "write");
    EXPECT_EQ(binding->lookup("nowhere", write.get()), ZScripting::kNotFound);
}

TEST_F(BindingTest, LookupReadsPredefsOwnMembersPastItsArrow)
{
    // If lookup went through this arrow operator, "write" would come back as the string
    // "intercepted" and unknown names would be found. Type 'F' and kNotFound below show that it
    // reads the members directly.
    static const MemberDefinition predef[] = {{"write", nullptr, "(string:void)", answers<"written">},
                                              {"`->", nullptr, "(mixed,string:mixed)", answers<"intercepted">},
                                              {}};
    ZScripting::ModuleBuilder arrowed(binding.get(), "predef", nullptr, ZScripting::kDefineReplace, nullptr, nullptr,
                                      predef, nullptr);
    auto value = ZScripting::newValue();
    ASSERT_EQ(binding->lookup("write", value.get()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(value.get()), 'F');
    for (const char* name : {"nowhere", "predef.nowhere"})
        EXPECT_EQ(binding->lookup(name, value.get()), ZScripting::kNotFound) << name;
}

TEST_F(BindingTest, DottedNamesReadMembersOfTheLongestModule)
{
    // With both A and A.B defined, A.B.c has to split into module A.B and member c, not into A and
    // the rest.
    ZScripting::ModuleBuilder a(binding.get(), "A", nullptr, 0, nullptr, nullptr, nullptr, nullptr);
    // The type is string rather than a function type, so looking the member up gives the text its
    // native answers, not a function value.
    static const MemberDefinition members[] = {{"c", nullptr, "string", answers<"c">}, {}};
    ZScripting::ModuleBuilder ab(binding.get(), "A.B", nullptr, 0, nullptr, nullptr, members, nullptr);
    auto value = ZScripting::newValue();
    ASSERT_EQ(binding->lookup("A.B.c", value.get()), ZUtils::kSuccess);
    EXPECT_STREQ(value->toString(), "c");
    EXPECT_EQ(binding->lookup("A.B.d", value.get()), ZScripting::kNotFound);
    EXPECT_EQ(value->getData(), reinterpret_cast<ZScripting::DataWord>(ab.program())) << "left holding module A.B";

    ZUtils::Ptr<Class> found;
    EXPECT_EQ(binding->findProgram("A.B", found.put()), ZScripting::kNotFound) << "a module value is no program value";
}

TEST_F(BindingTest, RegisteringANameTwiceKeepsTheFirst)
{
    auto first = program("First", nullptr);
    auto second = program("Second", nullptr);
    ASSERT_EQ(binding->registerProgram(first.get(), "Taken"), ZUtils::kSuccess);
    // The later program is refused, not swapped in; getProgram below confirms that the name still
    // gives the first one.
    EXPECT_EQ(binding->registerProgram(second.get(), "Taken"), ZScripting::kAlreadyPresent);
    ZUtils::Ptr<Class> found;
    ASSERT_EQ(binding->getProgram("Taken", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), first.get());
    EXPECT_EQ(binding->registerProgram(nullptr, "None"), ZUtils::kInvalidData);
    EXPECT_EQ(binding->getProgram("Missing", found.put()), ZScripting::kNotFound);
    EXPECT_TRUE(binding->isInitialized());
    EXPECT_EQ(binding->reserved(), ZUtils::kNotImplemented);
}

TEST_F(BindingTest, LeavePopsTheTopBindingWhicheverItIs)
{
    ZUtils::Ptr<ZScripting::Binding> other;
    ASSERT_EQ(other.create(ZScripting::kBindingClassId), ZUtils::kSuccess);
    // The stack now holds the fixture's binding with this one on top. The first leave removes the
    // top one although it is called on the other, the second removes the fixture's, and the third
    // finds nothing to pop.
    other->enter();
    ASSERT_EQ(binding->leave(), ZUtils::kSuccess) << "pops the other binding";
    EXPECT_EQ(other->leave(), ZUtils::kSuccess);
    EXPECT_EQ(other->leave(), ZUtils::kFailure) << "the stack is empty";
    // Entered again so that TearDown has a binding to leave.
    binding->enter();
}

TEST_F(BindingTest, GlobalsAreMembersOfTheGlobalObject)
{
    auto five = intValue(5);
    ASSERT_EQ(binding->defineGlobal("counter", "int", five.get()), ZUtils::kSuccess);
    // Defined without a value; reading it at the end gives null, type '0'.
    ASSERT_EQ(binding->defineGlobal("later", "mixed", nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<Value> global;
    ASSERT_EQ(binding->getGlobalObject(global.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Value> again;
    binding->getGlobalObject(again.put());
    // Compared by address: both calls must hand out the same object, not an equal one.
    EXPECT_EQ(global.get(), again.get());
    ZUtils::Ptr<Class> program;
    global->getClass(program.put());
    EXPECT_STREQ(program->getName(), "ZScript");
    auto read = ZScripting::newValue();
    ASSERT_EQ(program->getMember(global.get(), "counter", read.get()), ZUtils::kSuccess);
    EXPECT_EQ(read->toInt(), 5);
    auto nine = intValue(9);
    ASSERT_EQ(program->setMember(global.get(), "counter", nine.get()), ZUtils::kSuccess);
    ASSERT_EQ(program->getMember(global.get(), "counter", read.get()), ZUtils::kSuccess);
    EXPECT_EQ(read->toInt(), 9);
    ASSERT_EQ(program->getMember(global.get(), "later", read.get()), ZUtils::kSuccess);
    EXPECT_EQ(typeCharOf(read.get()), '0');
}

// Adds a temporary folder of module sources. Paths in these tests are relative to it and use
// forward slashes.
class ModuleFiles : public BindingTest {
protected:
    void write(const std::string& relative)
    {
        std::string path = folder / relative;
        // Everything before the last slash: "p1/x/y.pike" needs p1/x created first, while for
        // "later.zs" this is the temporary folder itself, which already exists.
        std::string dir = path.substr(0, path.rfind('/'));
        std::filesystem::create_directories(dir);
        // A small program that compiles, because getModule must succeed on such a file.
        std::ofstream(path) << "int a;\n";
    }
    // The file need not exist: main/main.zs is never written, and as a referrer it matters for the
    // folder it names.
    ZUtils::Ptr<ZIO::MediaObject> media(const std::string& relative)
    {
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> object;
        uris->resolve((folder / relative).c_str(), object.put());
        return object;
    }
    std::string found(const char* name, ZIO::MediaObject* referrer)
    {
        ZUtils::Ptr<ZIO::MediaObject> source;
        if (ZUtils::failed(impl().findModule(name, referrer, source.put())))
            return "<none>";
        std::string uri = source->uri();
        // Cuts off the folder and the slash after it, hence the + 1: with folder /tmp/t,
        // /tmp/t/p1/local.zs becomes p1/local.zs. This counts on the URI beginning with the plain
        // folder path.
        return uri.substr(folder.path().size() + 1);
    }
    ZTest::TempFolder folder;
};

TEST_F(ModuleFiles, SearchPathEntriesThenTheImportersFolder)
{
    // Dots in a module name become folders, so x.y is looked for as x/y. The same names exist in
    // several places on purpose, to show which one is preferred.
    write("p1/x/y.pike");
    write("p2/x/y.zs");
    write("p2/x/y");
    write("main/local.zs");
    write("main/x/z.zs");
    write("p1/local.zs");
    // Entries are separated by semicolons and searched from left to right.
    binding->setModulePath((folder / "p1" + ";" + folder / "p2").c_str());
    auto referrer = media("main/main.zs");
    EXPECT_EQ(found("x.y", referrer.get()), "p1/x/y.pike") << "the first entry wins";
    EXPECT_EQ(found("x.z", referrer.get()), "main/x/z.zs") << "the importer's folder comes last";
    EXPECT_EQ(found(".local", referrer.get()), "main/local.zs") << "a leading dot searches only there";
    EXPECT_EQ(found("local", referrer.get()), "p1/local.zs");
    binding->setModulePath((folder / "p2").c_str());
    EXPECT_EQ(found("x.y", nullptr), "p2/x/y") << "the name as is, before .zs";
    // Here p2/x/y and p1/local.zs do exist, so "x/y" and "../p1/local" are turned down for the
    // form of the name, not for lack of a file. The others have empty parts or a space.
    for (const char* bad : {"../p1/local", "x/y", "x..y", "", ".", "x.", "a b"})
        EXPECT_EQ(found(bad, referrer.get()), "<none>") << bad;
}

TEST_F(ModuleFiles, AMissingModuleIsRememberedAndSourcesAreCached)
{
    binding->setModulePath("");
    auto referrer = media("main.zs");
    ZUtils::Ptr<Value> module;
    // This first miss is what gets remembered; the file is written only afterwards, and the same
    // lookup still fails.
    EXPECT_EQ(impl().getModule("later", referrer.get(), module.put()), ZScripting::kNotFound);
    write("later.zs");
    EXPECT_EQ(impl().getModule("later", referrer.get(), module.put()), ZScripting::kNotFound) << "not searched again";

    write("present.zs");
    ASSERT_EQ(impl().getModule("present", referrer.get(), module.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Value> again;
    // Without a referrer there is no importer's folder to search, so the equal pointers below show
    // that the module came from the cache.
    ASSERT_EQ(impl().getModule("present", nullptr, again.put()), ZUtils::kSuccess);
    EXPECT_EQ(module.get(), again.get());
}

} // namespace
