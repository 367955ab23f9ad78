// Scripts reaching engine components through reflection: generated programs and their
// type texts, method calls with overload dispatch, properties, constants, values
// marshalled both ways (a table per kind), attributes by name, and component programs.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "GeneratorTestSupport.h"
#include "builtins/NumberMembers.h"
#include "reflection/ReflectionRegistry.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Vector.h"
#include "zreflection/ReflectionManager.h"
#include "zreflectiontest/DescribedMethod.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

using ZReflection::Interface;
using ZReflection::Method;
using ZReflection::Type;
using ZReflectionTest::describe;
using ZReflectionTest::TypeSpec;
using ZScripting::Value;

namespace {

constexpr ZUtils::UUID kThingClassId = ZUtils::UUID::literal("{6A0D5C31-0000-4000-8000-00000000B002}");
// Equal to the id of Gadget, so the GadgetImpl registered as Probe::CThing implements the
// interface that the stored reflection calls Probe.Thing.
constexpr ZUtils::UUID kThingIID = ZUtils::UUID::literal("{6A0D5C31-0000-4000-8000-00000000B001}");
// The memory database of the object store, made by class id.
constexpr ZUtils::UUID kMemoryDatabaseClass = ZUtils::UUID::literal("{E3FFF936-F92B-11D9-8F03-000FEAE922AD}");
// Used for the factory registration and in getPersistentInfo; the two must agree for a wrapped
// gadget to lead to the component program of its class.
constexpr ZUtils::UUID kGadgetClassId = ZUtils::UUID::literal("{6A0D5C31-0000-4000-8000-00000000A001}");

// The engine interface the scripts call; operations in declaration order.
class Gadget : public ZUtils::Unknown {
public:
    // describeGadget lists the same operations in the same order. Add, move or remove an operation
    // in both places together.
    Z_INTERFACE(Gadget, ZUtils::Unknown, "{6A0D5C31-0000-4000-8000-00000000B001}");

    virtual int32_t add(int32_t a, int32_t b) = 0;
    virtual float add(float a, float b) = 0;
    virtual int64_t widen(int64_t value) = 0;
    virtual int16_t negateShort(int16_t value) = 0;
    virtual int8_t negateChar(int8_t value) = 0;
    virtual bool invert(bool value) = 0;
    virtual double half(double value) = 0;
    virtual const char* greet(const char* name) = 0;
    virtual void storeInt(int32_t* out) = 0;
    // Takes the same C++ type as storeInt but is described as a pointer to long. That difference
    // in the description is what the symbol test relies on.
    virtual void storeLong(int32_t* out) = 0;
    virtual void storeFloat(float* out) = 0;
    virtual int32_t idOf(int32_t value) = 0;
    virtual Gadget* self() = 0;
    virtual int32_t peerSum(Gadget* peer) = 0;
    virtual ZUtils::Result names(ZUtils::EnumString** out) = 0;
    virtual double average(const int32_t* values, uint32_t count) = 0;
    // This pair gives scripts the property level, while getLevel stays callable as a method too.
    virtual ZUtils::Result getLevel(int32_t* out) = 0;
    virtual ZUtils::Result setLevel(int32_t level) = 0;
    virtual int32_t count() = 0;
    virtual int32_t scale(ZMath::Vec3<float>* vector) = 0;
    // Has the signature of names, but the get prefix also gives scripts a readonly property words.
    virtual ZUtils::Result getWords(ZUtils::EnumString** out) = 0;
};

// Gadget is what scripts call, AttributeProvider lets them reach speed and tag by name, and
// Persistent tells the class id the object belongs to.
class GadgetImpl final : public ZUtils::Implement<Gadget, ZShell::AttributeProvider, ZIO::Persistent> {
public:
    GadgetImpl()
    {
        ZUtils::CSymbolManager symbols;
        // Scripts reach this attribute as speed, without the namespace and the Attr prefix, while
        // the plain symbol tag below is reached under its own name.
        speed->setId(symbols->intern("ZScene::AttrSpeed"));
        speed->setFloat(1.0f);
        label->setId(symbols->intern("tag"));
        label->setString("none");
    }

