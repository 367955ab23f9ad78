// Interface, method, type, constant and namespace descriptions: names, lookups, the
// table order of overloads, type texts and sizes, and index checks.
#include <gtest/gtest.h>

#include "InterfaceImpl.h"
#include "ReflectionTestSupport.h"
#include "zreflection/Reflection.h"
#include "zutils/EnumWalk.h"

namespace ReflectionTest {
namespace {

// Adds a method whose arguments have names but no set types; they keep the defaults, which print
// as "unsigned int". EXPECT_EQ is used because the fatal ASSERT macros cannot return from a
// function that gives a value.
ZUtils::Ptr<Method> addMethod(Interface* description, const char* name, std::vector<const char*> arguments = {})
{
    ZUtils::Ptr<Method> method;
    EXPECT_EQ(description->addMethod(name, nullptr, 0, method.put()), ZUtils::kSuccess);
    for (const char* argument : arguments)
        EXPECT_EQ(method->addArgument(argument, nullptr), ZUtils::kSuccess);
    return method;
}

// The short name is what follows the last "::", so "A::B::Leaf" gives "Leaf", and a name without a
// qualifier is both its short and its full name.
TEST(Interface, NamesAndInterfaceId)
{
    const ZUtils::UUID iid = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    ZUtils::Ptr<Interface> leaf = makeInterface("Leaf");
    ZUtils::Ptr<Interface> nested = makeInterface("A::B::Leaf", &iid);
    ASSERT_TRUE(leaf && nested);
    EXPECT_STREQ(leaf->getName(), "Leaf");
    EXPECT_STREQ(leaf->getFullName(), "Leaf");
    EXPECT_STREQ(nested->getName(), "Leaf");
    EXPECT_STREQ(nested->getFullName(), "A::B::Leaf");
    ZUtils::UUID read{};
    // Without an interface id the call fails, so callers must check the result before using the
    // id.
    EXPECT_EQ(leaf->getIID(read), ZUtils::kFailure);
    EXPECT_EQ(nested->getIID(read), ZUtils::kSuccess);
    EXPECT_EQ(read, iid);
    // The offset was not passed above; 3 is the default of makeInterface.
    EXPECT_EQ(nested->getVirtualTableOffset(), 3u);
}

// Overloads are grouped at the place of the first one and run in reverse order of declaration
// within the group. Declaring f(x), g, f(y) therefore gives the table order f(y), f(x), g, which
// is the indexes 1, 2 and 0 in record order. The table offset of the interface is not part of
// these indexes.
TEST(Interface, OverloadsShareTheTablePlaceOfTheFirstDeclared)
{
    ZUtils::Ptr<Interface> description = makeInterface("A::B");
    addMethod(description.get(), "f", {"x"});
    addMethod(description.get(), "g");
    addMethod(description.get(), "f", {"y"});
    auto* impl = static_cast<ZReflection::InterfaceImpl*>(description.get());
    EXPECT_EQ(impl->methodRecord(0)->msvcVTableIndex, 1u);
    EXPECT_EQ(impl->methodRecord(1)->msvcVTableIndex, 2u);
    EXPECT_EQ(impl->methodRecord(2)->msvcVTableIndex, 0u);
    // A record index equal to the count gives null.
    EXPECT_EQ(impl->methodRecord(3), nullptr);
}

// Covers the lookups by name, by name and number, and of the whole list. The two methods called
// "name" have "other" between them, so the results also show that declaration order is kept.
TEST(Interface, MethodLookups)
{
    ZUtils::Ptr<Interface> description = makeInterface("A::B");
    ZUtils::Ptr<Method> first = addMethod(description.get(), "name");
    addMethod(description.get(), "other", {"a"});
    addMethod(description.get(), "name", {"a"});

    EXPECT_EQ(first->getArgumentCount(), 0u);
    // A method whose return type was never set prints "void".
    EXPECT_STREQ(first->getSignature(), "void A::B::name()");
    EXPECT_EQ(description->getMethodCount(), 3u);

    ZUtils::Ptr<ZUtils::UnknownCollector> found;
    // The number narrows the search to one of the two "name" methods; below, 2 matches neither of
    // them.
    ASSERT_EQ(description->getMethods("name", 0, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(methodNames(found.get()), std::vector<std::string>{"name"});
    ASSERT_EQ(description->getMethods("name", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(methodNames(found.get()), (std::vector<std::string>{"name", "name"}));
    ASSERT_EQ(description->getMethods(found.put()), ZUtils::kSuccess);
    EXPECT_EQ(methodNames(found.get()), (std::vector<std::string>{"name", "other", "name"}));
    // A search without a match is a failure, not a success with an empty collection.
    EXPECT_EQ(description->getMethods("name", 2, found.put()), ZUtils::kFailure);
    EXPECT_EQ(description->getMethods("none", found.put()), ZUtils::kFailure);

    // One view per record; the second overload is reached by its overload index.
    ZUtils::Ptr<Method> again, second, missing;
    ASSERT_EQ(description->getMethod("name", again.put()), ZUtils::kSuccess);
    // Identity is compared, not content: while the first view is held, a second lookup returns the
    // same object.
    EXPECT_EQ(again.get(), first.get());
    ASSERT_EQ(description->getMethod("name", 1, second.put()), ZUtils::kSuccess);
    EXPECT_EQ(second->getArgumentCount(), 1u);
    EXPECT_EQ(description->getMethod("name", 2, missing.put()), ZUtils::kFailure);
    EXPECT_EQ(description->getMethod("none", missing.put()), ZUtils::kFailure);

    ZUtils::Ptr<Interface> owner;
    ASSERT_EQ(first->getInterface(owner.put()), ZUtils::kSuccess);
    EXPECT_EQ(owner.get(), description.get());
}

// The description has one method with one argument, so index 1 is the first one out of range.
// Failing lookups are also tried on a type that is not a function.
TEST(Interface, IndexesBeyondTheCountsFail)
{
    ZUtils::Ptr<Interface> description = makeInterface("A");
    ZUtils::Ptr<Method> method = addMethod(description.get(), "f", {"x"});
    const char* name = "unchanged";
    ZUtils::Ptr<Type> type;
    EXPECT_EQ(method->getArgument(1, &name, type.put()), ZUtils::kNoInterface);
    // A failed lookup still writes the name: it is set to null and does not keep the caller's
    // earlier value.
    EXPECT_EQ(name, nullptr);
    EXPECT_FALSE(type);
    EXPECT_EQ(method->getArgument(0, &name, type.put()), ZUtils::kSuccess);
    EXPECT_STREQ(name, "x");
    // An int type has no arguments and no return type, so even index 0 is refused; the null
    // outputs show that neither is needed for the refusal.
    EXPECT_EQ(type->getArgument(0, nullptr, nullptr), ZUtils::kNoInterface);
    ZUtils::Ptr<Type> result;
    EXPECT_EQ(type->getReturnType(result.put()), ZUtils::kNoInterface);
    auto* impl = static_cast<ZReflection::InterfaceImpl*>(description.get());
    EXPECT_EQ(impl->getConstantRecord(0), nullptr);
}

// Gives each of six arguments a different form and compares the sizes and the signature. The
// signature is read once midway and once at the end, which shows that it follows edits made
// through the type views.
TEST(Type, DeclarationTextsAndSizes)
{
    ZUtils::Ptr<Interface> target = makeInterface("Z::Target");
    ZUtils::Ptr<Interface> description = makeInterface("A::B");
    ZUtils::Ptr<Method> method = addMethod(description.get(), "f", {"x", "s", "cb", "v", "p", "t"});

    ZUtils::Ptr<Type> x = argumentOf(method.get(), 0);
    // These are the defaults of an untouched argument; since kTypeSigned is not set, it prints as
    // "unsigned int".
    EXPECT_EQ(x->getKind(), ZReflection::kKindInt);
    EXPECT_EQ(x->getSize(), 4u);

    ZUtils::Ptr<Type> s = argumentOf(method.get(), 1);
    s->setKind(ZReflection::kKindChar);
    s->setFlags(ZReflection::kTypeSigned | ZReflection::kTypeConst);
    s->setPointerCount(1);
    // The size is that of the char, not of the pointer to it.
    EXPECT_EQ(s->getSize(), 1u);

    ZUtils::Ptr<Type> cb = argumentOf(method.get(), 2);
    // The callback gets no result type, which prints as "void"; its one star ends up inside the
    // parentheses.
    cb->setKind(ZReflection::kKindFunction);
    cb->setPointerCount(1);
    ZUtils::Ptr<Type> cbArgument;
    ASSERT_EQ(cb->addArgument("x", cbArgument.put()), ZUtils::kSuccess);
    cbArgument->setKind(ZReflection::kKindFloat);
    EXPECT_EQ(cb->getArgumentCount(), 1u);

    ZUtils::Ptr<Type> v = argumentOf(method.get(), 3);
    v->setKind(ZReflection::kKindNamed);
    // With neither an interface nor a type name, a named type has the fallback size 4 and prints
    // as "void".
    EXPECT_EQ(v->getSize(), 4u);
    // Copied into a string so that the text survives the later edits. At this point p and t are
    // still untouched, so both appear as "unsigned int" in the expected text.
    const std::string withoutName = method->getSignature();
    v->setTypeName("ZMath::Vec3f");
    // The name is now found in the table of value types: 12 bytes for ZMath::Vec3f.
    EXPECT_EQ(v->getSize(), 12u);

    ZUtils::Ptr<Type> p = argumentOf(method.get(), 4);
    p->setKind(ZReflection::kKindNamed);
    p->setInterface(target.get());
    p->setPointerCount(1);
    ZUtils::Ptr<Interface> resolved;
    ASSERT_EQ(p->getInterface(resolved.put()), ZUtils::kSuccess);
    // The type gives back the very object that was set, although no name was set beside it.
    EXPECT_EQ(resolved.get(), target.get());

    ZUtils::Ptr<Type> t = argumentOf(method.get(), 5);
    t->setKind(ZReflection::kKindLongLong);
    t->setFlags(ZReflection::kTypeSigned);
    EXPECT_EQ(t->getSize(), 8u);

    ZUtils::Ptr<Type> result;
    ASSERT_EQ(method->getReturnType(result.put()), ZUtils::kSuccess);
    // Bool lies outside the integer kinds that take a sign, so it prints without "unsigned"
    // although kTypeSigned is not set.
    result->setKind(ZReflection::kKindBool);
    // The output may be null when the caller does not need the view; the method is then fetched by
    // name.
    ASSERT_EQ(description->addMethod("g", nullptr, ZReflection::kMethodConst, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<Method> g;
    ASSERT_EQ(description->getMethod("g", g.put()), ZUtils::kSuccess);

    EXPECT_EQ(withoutName, "void A::B::f(unsigned int x, const char* s, void (* cb)(float x), void v, "
                           "unsigned int p, unsigned int t)");
    EXPECT_STREQ(method->getSignature(), "bool A::B::f(unsigned int x, const char* s, void (* cb)(float x), "
                                         "ZMath::Vec3f v, Z::Target* p, long long t)");
    EXPECT_STREQ(g->getSignature(), "void A::B::g() const");
}

// Takes one type through int, named, function and int again, checking what each kind offers and
// what a change of kind drops.
TEST(Type, KindChangesAndFunctionArguments)
{
    ZUtils::Ptr<Interface> target = makeInterface("Target");
    ZUtils::Ptr<Interface> description = makeInterface("A");
    ZUtils::Ptr<Method> method = addMethod(description.get(), "f", {"x"});
    ZUtils::Ptr<Type> x = argumentOf(method.get(), 0);

    // Arguments belong to function types; on an int the call is refused and the count stays 0.
    EXPECT_EQ(x->addArgument("y", nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(x->getArgumentCount(), 0u);

    x->setKind(ZReflection::kKindNamed);
    x->setInterface(target.get());
    // Setting the kind it already has must be accepted as well.
    x->setKind(ZReflection::kKindNamed);
    EXPECT_EQ(x->getSize(), 4u);
    x->setKind(ZReflection::kKindFunction);
    ZUtils::Ptr<Interface> none;
    // Changing to a function drops the interface. The call still succeeds, so callers have to test
    // the pointer and not just the result.
    EXPECT_EQ(x->getInterface(none.put()), ZUtils::kSuccess);
    EXPECT_FALSE(none);
    ZUtils::Ptr<Type> result;
    ASSERT_EQ(x->getReturnType(result.put()), ZUtils::kSuccess);
    // A type that has just become a function already has a return type, and it is void.
    EXPECT_EQ(result->getKind(), ZReflection::kKindVoid);
    x->setKind(ZReflection::kKindInt);
    // Back at int, the return type is gone again.
    EXPECT_EQ(x->getReturnType(result.put()), ZUtils::kNoInterface);
    // The two unset texts differ: the extra information reads as an empty string, the type name as
    // null.
    EXPECT_STREQ(x->getExtraInfo(), "");
    EXPECT_EQ(x->getTypeName(), nullptr);
}

// A constant's full name is its owner's full name, "::" and its own name, whether the owner is a
// namespace or an interface.
TEST(Constant, NamesOfInterfaceAndNamespaceConstants)
{
    ZUtils::Ptr<Namespace> root = makeNamespace("");
    ZUtils::Ptr<Namespace> nested = makeNamespace("A::B");
    ZUtils::Ptr<Interface> description = makeInterface("A::I");
    ZUtils::Ptr<Constant> atRoot, inNested, inInterface;
    ASSERT_EQ(root->addConstant("TOP", nullptr, nullptr, 1, atRoot.put()), ZUtils::kSuccess);
    ASSERT_EQ(nested->addConstant("NAME", "a name", "Names", -2, inNested.put()), ZUtils::kSuccess);
    ASSERT_EQ(description->addConstant("K", nullptr, "", 3, inInterface.put()), ZUtils::kSuccess);

    // The root has an empty name, so no "::" is put in front.
    EXPECT_STREQ(atRoot->getFullName(), "TOP");
    EXPECT_STREQ(inNested->getFullName(), "A::B::NAME");
    EXPECT_STREQ(inInterface->getFullName(), "A::I::K");
    EXPECT_STREQ(inNested->getDescription(), "a name");
    EXPECT_STREQ(inNested->getEnumName(), "Names");
    EXPECT_EQ(inNested->getValue(), -2);
    EXPECT_EQ(atRoot->getDescription(), nullptr);
    // The enum name was given as an empty string and reads back as null, just like the description
    // that was given as null.
    EXPECT_EQ(inInterface->getEnumName(), nullptr);

    ZUtils::Ptr<Constant> again, missing;
    ASSERT_EQ(nested->getConstant("NAME", again.put()), ZUtils::kSuccess);
    // As with methods, looking up a constant whose view is held returns that same view.
    EXPECT_EQ(again.get(), inNested.get());
    EXPECT_EQ(nested->getConstant("OTHER", missing.put()), ZUtils::kFailure);
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    ASSERT_EQ(description->getConstants(all.put()), ZUtils::kSuccess);
    EXPECT_EQ(all->remaining(), 1u);
}

// Namespaces and interfaces are kept by name, apart from each other. The entries are added out of
// alphabetical order and with one duplicate to show how both cases end.
TEST(Namespace, EntriesByName)
{
    ZUtils::Ptr<Namespace> root = makeNamespace("");
    // An empty name reads back as null and not as "".
    EXPECT_EQ(root->getName(), nullptr);
    EXPECT_EQ(root->getFullName(), nullptr);
    ZUtils::Ptr<Namespace> first = makeNamespace("Zeta");
    ZUtils::Ptr<Namespace> second = makeNamespace("Zeta");
    ZUtils::Ptr<Namespace> alpha = makeNamespace("Alpha");
    // The temporary namespace lives until the end of the statement, so its name can still be
    // compared here.
    EXPECT_STREQ(makeNamespace("A::B")->getName(), "B");
    ASSERT_EQ(root->addNamespace("Zeta", first.get()), ZUtils::kSuccess);
    // A second entry with the same name reports success but does not replace the first: the count
    // below is 2 and the lookup finds the first object.
    ASSERT_EQ(root->addNamespace("Zeta", second.get()), ZUtils::kSuccess);
    ASSERT_EQ(root->addNamespace("Alpha", alpha.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Interface> leaf = makeInterface("Leaf");
    ASSERT_EQ(root->addInterface("Leaf", leaf.get()), ZUtils::kSuccess);

    EXPECT_EQ(root->getNamespaceCount(), 2u);
    EXPECT_EQ(root->getInterfaceCount(), 1u);
    ZUtils::Ptr<Namespace> found;
    ASSERT_EQ(root->getNamespace("Zeta", found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), first.get());
    EXPECT_EQ(root->getNamespace("Beta", found.put()), ZUtils::kFailure);
    ZUtils::Ptr<Interface> foundLeaf;
    ASSERT_EQ(root->getInterface("Leaf", foundLeaf.put()), ZUtils::kSuccess);
    EXPECT_EQ(foundLeaf.get(), leaf.get());
    // "Zeta" exists as a namespace only, so the interface lookup does not find it.
    EXPECT_EQ(root->getInterface("Zeta", foundLeaf.put()), ZUtils::kFailure);

    ZUtils::Ptr<ZUtils::UnknownCollector> children;
    ASSERT_EQ(root->getNamespaces(children.put()), ZUtils::kSuccess);
    std::vector<std::string> names;
    ZUtils::forEachOffering<Namespace>(children.get(),
                                       [&](Namespace* child) { names.push_back(child->getFullName()); });
    // The children come in ascending order of name, not in the order they were added.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Zeta"}));
}

TEST(Interface, Parents)
{
    ZUtils::Ptr<Interface> base = makeInterface("Base");
    ZUtils::Ptr<Interface> derived = makeInterface("Derived");
    ASSERT_EQ(derived->addParent(base.get()), ZUtils::kSuccess);
    EXPECT_EQ(derived->getParentCount(), 1u);
    ZUtils::Ptr<ZUtils::UnknownCollector> parents;
    ASSERT_EQ(derived->getParents(parents.put()), ZUtils::kSuccess);
    ZUtils::Unknown* item = nullptr;
    ASSERT_EQ(parents->next(1, &item, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<Interface> parent;
    parent.query(item);
    // The reference received from the collection is given back here; the query has put the
    // interface into its own pointer by then.
    item->release();
    EXPECT_EQ(parent.get(), base.get());
}

} // namespace
} // namespace ReflectionTest
