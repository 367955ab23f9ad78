// The attribute-provider base: attributes made on demand and kept by key, the
// collector of all of them, update passes, the storage mark, the stored generators
// and what a provider leaves behind when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace AttributeTest {
namespace {

using ZShell::Attribute;
using ZShell::AttributeProvider;
using ZUtils::Ptr;

// The result code is dropped. A failed lookup leaves the returned pointer null, so callers that
// depend on the attribute assert on it.
Ptr<Attribute> get(AttributeProvider* provider, const char* name, uint32_t slot = 0)
{
    Ptr<Attribute> attribute;
    provider->getAttribute(symbol(name), slot, attribute.put());
    return attribute;
}

// The (name, slot) of every attribute in the collector, in order.
std::vector<std::string> listed(AttributeProvider* provider)
{
    Ptr<ZUtils::UnknownCollector> all;
    EXPECT_EQ(provider->getAttributes(all.put()), ZUtils::kSuccess);
    std::vector<std::string> names;
    ZUtils::CSymbolManager symbols;
    ZUtils::forEachOffering<Attribute>(all.get(), [&](Attribute* attribute) {
        // An entry reads name, slash, slot, as in "count/1", so two attributes that differ just by
        // slot stay apart in the list.
        names.push_back(std::string(symbols->name(attribute->getId())) + "/" + std::to_string(attribute->getSlot()));
    });
    return names;
}

// A persistent value generator of the shell (a free-standing attribute) holding `value`.
Ptr<ZShell::ValueGenerator> generatorOf(float value)
{
    // The local wrapper gives up its reference on return while the returned pointer keeps its own,
    // so the caller ends up as the sole holder.
    ZShell::CAttribute generator;
    EXPECT_TRUE(generator);
    generator->setFloat(value);
    return Ptr<ZShell::ValueGenerator>(generator.get());
}

TEST(AttributeProvider, MakesAttributesOnDemandAndKeepsWritableOnesUntilAnUpdatePass)
{
    auto lamp = makeLamp();
    ASSERT_TRUE(lamp);
    Lamp* object = lampOf(lamp.get());
    EXPECT_FALSE(object->hasAttributes());

    // The pointer value 1 is a marker that is never dereferenced. It shows that a failed lookup
    // leaves the out parameter alone: intensity is declared for slot 0, so asking for slot 1 finds
    // nothing.
    Attribute* untouched = reinterpret_cast<Attribute*>(1);
    EXPECT_EQ(lamp->getAttribute(symbol("intensity"), 1, &untouched), ZShell::kNoSuchAttribute);
    EXPECT_EQ(untouched, reinterpret_cast<Attribute*>(1));
    EXPECT_FALSE(object->hasAttributes());

    auto first = get(lamp.get(), "intensity");
    ASSERT_TRUE(first);
    first->setFloat(3.0f);
    EXPECT_EQ(object->intensity, 3.0f);
    // Asking again must hand back the same object and not a second attribute over the same member.
    EXPECT_EQ(get(lamp.get(), "intensity").get(), first.get());
    auto count = get(lamp.get(), "count", 1);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getType(), static_cast<uint32_t>(ZShell::kAttributeUInt));

    // Read-only attributes live while somebody holds them.
    auto position = get(lamp.get(), "position");
    ASSERT_TRUE(position);
    EXPECT_TRUE(position->isReadOnly());
    // A count of 1 means the provider itself holds no counted reference to a read-only attribute,
    // yet the next lookup still finds it.
    EXPECT_EQ(ZTest::refCount(position.get()), 1u);
    EXPECT_EQ(get(lamp.get(), "position").get(), position.get());

    // Released writable attributes without a generator leave at the next update pass.
    first = nullptr;
    count = nullptr;
    position = nullptr;
    // Dropping the last outside reference doesn't remove a writable attribute by itself; it stays
    // listed in the provider until the pass below.
    EXPECT_TRUE(object->hasAttributes());
    // False says that no attribute driven by a generator is left, so the provider has nothing to
    // pull on later passes.
    EXPECT_FALSE(object->updateAttributes());
    EXPECT_FALSE(object->hasAttributes());
}