    int32_t add(int32_t a, int32_t b) override { return a + b; }
    // The extra 0.5 makes the overloads tell themselves apart: 2 and 3 give 5 from the int version
    // and 5.5 from this one.
    float add(float a, float b) override { return a + b + 0.5f; }
    int64_t widen(int64_t value) override { return value * 2; }
    // The minus works on a promoted int, so the result is cast back to 16 bits; negateChar does
    // the same for 8.
    int16_t negateShort(int16_t value) override { return static_cast<int16_t>(-value); }
    int8_t negateChar(int8_t value) override { return static_cast<int8_t>(-value); }
    bool invert(bool value) override { return !value; }
    double half(double value) override { return value / 2; }
    const char* greet(const char* name) override
    {
        // Kept in a member because the caller gets a bare pointer into it. The pointer holds until
        // the next greet on this gadget or the gadget's end. A null name gives "hello nobody".
        greeting = std::string("hello ") + (name ? name : "nobody");
        return greeting.c_str();
    }
    void storeInt(int32_t* out) override { *out = 42; }
    void storeLong(int32_t* out) override { *out = 7; }
    void storeFloat(float* out) override { *out = 1.5f; }
    int32_t idOf(int32_t value) override { return value; }
    Gadget* self() override
    {
        // The returned pointer carries a reference of its own, which the caller has to release.
        addRef();
        return this;
    }
    // Calls back through the pointer it was given, so 42 shows that a real Gadget arrived; -1
    // stands for a null peer.
    int32_t peerSum(Gadget* peer) override { return peer ? peer->add(20, 22) : -1; }
    ZUtils::Result getWords(ZUtils::EnumString** out) override { return names(out); }
    ZUtils::Result names(ZUtils::EnumString** out) override
    {
        // Detaching the filled collector hands its reference to the caller through out, so nothing
        // is released here.
        ZUtils::CStringCollector items;
        for (const char* name : {"alpha", "beta", "gamma"})
            items->add(1, &name);
        *out = items.detach();
        return ZUtils::kSuccess;
    }
    double average(const int32_t* values, uint32_t count) override
    {
        double sum = 0;
        for (uint32_t i = 0; i < count; ++i)
            sum += values[i];
        // A count of 0 answers 0 instead of dividing by zero, and values is not read at all. The
        // values 1, 2 and 6 give 9 / 3 = 3.
        return count ? sum / count : 0;
    }
    ZUtils::Result getLevel(int32_t* out) override
    {
        *out = level;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setLevel(int32_t value) override
    {
        // The value is stored before its sign is looked at, so a negative level is kept and
        // answered with kInvalidData.
        level = value;
        return value < 0 ? ZUtils::kInvalidData : ZUtils::kSuccess;
    }
    int32_t count() override { return 3; }
    int32_t scale(ZMath::Vec3<float>* vector) override
    {
        // A script value that holds no vector arrives as null and gives 0. Otherwise the caller's
        // vector is doubled in place and the answer is 1, so the two cases can be told apart.
        if (!vector)
            return 0;
        *vector = *vector * 2.0f;
        return 1;
    }

    // Clears out first, so it is null whenever no attribute fits. Each attribute exists in slot 0
    // only; another slot finds nothing even for a known id.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override
    {
        *out = nullptr;
        for (ZShell::Attribute* attribute : {speed.get(), label.get()})
            if (attribute->getId() == id && slot == 0) {
                // This reference belongs to the caller; the gadget's own members keep theirs.
                attribute->addRef();
                *out = attribute;
                return ZUtils::kSuccess;
            }
        return ZShell::kNoSuchAttribute;
    }
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override
    {
        // Speed goes in before label, and _indices lists them in that order. The casts give both
        // pointers the one type the collector takes.
        ZUtils::CUnknownCollector items;
        for (ZUtils::Unknown* attribute :
             {static_cast<ZUtils::Unknown*>(speed.get()), static_cast<ZUtils::Unknown*>(label.get())})
            items->add(1, &attribute);
        *out = items.detach();
        return ZUtils::kSuccess;
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // Reports the id that sGadget registers, under which a binding files the component program
        // Test.CGadget.
        return ZIO::describePersistent(info, kGadgetClassId, 0);
    }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    std::string greeting;
    // Scripts that make a new gadget expect to read this 5 before anything is assigned.
    int32_t level = 5;
    ZShell::CAttribute speed;
    ZShell::CAttribute label;
};

// Registered during static initialization, so the classes are known before a test body runs. The
// name Test::CGadget appears in scripts as Test.CGadget.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<GadgetImpl>> sGadget(kGadgetClassId,
                                                                                          "Test::CGadget", "A gadget");
// A component class of the namespace that the stored reflection describes.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<GadgetImpl>> sThing(kThingClassId, "Probe::CThing",
                                                                                         "A thing");

