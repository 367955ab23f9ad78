// The stored form of interface and namespace descriptions: written through each codec
// into a memory stream and read back, older versions converted, bad streams refused.
#include <gtest/gtest.h>

#include "InterfaceImpl.h"
#include "NamespaceImpl.h"
#include "ReflectionTestSupport.h"
#include "StoredFields.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/MemoryPipe.h"
#include "zreflection/Reflection.h"

namespace ReflectionTest {
namespace {

const ZUtils::UUID kIID = ZUtils::UUID::literal("{0A0B0C0D-1111-2222-3333-444455556666}");

// An interface that exercises every stored field: a parent, overloads, a const
// method, arguments of plain, named-interface, value-type and function kinds, an
// array, extra information and constants with and without an enumeration.
ZUtils::Ptr<Interface> describeEverything(Interface* parent, Interface* target)
{
    // The 5 is the virtual table offset, which the round trip test expects back unchanged.
    ZUtils::Ptr<Interface> description = makeInterface("Engine::Scene::Node", &kIID, 5);
    description->addParent(parent);
    ZUtils::Ptr<Method> find, find2, count;
    description->addMethod("find", "finds a node", 0, find.put());
    description->addMethod("count", nullptr, ZReflection::kMethodConst, count.put());
    // This overload comes after count, so the method records stand in the order find, count, find.
    // Lookups by name number the methods of that name alone: getMethod("find", 1) answers this
    // one, although it is record 2.
    description->addMethod("find", nullptr, 0, find2.put());

    ZUtils::Ptr<Type> result;
    find->getReturnType(result.put());
    result->setKind(ZReflection::kKindNamed);
    result->setInterface(target);
    result->setPointerCount(1);
    find->addArgument("name", nullptr);
    ZUtils::Ptr<Type> name = argumentOf(find.get(), 0);
    name->setKind(ZReflection::kKindChar);
    name->setFlags(ZReflection::kTypeSigned | ZReflection::kTypeConst);
    name->setPointerCount(1);
    name->setExtraInfo("in");
    find->addArgument("where", nullptr);
    // This type is known by its name alone, while the result above refers to an interface object.
    // Both ways of naming a type have to pass through the codec.
    argumentOf(find.get(), 1)->setKind(ZReflection::kKindNamed);
    argumentOf(find.get(), 1)->setTypeName("ZMath::Vec3f");
    find->addArgument("visit", nullptr);
    ZUtils::Ptr<Type> visit = argumentOf(find.get(), 2);
    visit->setKind(ZReflection::kKindFunction);
    visit->setPointerCount(1);
    // The new argument's type is left as it starts, which the expected signature shows as
    // "unsigned int weight". The same holds for the id argument of the second overload.
    visit->addArgument("weight", nullptr);
    find->addArgument("box", nullptr);
    ZUtils::Ptr<Type> box = argumentOf(find.get(), 3);
    box->setKind(ZReflection::kKindFloat);
    // The signature prints this argument as plain "float box", without the six, so the array size
    // has to be checked on the method record instead.
    box->setFlags(ZReflection::kTypeArray);
    box->setArraySize(6);

    find2->addArgument("id", nullptr);
    count->getReturnType(result.put());
    result->setKind(ZReflection::kKindLongLong);
    result->setFlags(ZReflection::kTypeSigned);

    // The two values sit at the positive limit of a signed 32-bit integer and below zero, so a
    // codec that lost the sign or the upper bits would be noticed.
    description->addConstant("MAX", "the most", "", 0x7FFFFFFF, nullptr);
    description->addConstant("LOW", nullptr, "Level", -5, nullptr);
    return description;
}

// The parameter is the class id of a codec, not a codec object; the round trip helpers are handed
// the id, so each test body is the same for both stream forms.
class Persistence : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(Persistence, InterfaceDescriptionRoundTrip)
{
    ZUtils::Ptr<Interface> parent = makeInterface("Engine::Base");
    ZUtils::Ptr<Interface> target = makeInterface("Engine::Scene::Target");
    ZUtils::Ptr<Interface> written = describeEverything(parent.get(), target.get());
    // The texts are in record order, and the loop below uses the same index for them. They cover
    // much of what is stored for types: pointer counts, const, signedness, the referenced
    // interface's full name and the nested argument of the function type.
    const std::string signatures[] = {
        "Engine::Scene::Target* Engine::Scene::Node::find(const char* name, ZMath::Vec3f where, "
        "void (* visit)(unsigned int weight), float box)",
        "long long Engine::Scene::Node::count() const",
        "void Engine::Scene::Node::find(unsigned int id)",
    };