TEST(AttributeProvider, CollectsMadeAttributesInKeyOrderThenTheRestInDeclarationOrder)
{
    // Nothing has been made on this lamp yet, so the whole list comes from the declarations.
    auto lamp = makeLamp();
    // The declaration order is intensity, position, count/1.
    EXPECT_EQ(listed(lamp.get()), (std::vector<std::string>{"intensity/0", "position/0", "count/1"}));

    auto fresh = makeLamp();
    // Both pointers stay held while the list is taken. Position is read-only and would go as soon
    // as it was released, and would then be listed with the rest.
    auto count = get(fresh.get(), "count", 1);
    auto position = get(fresh.get(), "position");
    std::vector<std::string> expected{"count/1", "position/0"};
    // Key order follows the symbol numbers, which this test doesn't fix, so the expected order is
    // worked out from them. If position has the lower number, the list becomes position/0,
    // count/1, intensity/0.
    if (symbol("position") < symbol("count"))
        std::swap(expected[0], expected[1]);
    expected.push_back("intensity/0");
    EXPECT_EQ(listed(fresh.get()), expected);
}

TEST(AttributeProvider, UpdatePullsBoundGeneratorsAndBindingMarksTheStoredObjectModified)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    Ptr<AttributeProvider> lamp;
    ASSERT_EQ(database->createObject(0, "lamp", kLampClass, AttributeProvider::kIID, lamp.putVoid()), ZUtils::kSuccess);
    // Flushing first leaves the lamp unmodified, so the mark checked after setGenerator can come
    // from the binding alone.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(lamp.get()), ZUtils::kSuccess);
    EXPECT_FALSE(stored->isModified());

    auto generator = generatorOf(6.0f);
    auto intensity = get(lamp.get(), "intensity");
    ASSERT_EQ(intensity->setGenerator(generator.get()), ZUtils::kSuccess);
    EXPECT_TRUE(stored->isModified());
    // From here the test holds no reference to the attribute. Its generator has to be reason
    // enough for the provider to keep it.
    intensity = nullptr;

    Lamp* object = lampOf(lamp.get());
    EXPECT_TRUE(object->updateAttributes());
    EXPECT_EQ(object->intensity, 6.0f);
    // The attribute with a generator stays across update passes.
    EXPECT_TRUE(object->updateAttributes());
    EXPECT_TRUE(object->hasAttributes());
}

TEST(AttributeProvider, StoresBoundPersistentGeneratorsAndBindsThemAgainOnLoad)
{
    // The stored form has to work through both codecs, so the whole round trip runs once with
    // binary data and once with XML.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        auto lamp = makeLamp();
        get(lamp.get(), "intensity")->setGenerator(generatorOf(2.5f).get());
        auto count = get(lamp.get(), "count", 1);
        count->setGenerator(generatorOf(4.0f).get());
        // The generator stays bound after this release, so it is still there to be written when
        // the lamp is stored.
        count = nullptr;
        Ptr<ZIO::Persistent> persistent;
        persistent.query(lamp.get());
        auto read = roundTrip(persistent.get(), codec);
        ASSERT_TRUE(read);
        Lamp* copy = lampOf(read.get());
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->hasAttributes()); // bound only when loading ends
        ASSERT_EQ(read->onLoaded(), ZUtils::kSuccess);
        // The pass pulls the values that onLoaded has just bound: 2.5 goes into the float member
        // as it is, and 4.0 is converted to the unsigned 4.
        EXPECT_TRUE(copy->updateAttributes());
        EXPECT_EQ(copy->intensity, 2.5f);
        EXPECT_EQ(copy->count, 4u);
        // Applied once: a second call finds nothing pending.
        copy->applyPendingGenerators();
    }
}