// A reflection object describing ZUtils::Unknown, ZUtils::EnumString, Test::Gadget and
// constants of the namespaces Test and ZScene.
ZUtils::Ptr<ZReflection::Reflection> describeGadget()
{
    using namespace ZReflection;
    CReflection reflection;
    ZUtils::Ptr<Namespace> root, utils, test, scene;
    reflection->getRoot(root.put());
    reflection->createNamespace(root.get(), "ZUtils", nullptr, utils.put());
    reflection->createNamespace(root.get(), "Test", "Things to test with", test.put());
    reflection->createNamespace(root.get(), "ZScene", nullptr, scene.put());
    ZUtils::Ptr<Interface> unknown, enumString, gadget;
    // The interfaces are described under the real ids of their C++ types, so a description can be
    // matched with a live object.
    reflection->createInterface(utils.get(), "Unknown", "The component interface", &ZUtils::Unknown::kIID, 0,
                                unknown.put());
    // Has to exist before the gadget's operations are described, because names and getWords name
    // it as the type of their out argument.
    reflection->createInterface(utils.get(), "EnumString", nullptr, &ZUtils::EnumString::kIID, 3, enumString.put());
    reflection->createInterface(test.get(), "Gadget", "A thing to call", &Gadget::kIID, 3, gadget.put());
    gadget->addParent(unknown.get());
    gadget->addConstant("Limit", "The most", nullptr, 99, nullptr);
    test->addConstant("Answer", nullptr, nullptr, 42, nullptr);
    // Scripts find this constant as _create, since the plain name create is not given to a
    // described member.
    test->addConstant("create", nullptr, nullptr, 1, nullptr);
    // 0x1234 is 4660, and scripts see it as a symbol rather than an int: ZScene.AttrSpeed shows as
    // S:4660, while Test.Answer shows as i:42.
    scene->addConstant("AttrSpeed", nullptr, nullptr, 0x1234, nullptr);

    // The fields after the kind are the flags, the pointer depth, an interface and a type name.
    // Leaving out the flags gives a signed type, so u32 passes 0; depth 1 is a plain pointer and
    // depth 2 a pointer to a pointer.
    const TypeSpec i32{kKindInt}, u32{kKindInt, 0}, f32{kKindFloat}, f64{kKindDouble}, none{kKindVoid, 0};
    // An int that carries a type name; in the script's type texts it shows as int, as in (out
    // int:int) for getLevel.
    const TypeSpec result{kKindInt, 0, 0, nullptr, "ZUtils::Result"};
    Interface* g = gadget.get();
    describe(g, "add", i32, {i32, i32});
    describe(g, "add", f32, {f32, f32});
    describe(g, "widen", {kKindLongLong}, {{kKindLongLong}});
    describe(g, "negateShort", {kKindShort}, {{kKindShort}});
    describe(g, "negateChar", {kKindChar}, {{kKindChar}});
    describe(g, "invert", {kKindBool, 0}, {{kKindBool, 0}});
    describe(g, "half", f64, {f64});
    // A const char pointer in and out, which scripts see as (string:string).
    describe(g, "greet", {kKindChar, kTypeSigned | kTypeConst, 1}, {{kKindChar, kTypeSigned | kTypeConst, 1}});
    describe(g, "storeInt", none, {{kKindInt, kTypeSigned, 1}});
    describe(g, "storeLong", none, {{kKindLong, kTypeSigned, 1}});
    describe(g, "storeFloat", none, {{kKindFloat, 0, 1}});
    describe(g, "idOf", i32, {i32});
    // A type that names g makes a cycle of references. Any further operation that takes or returns
    // a Gadget needs its own step in untieGadget.
    describe(g, "self", {kKindNamed, 0, 1, g}, {});
    describe(g, "peerSum", i32, {{kKindNamed, 0, 1, g}});
    describe(g, "names", result, {{kKindNamed, 0, 2, enumString.get()}});
    // The array flag lets a script pass an array for the pointer, giving int|array(int); the
    // length stays a separate argument the script has to pass.
    describe(g, "average", f64, {{kKindInt, kTypeSigned | kTypeConst | kTypeArray, 1}, u32});
    describe(g, "getLevel", result, {{kKindInt, kTypeSigned, 1}});
    describe(g, "setLevel", result, {i32});
    // The last argument is given for this operation alone. The program carries count as a readonly
    // int, read without call brackets.
    describe(g, "count", i32, {}, 1);
    // The vector is named by text and not by an interface, because it is a plain record that
    // scripts hold by value.
    describe(g, "scale", i32, {{kKindNamed, 0, 1, nullptr, "ZMath::Vec3f"}});
    describe(g, "getWords", result, {{kKindNamed, 0, 2, enumString.get()}});

    // Described only: a getter without setter, a method named "create", a twin.
    ZUtils::Ptr<Interface> dial;
    const ZUtils::UUID dialId = ZUtils::UUID::literal("{6A0D5C31-0000-4000-8000-00000000B002}");
    // No C++ class implements this interface; only the type texts of its program are looked at.
    reflection->createInterface(test.get(), "Dial", nullptr, &dialId, 3, dial.put());
    describe(dial.get(), "getName", result, {{kKindInt, kTypeSigned, 1}});
    describe(dial.get(), "create", none, {});
    describe(dial.get(), "twin", i32, {i32});
    describe(dial.get(), "twin", i32, {i32});
    return ZUtils::Ptr<ZReflection::Reflection>(reflection.get());
}