    ZUtils::Ptr<Interface> description = roundTripAs<Interface>(written.get(), GetParam());
    ASSERT_TRUE(description);

    EXPECT_STREQ(description->getFullName(), "Engine::Scene::Node");
    EXPECT_STREQ(description->getDescription(), "described");
    // The id starts zeroed, so the comparison with kIID can succeed only if getIID has filled it
    // in.
    ZUtils::UUID iid{};
    EXPECT_EQ(description->getIID(iid), ZUtils::kSuccess);
    EXPECT_EQ(iid, kIID);
    EXPECT_EQ(description->getVirtualTableOffset(), 5u);

    ZUtils::Ptr<ZUtils::UnknownCollector> parents;
    ASSERT_EQ(description->getParents(parents.put()), ZUtils::kSuccess);
    // next hands over a raw pointer with a reference that the caller must give back. The query
    // comes before the release, so that readParent has its own reference by the time this one is
    // dropped.
    ZUtils::Unknown* item = nullptr;
    ASSERT_EQ(parents->next(1, &item, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<Interface> readParent;
    readParent.query(item);
    item->release();
    EXPECT_STREQ(readParent->getFullName(), "Engine::Base");

    ASSERT_EQ(description->getMethodCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        ZUtils::Ptr<Method> method;
        // The index i turns into a name and an overload number: 0 gives find 0, 1 gives count 0
        // and 2 gives find 1, matching the three records and the three signatures.
        ASSERT_EQ(description->getMethod(i == 1 ? "count" : "find", i == 2 ? 1 : 0, method.put()), ZUtils::kSuccess);
        EXPECT_EQ(method->getSignature(), signatures[i]);
    }
    // The public interface does not give the values checked next in this test, so the cast reaches
    // the method records behind it. It relies on the description being an InterfaceImpl.
    auto* impl = static_cast<ZReflection::InterfaceImpl*>(description.get());
    // Overloads are numbered against their order of declaration here: the first find has table
    // index 1 and the second has 0. The record's own index still follows declaration, so the
    // second find keeps 2.
    EXPECT_EQ(impl->methodRecord(0)->msvcVTableIndex, 1u);
    EXPECT_EQ(impl->methodRecord(2)->msvcVTableIndex, 0u);
    EXPECT_EQ(impl->methodRecord(2)->index, 2u);
    // Entry 0 of parameters is the method's result, so argument n is found at n + 1: "name" is
    // argument 0 and entry 1, "box" is argument 3 and entry 4.
    EXPECT_EQ(impl->methodRecord(0)->parameters[1].extraInfo, "in");
    EXPECT_EQ(impl->methodRecord(0)->parameters[4].arraySize, 6u);

    ZUtils::Ptr<Constant> max, low;
    ASSERT_EQ(description->getConstant("MAX", max.put()), ZUtils::kSuccess);
    ASSERT_EQ(description->getConstant("LOW", low.put()), ZUtils::kSuccess);
    EXPECT_EQ(max->getValue(), 0x7FFFFFFF);
    EXPECT_STREQ(max->getDescription(), "the most");
    EXPECT_EQ(low->getValue(), -5);
    EXPECT_STREQ(low->getEnumName(), "Level");
    EXPECT_STREQ(low->getFullName(), "Engine::Scene::Node::LOW");
}

TEST_P(Persistence, NamespaceDescriptionRoundTrip)
{
    ZUtils::Ptr<Namespace> root = makeNamespace("");
    ZUtils::Ptr<Namespace> child = makeNamespace("Engine");
    ZUtils::Ptr<Interface> leaf = makeInterface("Leaf");
    root->addNamespace("Engine", child.get());
    root->addInterface("Leaf", leaf.get());
    root->addConstant("VERSION", "release", "", 7, nullptr);

    ZUtils::Ptr<Namespace> description = roundTripAs<Namespace>(root.get(), GetParam());
    ASSERT_TRUE(description);
    // A namespace made with an empty name answers null for its full name, not an empty string, and
    // must still do so after reading.
    EXPECT_EQ(description->getFullName(), nullptr);
    ZUtils::Ptr<Namespace> readChild;
    ASSERT_EQ(description->getNamespace("Engine", readChild.put()), ZUtils::kSuccess);
    EXPECT_STREQ(readChild->getFullName(), "Engine");
    ZUtils::Ptr<Interface> readLeaf;
    ASSERT_EQ(description->getInterface("Leaf", readLeaf.put()), ZUtils::kSuccess);
    EXPECT_STREQ(readLeaf->getFullName(), "Leaf");
    ZUtils::Ptr<Constant> version;
    ASSERT_EQ(description->getConstant("VERSION", version.put()), ZUtils::kSuccess);
    EXPECT_EQ(version->getValue(), 7);
    // The root has no name to put in front, so the constant's full name is the bare "VERSION" with
    // no leading "::".
    EXPECT_STREQ(version->getFullName(), "VERSION");
}

TEST_P(Persistence, MethodWithoutResultEntryIsRefused)
{
    ZUtils::Ptr<Interface> written = makeInterface("Broken");
    written->addMethod("f", nullptr, 0, nullptr);
    // addMethod gives the record its result entry even though no method pointer is asked for.
    // Clearing the list makes a record with zero parameters, where a method with no arguments
    // would still have one.
    static_cast<ZReflection::InterfaceImpl*>(written.get())->methodRecord(0)->parameters.clear();
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(written.get()), ZUtils::kSuccess);
    // The refusal shows as an empty pointer from the helper.
    EXPECT_FALSE(roundTrip(persistent.get(), GetParam()));
}

// The suite runs each of the three tests above once per codec, six cases in all, with the case
// names taken from the codec.
INSTANTIATE_TEST_SUITE_P(Codecs, Persistence, ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
                         ZIOTest::codecCaseName);

// Writes the description's fields with the given version and reads them back with it
// into a new description.
ZUtils::Ptr<Interface> throughVersion(Interface* written, uint32_t version)
{
    // The new description has an empty name, so whatever the tests find in it was put there by
    // reading.
    ZUtils::Ptr<Interface> read = makeInterface("");
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value. After a
    // failure the description is still returned, and the caller's own checks run on it.
    EXPECT_EQ(ZIOTest::persistInto(written, read.get(), version), ZUtils::kSuccess);
    return read;
}

TEST(StoredVersions, OlderStreamsReadWithTheirRules)
{
    ZUtils::Ptr<Interface> written = makeInterface("Old");
    ZUtils::Ptr<Method> method;
    written->addMethod("paint", nullptr, ZReflection::kMethodConst, method.put());
    method->addArgument("colour", nullptr);
    // Kind 13 of the old numbering is a colour value.
    argumentOf(method.get(), 0)->setKind(13);
    written->addConstant("K", nullptr, "Gone", 1, nullptr);

    ZUtils::Ptr<Interface> version1 = throughVersion(written.get(), 1);
    ZUtils::Ptr<Method> paint;
    ASSERT_EQ(version1->getMethod("paint", paint.put()), ZUtils::kSuccess);
    // The method was added as const, but version 1 does not bring the flag back. The same
    // description read as version 2 below does keep it.
    EXPECT_EQ(paint->getFlags(), 0u);

    ZUtils::Ptr<Interface> version2 = throughVersion(written.get(), 2);
    ASSERT_EQ(version2->getMethod("paint", paint.put()), ZUtils::kSuccess);
    EXPECT_EQ(paint->getFlags(), ZReflection::kMethodConst);
    ZUtils::Ptr<Type> colour = argumentOf(paint.get(), 0);
    // Reading converts the old kind: 13 becomes a named type with the type name "ZMath::Color4b"
    // and a size of 4 bytes.
    EXPECT_EQ(colour->getKind(), ZReflection::kKindNamed);
    EXPECT_STREQ(colour->getTypeName(), "ZMath::Color4b");
    EXPECT_EQ(colour->getSize(), 4u);
    ZUtils::Ptr<Constant> constant;
    ASSERT_EQ(version2->getConstant("K", constant.put()), ZUtils::kSuccess);
    // The constant was added with the enumeration "Gone", and after version 2 the name is null,
    // which stands for a constant without an enumeration.
    EXPECT_EQ(constant->getEnumName(), nullptr);
}

TEST(StoredVersions, NewerVersionsAreRefused)
{
    // No stream is begun on this codec, because the calls below are expected to fail on the
    // version number. The interface reports version 4, so 5 lies just above the accepted range and
    // 0 just below it.
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::Persistent> interfaceDescription, namespaceDescription;
    interfaceDescription.query(makeInterface("I").get());
    namespaceDescription.query(makeNamespace("N").get());
    EXPECT_EQ(interfaceDescription->persist(codec.get(), 5), ZUtils::kFailure);
    EXPECT_EQ(interfaceDescription->persist(codec.get(), 0), ZUtils::kFailure);
    EXPECT_EQ(namespaceDescription->persist(codec.get(), 5), ZUtils::kFailure);
    ZIO::PersistentInfo info{};
    ASSERT_EQ(interfaceDescription->getPersistentInfo(&info), ZUtils::kSuccess);
    EXPECT_EQ(info.clsid, ZReflection::CInterface::kCLSID);
    EXPECT_EQ(info.version, 4u);
}

// A version 2 stream whose method result has the old interface kind 22, coded field
// by field as such a stream holds it: the "interface" entry follows the type's
// fields and the kind becomes 9.
TEST(StoredVersions, OldInterfaceKindReadsItsReference)
{
    ZUtils::Ptr<Interface> target = makeInterface("Old::Target");
    ZIOTest::MemoryPipe pipe;
    ZIO::CBinaryCodec writer, reader;
    ASSERT_EQ(writer->beginWrite(pipe.out.get()), ZUtils::kSuccess);
    ZIO::Codec* codec = writer.get();
    std::string empty, fullName = "Old::User", methodName = "use";
    uint32_t flags = 0, kind = 22;
    size_t zero = 0, one = 1;
    ZUtils::UUID iid{};
    ZStore::Ref<Interface> reference(target.get());
    // The calls from here to syncLevel must keep the order in which persist reads a version 2
    // description. The version itself is not among the fields; the reading side is told it as an
    // argument.
    codec->codeUInt32("flags", &flags);
    ZReflection::codeText(codec, "fullName", fullName);
    ZReflection::codeText(codec, "description", empty);
    codec->codeUUID("iid", &iid);
    codec->codeSizeT("virtualTableOffset", &zero);
    codec->beginGroup("parents");
    codec->codeSizeT("size", &zero);
    codec->endGroup("parents");
    codec->beginGroup("methods");
    codec->codeSizeT("size", &one);
    ZReflection::codeText(codec, "name", methodName);
    ZReflection::codeText(codec, "description", empty);
    codec->codeUInt32("flags", &flags);
    codec->beginGroup("parameters");
    // The single parameter is the result entry, so the method has no arguments.
    codec->codeSizeT("size", &one);
    codec->beginGroup("element");
    ZReflection::codeText(codec, "name", empty);
    codec->codeUInt32("kind", &kind);
    codec->codeSizeT("pointerCount", &one);
    codec->codeUInt32("flags", &flags);
    ZReflection::codeText(codec, "typeName", empty);
    // The reference comes after the type name and inside the element group. If reading did not
    // recognise kind 22 as one that carries a reference, this entry would be left over and the
    // fields after it would be misread.
    reference.code(codec, "interface");
    codec->endGroup("element");
    codec->endGroup("parameters");
    codec->codeSizeT("msvcVTableIndex", &zero);
    codec->endGroup("methods");
    codec->beginGroup("constants");
    codec->codeSizeT("size", &zero);
    codec->endGroup("constants");
    // The writer is synchronised before the pipe is closed, and the reader starts after that, so
    // it finds the complete stream.
    ASSERT_EQ(writer->syncLevel(), ZUtils::kSuccess);
    pipe.close();

    ZUtils::Ptr<Interface> read = makeInterface("");
    ZUtils::Ptr<ZIO::Persistent> into;
    into.query(read.get());
    ASSERT_EQ(reader->beginRead(pipe.in.get()), ZUtils::kSuccess);
    ASSERT_EQ(into->persist(reader.get(), 2), ZUtils::kSuccess);
    ZUtils::Ptr<Method> use;
    ASSERT_EQ(read->getMethod("use", use.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Type> type;
    ASSERT_EQ(use->getReturnType(type.put()), ZUtils::kSuccess);
    EXPECT_EQ(type->getKind(), ZReflection::kKindNamed);
    ZUtils::Ptr<Interface> resolved;
    ASSERT_EQ(type->getInterface(resolved.put()), ZUtils::kSuccess);
    ASSERT_TRUE(resolved);
    EXPECT_STREQ(resolved->getFullName(), "Old::Target");
    // The type name was written empty, so "Old::Target" in the signature comes from the reference,
    // and the star from the pointer count of 1.
    EXPECT_STREQ(use->getSignature(), "Old::Target* Old::User::use()");
}

} // namespace
} // namespace ReflectionTest
