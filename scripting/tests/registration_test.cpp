// The classes the scripting library installs with the factory manager: names,
// descriptions, library and the interfaces each factory reports, and how creation
// with an outer object is refused or aggregated by kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InterpreterImpl.h"
#include "ModuleLoader.h"
#include "builtins/PredefMembers.h"
#include "class/ClassImpl.h"
#include "runtime/BindingImpl.h"
#include "runtime/ValueImpl.h"
#include "script/CompiledCode.h"
#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"

namespace {

// One expected row for a class. The two texts are compared by content with EXPECT_STREQ, and
// mainInterface is the one interface beyond Unknown that the factory has to report.
struct Registered {
    ZUtils::UUID classId;
    const char* className;
    const char* description;
    ZUtils::UUID mainInterface;
};

// Looks each class up by its id and compares what its factory reports with the row. A new row is
// enough to cover another class.
TEST(Registrations, EachClassIsInstalledUnderItsNameWithItsInterfaces)
{
    const std::vector<Registered> classes = {
        {ZScripting::kBindingClassId, "ZScripting::CBinding", "Binding", ZScripting::Binding::kIID},
        {ZScripting::kProgramClassId, "ZScripting::CClass", "Program", ZScripting::Class::kIID},
        {ZScripting::CInterpreter::kCLSID, "ZScripting::CInterpreter", "The ZScript Interpreter",
         ZScripting::Interpreter::kIID},
        {ZScripting::kValueClassId, "ZScripting::CValue", "Value", ZScripting::Value::kIID},
        {ZScripting::kPredefLoaderClassId, "ZScripting::PredefLoader", "The predef module", ZScripting::Loader::kIID},
        {ZScripting::ZMathLoader::kCLSID, "ZScripting::ZMathLoader", "The ZMath module", ZScripting::Loader::kIID},
    };
    ZUtils::CFactoryManager manager;
    // The manager is dereferenced for each row below, so the test ends here if there is none.
    ASSERT_TRUE(manager);
    for (const Registered& registered : classes) {
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        // A failed lookup ends the whole test, since the calls below need a factory; the class
        // name in the message tells which row stopped it. The later EXPECT checks let the
        // remaining rows run.
        ASSERT_EQ(manager->getFactoryExt(registered.classId, factory.put()), ZUtils::kSuccess) << registered.className;
        EXPECT_STREQ(factory->className(), registered.className);
        EXPECT_STREQ(factory->classDescription(), registered.description);
        EXPECT_STREQ(factory->libraryName(), "zscripting");
        EXPECT_EQ(factory->priority(), 0u);
        std::vector<ZUtils::UUID> interfaces;
        for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
            ZUtils::UUID iid;
            factory->getInterface(i, iid);
            interfaces.push_back(iid);
        }
        // Only presence is checked, so a factory may report further interfaces, in whatever order,
        // without failing.
        for (const ZUtils::UUID& wanted : {ZUtils::Unknown::kIID, registered.mainInterface})
            EXPECT_NE(std::find(interfaces.begin(), interfaces.end(), wanted), interfaces.end())
                << registered.className;
    }
}

// An outer object that aggregates whatever is made inside it.
class Outer final : public ZUtils::Implement<ZUtils::Unknown> {};

TEST(Registrations, OuterObjectsAreRefusedOrAggregatedByKind)
{
    auto outer = ZUtils::make<Outer>();
    struct Case {
        ZUtils::UUID classId;
        ZUtils::UUID iid;
        ZUtils::Result expected;
    };
    // The requested interface matters as well as the class: kScriptClassId is refused for
    // Persistent but succeeds for Unknown with the same outer object.
    const std::vector<Case> cases = {
        {ZScripting::kValueClassId, ZScripting::Value::kIID, ZUtils::kNoAggregation},
        {ZScripting::kBindingClassId, ZScripting::Binding::kIID, ZUtils::kNoAggregation},
        {ZScripting::kScriptClassId, ZIO::Persistent::kIID, ZUtils::kNoAggregation},
        {ZScripting::kScriptClassId, ZUtils::Unknown::kIID, ZUtils::kSuccess},
        {ZScripting::kProgramClassId, ZUtils::Unknown::kIID, ZUtils::kSuccess},
    };
    for (const Case& c : cases) {
        // Inside an outer object the caller gets the inner object's own unknown.
        void* made = nullptr;
        EXPECT_EQ(ZUtils::PtrBase::createInstance(c.classId, outer.get(), c.iid, &made), c.expected);
        // Each case starts with made at null, so a refusal must leave it null and a success must
        // fill it.
        EXPECT_EQ(made != nullptr, ZUtils::succeeded(c.expected));
        // A successful case hands over a reference to the inner object, which is given back
        // through ndRelease on its own unknown.
        if (made)
            static_cast<ZUtils::NDUnknown*>(made)->ndRelease();
    }
}

} // namespace