// The gadget's description names the gadget itself (what "self" answers and "peerSum"
// takes), and a type that names an interface holds it: the interface, its methods and
// those types hold one another until they are untied here.
void untieGadget(ZReflection::Reflection* reflection)
{
    ZUtils::Ptr<Interface> gadget;
    // The pointer is null when SetUp stopped before describing the gadget, as TearDown still runs
    // then.
    if (!reflection || ZUtils::failed(reflection->findInterface(Gadget::kIID, gadget.put())))
        return;
    ZUtils::Ptr<Method> method;
    ZUtils::Ptr<Type> type;
    // Clearing the interface of this one type is enough to break the cycle through self; the
    // description can be released afterwards.
    if (ZUtils::succeeded(gadget->getMethod("self", method.put())) &&
        ZUtils::succeeded(method->getReturnType(type.put())))
        type->setInterface(nullptr);
    const char* name = nullptr;
    // The name is asked for only because getArgument returns it along with the type. Index 0 is
    // the single argument, peer.
    if (ZUtils::succeeded(gadget->getMethod("peerSum", method.put())) &&
        ZUtils::succeeded(method->getArgument(0, &name, type.put())))
        type->setInterface(nullptr);
}

// A binding that knows the gadget's reflection, with a gadget in the global "gadget".
class Bridge : public ::testing::Test {
protected:
    // The order matters: the module types come first, as members of the reflected programs name
    // them, then the reflection, and only then the values, which need the program Test.Gadget.
    void SetUp() override
    {
        // The identifier type of the ZUtils module and the database type of the ZStore
        // module, which the fixed members name; only their names matter here.
        for (const auto& [module, type] : {std::pair{"ZUtils", "UUID"}, std::pair{"ZStore", "Database"}}) {
            ZUtils::Ptr<ZScripting::Class> known;
            if (ZUtils::succeeded(script.binding->findProgram((std::string(module) + "." + type).c_str(), known.put())))
                continue;
            ZScripting::ModuleBuilder builder(script.binding.get(), module, nullptr, 0, nullptr, nullptr, nullptr,
                                              nullptr);
            ZScripting::defineNestedClass({type}, builder.program());
        }
        reflection = describeGadget();
        ASSERT_EQ(script.binding->addReflection(reflection.get()), ZUtils::kSuccess);
        gadget = ZUtils::make<GadgetImpl>();
        // GadgetImpl has several interface bases, so the cast picks the Gadget pointer that
        // matches the program named here.
        script.binding->wrapObject(static_cast<Gadget*>(gadget.get()), "Test.Gadget", gadgetValue.get());
        ZUtils::CSymbolManager symbols;
        const int32_t id = static_cast<int32_t>(symbols->intern("ZScene::AttrSpeed"));
        // The data word of a symbol is the address of its number, not the number itself, so
        // readers go through getData and a pointer to int32_t.
        Value::setTyped(symbolValue.get(), 'S', reinterpret_cast<ZScripting::DataWord>(&id));
        // Typed as Test.Gadget but with a zero object pointer: it compiles like a gadget and has
        // no engine object behind it.
        emptyValue->set(registry().findProgram("Test.Gadget"), 0);
    }
    void TearDown() override { untieGadget(reflection.get()); }

    ZScripting::ReflectionRegistry& registry()
    {
        // The cast holds because the script binding under test is a BindingImpl.
        return static_cast<ZScripting::BindingImpl*>(script.binding.get())->reflection();
    }

    // The value `body` returns (GeneratorTest::shown), or "compile:" or "error:" and the
    // first message.
    std::string run(const std::string& body)
    {
        // Each body becomes a method with the same three parameters. Their order must match the
        // arguments array below, and a body has to return a value for its text to be checked.
        auto program = script.compile("mixed run(Test.Gadget gadget, mixed sym, Test.Gadget empty) { " + body + " }");
        // Any message ends the run here, so a body that does not compile never reaches the engine
        // object.
        if (!script.messages().empty())
            return "compile:" + script.messages()[0];
        auto object = script.instance(program.get());
        auto result = ZScripting::newValue();
        Value* arguments[] = {gadgetValue.get(), symbolValue.get(), emptyValue.get()};
        // The error text is read straight after the failed call, before anything else runs on the
        // thread and could replace it.
        if (ZUtils::failed(program->invoke(object.get(), "run", 0, 3, arguments, result.get())))
            return std::string("error:") + ZScripting::runningThread()->lastError();
        return GeneratorTest::shown(result.get());
    }

    // The expected text starts with the type of the value, i for int, f for float, s for string
    // and S for symbol, so 5 and 5.0 do not pass for each other.
    struct Case {
        std::string body;
        std::string expected;
    };

    // A mismatch does not stop the list. All bodies of a test share one gadget, so what one
    // assigns is seen by the next, and the order of the cases can matter.
    void expectAll(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(run(c.body), c.expected) << c.body;
    }

    // Declared first and therefore destroyed last, so the binding still exists while the values
    // and the gadget are released.
    GeneratorTest::ScriptBinding script;
    ZUtils::Ptr<ZReflection::Reflection> reflection;
    ZUtils::Ptr<GadgetImpl> gadget;
    ZUtils::Ptr<Value> gadgetValue = ZScripting::newValue();
    ZUtils::Ptr<Value> symbolValue = ZScripting::newValue();
    ZUtils::Ptr<Value> emptyValue = ZScripting::newValue();
};