TEST(AttributeProvider, BindsStoredGeneratorsAgainWhenItsDatabaseLoadsIt)
{
    for (const char* file : {"lamps.z2", "lamps.zml2"}) {
        SCOPED_TRACE(file);
        ZTest::TempFolder folder;
        const std::string uri = "file://" + folder.file(file);
        {
            // The inner scope ends the database and the lamp together, so the second opening has
            // to read the lamp from the file.
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            Ptr<AttributeProvider> lamp;
            ASSERT_EQ(database->createObject(0, "lamp", kLampClass, AttributeProvider::kIID, lamp.putVoid()),
                      ZUtils::kSuccess);
            get(lamp.get(), "intensity")->setGenerator(generatorOf(2.0f).get());
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        Ptr<AttributeProvider> lamp;
        // The test never calls onLoaded itself. The update below succeeds only if loading through
        // the database has already bound the generator.
        ASSERT_EQ(names->getObject("lamp", AttributeProvider::kIID, lamp.putVoid()), ZUtils::kSuccess);
        Lamp* object = lampOf(lamp.get());
        EXPECT_TRUE(object->updateAttributes());
        EXPECT_EQ(object->intensity, 2.0f);
    }
}

TEST(AttributeProvider, WritesVersionAndZeroSizeWithoutGeneratorsAndRefusesOtherVersions)
{
    auto lamp = makeLamp();
    get(lamp.get(), "intensity"); // an attribute without generator leaves no record
    Ptr<ZIO::Persistent> persistent;
    persistent.query(lamp.get());
    std::string text;
    // The XML text is kept as well, both to look at the attribute group and to change it for the
    // second half of the test.
    auto read = roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &text);
    ASSERT_TRUE(read);
    const size_t attrs = text.find("<attrs>");
    ASSERT_NE(attrs, std::string::npos) << text;
    // The cut runs from the opening tag up to the closing tag without including it, which is why
    // the expected text ends after the size element.
    const std::string group = text.substr(attrs, text.find("</attrs>") - attrs);
    EXPECT_EQ(group, "<attrs><uint32 name=\"version\">1</uint32><size_t name=\"size\">0</size_t>");

    // Version 2 is refused with the version message.
    std::string changed = text;
    // The search starts at the attribute group, so a version written earlier in the text is left
    // as it is. Old and new text have the same length, so nothing after them moves.
    const std::string version = "\"version\">1<";
    changed.replace(changed.find(version, attrs), version.size(), "\"version\">2<");
    // The recorder has to exist before the read, because the message is logged while the changed
    // text is being loaded.
    ZTest::LogRecorder log;
    EXPECT_FALSE(ZIOTest::readBack(changed, ZIO::CXMLCodec::kCLSID));
    EXPECT_EQ(log.count("AttributeProviderBase data version 2 not supported"), 1u);
}

TEST(AttributeProvider, AGoneProviderUnbindsGeneratorsAndLeavesHeldAttributesDetached)
{
    auto generator = generatorOf(1.0f);
    Ptr<Attribute> kept;
    {
        auto lamp = makeLamp();
        kept = get(lamp.get(), "intensity");
        kept->setGenerator(generator.get());
        // One reference belongs to the test and one to the binding in the attribute. After the
        // lamp has gone, the count must be back at 1 although the attribute is still held.
        EXPECT_EQ(ZTest::refCount(generator.get()), 2u);
    }
    EXPECT_FALSE(kept->hasGenerator());
    EXPECT_EQ(ZTest::refCount(generator.get()), 1u);
    // The lamp's member is gone: the attribute neither reads nor writes it.
    EXPECT_EQ(kept->getFloat(), 0.0f);
    EXPECT_EQ(kept->setFloat(2.0f), ZUtils::kFailure);
}

TEST(AttributeProvider, GeneratorsReadForAProviderThatGoesBeforeLoadingEndsAreDropped)
{
    auto lamp = makeLamp();
    get(lamp.get(), "intensity")->setGenerator(generatorOf(9.0f).get());
    Ptr<ZIO::Persistent> persistent;
    persistent.query(lamp.get());
    std::string stream;
    ASSERT_TRUE(roundTrip(persistent.get(), ZIO::CBinaryCodec::kCLSID, &stream));

    // Two lamps in turn at one address: the first is read, then goes without onLoaded.
    alignas(Lamp) unsigned char storage[sizeof(Lamp)];
    // The lamp is built in place in a local buffer, so nothing frees it by reference count and its
    // destructor is called by hand.
    Lamp* first = ::new (storage) Lamp(nullptr);
    ASSERT_TRUE(ZUtils::succeeded(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, stream, [&](ZIO::Codec* codec) {
        // Passing the address of a pointer that is already set lets the codec fill this lamp,
        // whose address the test controls.
        ZIO::Persistent* into = first;
        return codec->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&into),
                                 ZIOTest::kRootObject);
    })));
    // The lamp goes with its generator still pending. An entry left behind under its address would
    // be picked up by the next lamp built there.
    first->~Lamp();

    Lamp* second = ::new (storage) Lamp(nullptr);
    // With nothing pending for the new lamp this call must bind nothing, so no attribute gets
    // made.
    second->applyPendingGenerators();
    EXPECT_FALSE(second->hasAttributes());
    second->~Lamp();
}

} // namespace
} // namespace AttributeTest