TEST_F(Bridge, MembersCarryTypeTextsFromTheReflectedSignatures)
{
    ZScripting::Class* program = registry().findProgram("Test.Gadget");
    ASSERT_NE(program, nullptr);
    // Overloads are joined by a semicolon in the order they were described. A pointer to a plain
    // value turns into an out argument, and a getter and setter pair adds a property beside its
    // methods.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"add", "(int, int:int;float, float:float)"},
        {"widen", "(int:int)"},
        {"greet", "(string:string)"},
        {"storeInt", "(out int:void)"},
        {"self", "(:Test.Gadget)"},
        {"peerSum", "(Test.Gadget:int)"},
        {"names", "(out ZUtils.EnumString|array:int)"},
        {"average", "(int|array(int), int:float)"},
        {"level", "out int"},
        {"getLevel", "(out int:int)"},
        {"count", "readonly int"},
        {"scale", "(out ZMath.Vec3f:int)"},
        {"words", "readonly array"},
        {"Limit", "constant int"},
    };
    auto expectTypes = [](ZScripting::Class* described, const std::vector<std::pair<const char*, const char*>>& types) {
        ASSERT_NE(described, nullptr);
        for (const auto& [name, type] : types) {
            const char* text = nullptr;
            ASSERT_EQ(described->getMemberInfo(nullptr, name, nullptr, &text, nullptr, nullptr, nullptr),
                      ZUtils::kSuccess)
                << name;
            EXPECT_STREQ(text, type) << name;
        }
    };
    expectTypes(program, expected);
    // Without a setter the property name is readonly. The described method create moves to
    // _create, leaving create to a member of another type, and the twin described twice appears as
    // one signature.
    expectTypes(registry().findProgram("Test.Dial"), {
                                                         {"name", "readonly out int"},
                                                         {"getName", "(out int:int)"},
                                                         {"_create", "(:void)"},
                                                         {"create", "(string:void)"},
                                                         {"twin", "(int:int)"},
                                                     });
    // The constants of a namespace are members of the module program that carries its name.
    ZUtils::Ptr<ZScripting::Class> module;
    ASSERT_EQ(script.binding->getProgram("ZScene", module.put()), ZUtils::kSuccess);
    const char* text = nullptr;
    module->getMemberInfo(nullptr, "AttrSpeed", nullptr, &text, nullptr, nullptr, nullptr);
    EXPECT_STREQ(text, "constant symbol");
    ASSERT_EQ(script.binding->getProgram("Test", module.put()), ZUtils::kSuccess);
    module->getMemberInfo(nullptr, "_create", nullptr, &text, nullptr, nullptr, nullptr);
    EXPECT_STREQ(text, "constant int");
    EXPECT_STREQ(module->getDescription(), "Things to test with");
}

TEST_F(Bridge, ScriptsCallMethodsWithOverloadDispatch)
{
    // The argument types choose the overload. Two wrappings of one engine object compare equal,
    // and a returned gadget shows its component class Test.CGadget, not the interface it was
    // wrapped as.
    expectAll({
        {"return gadget->add(2, 3);", "i:5"},
        {"return gadget->add(2.0, 3.0);", "f:5.5"},
        {"return gadget->peerSum(gadget);", "i:42"},
        {"return gadget->self()->add(1, 1);", "i:2"},
        {"return gadget->self() == gadget;", "i:1"},
        {"return !gadget;", "i:0"},
        {"return gadget;", "Test.CGadget()"},
    });
}

TEST_F(Bridge, ValuesByValueCrossBothWays)
{
    // The numbers would show a wrong width: 300 cut to 8 bits is 44, so negateShort would answer
    // -44. Any int other than 0 arrives as true, hence invert(7) is 0.
    expectAll({
        {"return gadget->widen(-21);", "i:-42"},
        {"return gadget->negateShort(300);", "i:-300"},
        {"return gadget->negateChar(5);", "i:-5"},
        {"return gadget->invert(0);", "i:1"},
        {"return gadget->invert(7);", "i:0"},
        {"return gadget->half(5.0);", "f:2.5"},
        {"return gadget->greet(\"ann\");", "s:hello ann"},
        {"return gadget->idOf(7);", "i:7"},
    });
}

TEST_F(Bridge, OutParametersWriteIntoTheScriptsValues)
{
    // The write replaces the whole value, type included: a mixed variable holding a text becomes
    // an int. The enumeration that names returns reaches the script as an array of its strings.
    expectAll({
        {"int x = 1; gadget->storeInt(x); return x;", "i:42"},
        {"mixed x = \"text\"; gadget->storeInt(x); return x;", "i:42"},
        {"float f = 0.0; gadget->storeFloat(f); return f;", "f:1.5"},
        {"array(int) a = ({}); gadget->names(a); return a[0] + a[1] + a[2];", "s:alphabetagamma"},
        {"array w = gadget->words; return w[2];", "s:gamma"},
        {"return gadget->average(({1, 2, 6}), 3);", "f:3.0"},
    });
}

TEST_F(Bridge, SymbolsKeepTheirTypeOnlyWhereTheEngineWritesLongs)
{
    // The number comes from the symbol table and is not fixed, so the expected texts below are put
    // together at run time.
    const int32_t id = *reinterpret_cast<int32_t*>(symbolValue->getData());
    // A write described as long keeps the symbol type and changes only its number, giving S:7. A
    // write described as int turns the variable into the int 42.
    expectAll({
        {"mixed s = sym; gadget->storeLong(s); return s;", "S:7"},
        // The engine's write went to that variable only.
        {"return sym;", "S:" + std::to_string(id)},
        {"mixed s = sym; gadget->storeInt(s); return s;", "i:42"},
        {"return gadget->idOf(sym);", "i:" + std::to_string(id)},
    });
}

TEST_F(Bridge, EngineValueTypesAreUsedInPlaceOnlyWhenTheyHoldTheRecord)
{
    // The engine doubles the script's own record, so z goes from 3.0 to 6.0 without an assignment.
    // The int 5 holds no record, arrives as null and makes scale answer 0.
    expectAll({
        {"ZMath.Vec3f v = ZMath.Vec3f(1.0, 2.0, 3.0); gadget->scale(v); return v->z;", "f:6.0"},
        // Anything else reaches the engine as no record at all.
        {"mixed m = 5; return gadget->scale(m);", "i:0"},
    });
}

TEST_F(Bridge, PropertiesReadAndAssignThroughTheirAccessors)
{
    expectAll({
        {"return gadget->level;", "i:5"},
        {"gadget->level = 9; return gadget->level;", "i:9"},
        {"return gadget->count;", "i:3"},
    });
    // Read from the C++ object itself, so the assignment is known to have reached the engine and
    // not a copy on the script's side.
    EXPECT_EQ(gadget->level, 9);
    // Finding the prefix at position 0 means the text starts with it: assigning the readonly count
    // is refused by the compile, before anything runs.
    EXPECT_EQ(run("gadget->count = 4; return 0;").rfind("compile:", 0), 0u);
}

TEST_F(Bridge, ConstantsOfInterfacesAndNamespaces)
{
    // These are read from the program or module, so no gadget is involved.
    expectAll({
        {"return Test.Gadget.Limit;", "i:99"},
        {"return Test.Answer;", "i:42"},
        {"return Test._create;", "i:1"},
        {"return ZScene.AttrSpeed;", "S:4660"},
    });
}

TEST_F(Bridge, AttributesAreReachedByName)
{
    // The string is converted to the attribute's own float type. The fourth case checks that the
    // conversion leaves the script's variable a string.
    expectAll({
        {"return gadget->speed;", "f:1.0"},
        {"return gadget->tag;", "s:none"},
        {"gadget->speed = \"2.5\"; return gadget->speed;", "f:2.5"},
        {"string s = \"2.5\"; gadget->speed = s; return s;", "s:2.5"},
        {"return gadget->level;", "i:5"},
    });
    EXPECT_FLOAT_EQ(gadget->speed->getFloat(), 2.5f);
    // Reading an unknown name quietly gives null, but assigning to one is an error.
    EXPECT_EQ(run("return gadget->nothing;"), "null");
    EXPECT_EQ(run("gadget->nothing = 1; return 0;"), "error:invalid member, Test.CGadget()->nothing");
}

TEST_F(Bridge, IndexMembersTakeOnlyNames)
{
    auto one = RuntimeTest::intValue(1);
    auto result = ZScripting::newValue();
    Value* arguments[] = {one.get()};
    // Calls the index member by its name, past the compiler, so the check of the argument's type
    // at run time is what answers. The message counts arguments from 1.
    EXPECT_EQ(ZScripting::Object::invoke(gadgetValue.get(), "`[]", 0, 1, arguments, result.get()),
              ZScripting::kScriptError);
    EXPECT_STREQ(ZScripting::runningThread()->lastError(),
                 "Test.Gadget.`[], wrong type for argument 1: expected: string, got: int");
}

TEST_F(Bridge, IndicesListMembersThenAttributes)
{
    // Only the last two entries are compared, so new members of the interface do not disturb the
    // test; the attributes have to come after all of them.
    const std::string listed = run("array n = gadget->_indices(); return n[sizeof(n) - 2] + \",\" + n[sizeof(n) - 1];");
    EXPECT_EQ(listed, "s:speed,tag");
}

TEST_F(Bridge, CallsWithoutAnEngineObjectDoNothing)
{
    // Both give null, not an error: the call is dropped before the engine is reached.
    EXPECT_EQ(run("return empty->add(1, 2);"), "null");
    EXPECT_EQ(run("return empty->level;"), "null");
}

TEST_F(Bridge, WrappingAStoredObjectMakesItsClassComponentProgram)
{
    // SetUp has already wrapped a gadget in the fixture's binding, so a fresh one is needed to see
    // the component program missing first.
    GeneratorTest::ScriptBinding other;
    other.binding->addReflection(reflection.get());
    auto& otherRegistry = static_cast<ZScripting::BindingImpl*>(other.binding.get())->reflection();
    EXPECT_EQ(otherRegistry.findComponentProgram(kGadgetClassId), nullptr);
    auto value = ZScripting::newValue();
    other.binding->wrapObject(static_cast<Gadget*>(gadget.get()), "Test.Gadget", value.get());
    ZScripting::Class* component = otherRegistry.findComponentProgram(kGadgetClassId);
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(component->getName(), "Test.CGadget");
    ZUtils::Ptr<ZScripting::Class> type;
    value->getClass(type.put());
    // The value was wrapped as Test.Gadget but takes the more exact class of the object; the
    // inheritance checked next keeps the interface's members within reach.
    EXPECT_EQ(type.get(), component);
    EXPECT_TRUE(ZScripting::Class::inherits(component, otherRegistry.findProgram("Test.Gadget")));
}

TEST_F(Bridge, ComponentProgramsMakeEngineObjects)
{
    // Calling the class makes a new engine object, so level is 5 whatever was assigned to the
    // fixture's gadget.
    expectAll({
        {"Test.CGadget g = Test.CGadget(); return g->add(4, 5);", "i:9"},
        {"return Test.CGadget()->level;", "i:5"},
    });
}

} // namespace

namespace {

// A second reflection describing an interface of the same name takes the name; the
// program of the first description stays, as what was derived from it refers to it.
TEST(ReflectionNames, ALaterDescriptionOfANameKeepsTheEarlierProgram)
{
    GeneratorTest::ScriptBinding script;
    // Each call makes a separate reflection with the same name and id, and returns its interface
    // so that the caller can ask for that one description later.
    auto describe = [&] {
        ZReflection::CReflection reflection;
        ZUtils::Ptr<ZReflection::Namespace> root, space;
        reflection->getRoot(root.put());
        reflection->createNamespace(root.get(), "Twice", nullptr, space.put());
        constexpr ZUtils::UUID kBase = ZUtils::UUID::literal("{3F0C1B6E-2D4A-4C57-9E1D-6B8A0F7C2E41}");
        ZUtils::Ptr<ZReflection::Interface> base;
        reflection->createInterface(space.get(), "Base", nullptr, &kBase, 0, base.put());
        EXPECT_EQ(script.binding->addReflection(reflection.get()), ZUtils::kSuccess);
        return base;
    };
    auto& registry = static_cast<ZScripting::BindingImpl*>(script.binding.get())->reflection();
    ZUtils::Ptr<ZReflection::Interface> first = describe();
    ZScripting::Class* earlier = registry.findProgram("Twice.Base");
    ASSERT_NE(earlier, nullptr);
    // The second interface is not kept; only its effect on the name matters.
    describe();
    EXPECT_NE(registry.findProgram("Twice.Base"), earlier);
    // Asked by interface and not by name, because the name now leads to the second program.
    ZScripting::Class* kept = registry.findInterfaceProgram(first.get());
    ASSERT_EQ(kept, earlier);
    EXPECT_STREQ(kept->getName(), "Twice.Base");
}

// A registry loaded in the middle of a compile describes the programs the compile has
// already met again: the compiler's descriptions stay the same objects. The program's
// import of the registry loads it at run time as well.
TEST(CompilerHost, ARegistryLoadedDuringACompileKeepsTheProgramsDescribedSoFar)
{
    GeneratorTest::ScriptBinding script;
    auto program = script.compile("import ZMath;\nimport zsdk.zcom;\n"
                                  "float middle() { ZMath.Vec3f v = ZMath.Vec3f(1.0, 2.0, 3.0); return v->y; }");
    ASSERT_TRUE(script.messages().empty()) << testing::PrintToString(script.messages());
    // Set up before the instance is made, because the imports run at the start of the program and
    // their errors would otherwise be missed.
    RuntimeTest::ListenerScope errors;
    auto object = script.instance(program.get());
    auto result = ZScripting::newValue();
    ASSERT_EQ(program->invoke(object.get(), "middle", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(GeneratorTest::shown(result.get()), "f:2.0");
    EXPECT_TRUE(errors->messages.empty()) << "the registry is imported when the program starts too";
}

// Reflection added to a binding after it compiled is seen by its next compile, also
// in a module the first compile had read.
TEST(CompilerHost, ReflectionAddedAfterACompileIsSeenByTheNext)
{
    GeneratorTest::ScriptBinding script;
    // Naming ZUtils.UUID makes the compiler read the module ZUtils, to which the reflection then
    // adds EnumString.
    ASSERT_TRUE(script.compile("int first() { ZUtils.UUID id; return 1; }"))
        << testing::PrintToString(script.messages());
    auto reflection = describeGadget();
    ASSERT_EQ(script.binding->addReflection(reflection.get()), ZUtils::kSuccess);
    // answer needs a namespace that is new, and named only has to compile. listed asks at run time
    // whether the new type is a program and expects 1.
    auto program = script.compile("int answer() { return Test.Answer; }\n"
                                  "int named(ZUtils.EnumString names) { return 1; }\n"
                                  "int listed() { return programp(ZUtils.EnumString); }");
    ASSERT_TRUE(script.messages().empty()) << testing::PrintToString(script.messages());
    auto object = script.instance(program.get());
    auto result = ZScripting::newValue();
    ASSERT_EQ(program->invoke(object.get(), "answer", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 42);
    ASSERT_EQ(program->invoke(object.get(), "listed", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    EXPECT_EQ(result->toInt(), 1);
    // This test does not use the Bridge fixture, so the cycle has to be broken by hand.
    untieGadget(reflection.get());
}

// A reflection stored in an open database and imported by name: the compile finds
// its types in parameter lists (dotted or through the imported namespace), also a
// component class of its namespace that no program described yet, and the
// import runs again when the program starts, without error. Its interface names
// itself in a method: stored descriptions do not keep one another alive.
TEST(StoredReflectionImport, TypesAreKnownToTheCompileAndTheImportRuns)
{
    using namespace ZReflection;
    // Stays open until the end of the test, as each import looks up the stored object by name. The
    // mode is set before opening, since the reflection is written into it.
    ZUtils::Ptr<ZStore::Database> database;
    ASSERT_EQ(database.create(kMemoryDatabaseClass), ZUtils::kSuccess);
    ASSERT_EQ(database->setMode(ZStore::ReadWrite), ZUtils::kSuccess);
    ASSERT_EQ(database->open(), ZUtils::kSuccess);
    {
        // The inner block drops these references before a script runs, so the imports have to find
        // the reflection through the database.
        ZUtils::Ptr<Reflection> reflection;
        ASSERT_EQ(
            database->createObject(0, "storedthings", CReflection::kCLSID, Reflection::kIID, reflection.putVoid()),
            ZUtils::kSuccess);
        ZUtils::Ptr<Namespace> root, utils, probe;
        reflection->getRoot(root.put());
        reflection->createNamespace(root.get(), "ZUtils", nullptr, utils.put());
        reflection->createNamespace(root.get(), "Probe", nullptr, probe.put());
        ZUtils::Ptr<Interface> unknown, thing;
        reflection->createInterface(utils.get(), "Unknown", nullptr, &ZUtils::Unknown::kIID, 0, unknown.put());
        reflection->createInterface(probe.get(), "Thing", nullptr, &kThingIID, 3, thing.put());
        thing->addParent(unknown.get());
        // The cycle through self needs no untying here, unlike in describeGadget, because the
        // description is stored.
        describe(thing.get(), "self", {kKindNamed, 0, 1, thing.get()}, {});
    }
    // The three ways to name the type: the interface with its namespace, the component class that
    // only sThing registers, and the bare name after importing the namespace.
    for (const char* text : {"import reflection:storedthings;\nint take(Probe.Thing thing, int era) { return era; }",
                             "import reflection:storedthings;\nint take(Probe.CThing thing, int era) { return era; }",
                             "import reflection:storedthings;\nimport Probe;\nint take(Thing thing, int era) { "
                             "return era; }"}) {
        SCOPED_TRACE(text);
        // A new binding for each text, so that programs made for an earlier one cannot help the
        // next compile.
        GeneratorTest::ScriptBinding script;
        auto program = script.compile(text);
        ASSERT_TRUE(script.messages().empty()) << testing::PrintToString(script.messages());
        RuntimeTest::ListenerScope errors;
        auto object = script.instance(program.get());
        // Left empty on purpose of the check: take does not use the thing, and the answer 7 shows
        // that the arguments after it arrive in their places.
        auto thingValue = ZScripting::newValue();
        auto era = ZScripting::newValue();
        era->setInt(7);
        Value* arguments[] = {thingValue.get(), era.get()};
        auto result = ZScripting::newValue();
        ASSERT_EQ(program->invoke(object.get(), "take", 0, 2, arguments, result.get()), ZUtils::kSuccess);
        EXPECT_EQ(result->toInt(), 7);
        EXPECT_TRUE(errors->messages.empty()) << testing::PrintToString(errors->messages);
    }
}

TEST(EngineReflectionFile, IsLookedForOnlyInTheInstallationDataFolder)
{
    // Paths with either kind of separator, an absolute path, an empty name and a plain name
    // without a file must all fail and leave the database pointer null.
    for (const char* name : {"../zsdk.z2", "data/zsdk.z2", "/tmp/zsdk.z2", "..\\zsdk.z2", "", "missing-zsdk.z2"}) {
        ZUtils::Ptr<ZStore::Database> database;
        EXPECT_TRUE(ZUtils::failed(ZScripting::findDataFile(name, database.put()))) << name;
        EXPECT_FALSE(database) << name;
    }
}

} // namespace
