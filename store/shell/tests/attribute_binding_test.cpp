// Stored attribute bindings: forwarding attributes for bound keys, the table in key
// order, marks of the stored object, and the stored form through both codecs.
#include <gtest/gtest.h>

#include <string>

#include "StoreShellTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoreshell/AttributeBinding.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace StoreShellTest {
namespace {

using ZShell::Attribute;
using ZShell::AttributeBinding;
using ZShell::AttributeProvider;
using ZShell::CAttributeBinding;
using ZUtils::Ptr;

// The result code is dropped, so a caller learns of a failed lookup from the pointer alone; a test
// that needs the code calls getAttribute itself.
Ptr<Attribute> get(AttributeProvider* provider, uint32_t id, uint32_t slot)
{
    Ptr<Attribute> attribute;
    provider->getAttribute(id, slot, attribute.put());
    return attribute;
}

// The label of the engine bound at a position, and the keys.
struct Binding {
    uint32_t label;
    uint32_t sourceName, sourceSlot, name, slot;
};

// Reads one row by its position in the table, not by its key. The label stays 0 when engineOf
// gives null, so the tests give their engines labels other than 0.
Binding bindingAt(AttributeBinding* binding, uint32_t index)
{
    Ptr<AttributeProvider> provider;
    Binding b{0, 0, 0, 0, 0};
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(binding->getBinding(index, provider.put(), &b.sourceName, &b.sourceSlot, &b.name, &b.slot),
              ZUtils::kSuccess);
    if (Engine* engine = engineOf(provider.get()))
        b.label = engine->label;
    return b;
}

TEST(AttributeBinding, ForwardsTheBoundAttributeUnderItsOwnKey)
{
    CAttributeBinding binding;
    ASSERT_TRUE(binding);
    auto engine = makeEngine(1);
    const uint32_t throttle = symbol("throttle");
    ZTest::LogRecorder log;
    Attribute* untouched = nullptr;
    // Looking up an unbound key is an ordinary miss: it gives kNoSuchAttribute and logs no raised
    // error, whereas unbinding a missing key logs one.
    EXPECT_EQ(binding->getAttribute(throttle, 3, &untouched), ZShell::kNoSuchAttribute);
    EXPECT_EQ(log.count("Raising error"), 0u);

    // The source key is (speed, 0) and the binding's own key is (throttle, 3). The forwarding
    // attribute reports the second and passes its values on to the first.
    ASSERT_EQ(binding->bind(engine.get(), symbol("speed"), 0, throttle, 3), ZUtils::kSuccess);
    auto forwarding = get(binding.get(), throttle, 3);
    ASSERT_TRUE(forwarding);
    EXPECT_EQ(forwarding->getId(), throttle);
    EXPECT_EQ(forwarding->getSlot(), 3u);
    EXPECT_EQ(forwarding->setFloat(4.5f), ZUtils::kSuccess);
    // 4.5 is exact in binary floating point, so comparing with == is sound here.
    EXPECT_EQ(engineOf(engine.get())->speed, 4.5f);
    EXPECT_EQ(forwarding->getFloat(), 4.5f);
    // The same forwarding attribute while it is held; a new one after its release.
    EXPECT_EQ(get(binding.get(), throttle, 3).get(), forwarding.get());
    // The test's hold has to go before the next lookup, or that lookup would give the held
    // attribute once more.
    forwarding = nullptr;
    auto again = get(binding.get(), throttle, 3);
    ASSERT_TRUE(again);
    // Nothing was written through the new attribute, so the 4.5 it reads comes from the engine.
    EXPECT_EQ(again->getFloat(), 4.5f);

    // A key bound to an attribute the provider lacks gives the provider's failure,
    // and getAttributes leaves it out.
    ASSERT_EQ(binding->bind(engine.get(), symbol("missing"), 0, symbol("ghost"), 0), ZUtils::kSuccess);
    // The bind above succeeded although the engine declares just "speed": a missing source shows
    // at lookup, not at bind.
    EXPECT_EQ(get(binding.get(), symbol("ghost"), 0).get(), nullptr);
    Ptr<ZUtils::UnknownCollector> all;
    ASSERT_EQ(binding->getAttributes(all.put()), ZUtils::kSuccess);
    // Two keys are bound, throttle and ghost; ghost has no source attribute, which leaves one.
    EXPECT_EQ(all->remaining(), 1u);
}

TEST(AttributeBinding, KeepsItsTableInKeyOrder)
{
    CAttributeBinding binding;
    auto one = makeEngine(1);
    auto two = makeEngine(2);
    // Slot 1 is bound before slot 0 under the same name, so the table has to sort by slot where
    // names are equal.
    ASSERT_EQ(binding->bind(one.get(), 100, 0, 20, 1), ZUtils::kSuccess);
    ASSERT_EQ(binding->bind(one.get(), 101, 0, 20, 0), ZUtils::kSuccess);
    // Read as a signed number, 0xF0000000 would be -268435456 and would come before 20.
    ASSERT_EQ(binding->bind(one.get(), 102, 0, 0xF0000000u, 0), ZUtils::kSuccess);
    // Binding a key again replaces its source and keeps its place.
    ASSERT_EQ(binding->bind(two.get(), 103, 7, 20, 1), ZUtils::kSuccess);
    // Four binds over three different keys: (20, 0), (20, 1) and (0xF0000000, 0).
    ASSERT_EQ(binding->bindingCount(), 3u);
    const Binding first = bindingAt(binding.get(), 0), second = bindingAt(binding.get(), 1),
                  third = bindingAt(binding.get(), 2);
    EXPECT_EQ(first.name, 20u);
    EXPECT_EQ(first.slot, 0u);
    // Position 1 is key (20, 1), first bound to engine one from (100, 0) and then to engine two
    // from (103, 7).
    EXPECT_EQ(second.label, 2u);
    EXPECT_EQ(second.sourceName, 103u);
    EXPECT_EQ(second.sourceSlot, 7u);
    EXPECT_EQ(third.name, 0xF0000000u); // unsigned order
    Ptr<AttributeProvider> none;
    uint32_t a, b, c, d;
    // Positions run from 0 to bindingCount() - 1, so 3 is the first one past the end. The four
    // numbers are not read afterwards and need no starting values.
    EXPECT_EQ(binding->getBinding(3, none.put(), &a, &b, &c, &d), ZUtils::kFailure);

    ZTest::LogRecorder log;
    // Name 20 is bound at slots 0 and 1 but not at 5; the slot is part of the key, so a matching
    // name is not enough.
    EXPECT_EQ(binding->unbind(20, 5), ZShell::kNoSuchAttribute);
    EXPECT_EQ(log.count("Raising error"), 1u);
    EXPECT_EQ(binding->unbind(20, 1), ZUtils::kSuccess);
    EXPECT_EQ(binding->bindingCount(), 2u);
}

TEST(AttributeBinding, AForwardingAttributeOutlivesItsBindingAndItsSource)
{
    // Declared outside the block, so that it is still held when the binding and the engine are
    // released at the closing brace.
    Ptr<Attribute> forwarding;
    {
        CAttributeBinding binding;
        auto engine = makeEngine(1);
        binding->bind(engine.get(), symbol("speed"), 0, symbol("throttle"), 0);
        forwarding = get(binding.get(), symbol("throttle"), 0);
        ASSERT_TRUE(forwarding);
        // Unbinding drops the binding's hold on the engine; the forwarding attribute
        // no longer reports to the binding.
        EXPECT_EQ(binding->unbind(symbol("throttle"), 0), ZUtils::kSuccess);
        // The key is bound again while the earlier forwarding attribute is held, so the binding
        // ends with a live entry under the same key.
        binding->bind(engine.get(), symbol("speed"), 0, symbol("throttle"), 0);
    }
    // Binding and engine are gone: the forwarded attribute reads nothing and takes nothing.
    EXPECT_EQ(forwarding->getFloat(), 0.0f);
    // A fresh engine reads 0.0 as well, so it is the refused write that shows the source is gone.
    EXPECT_EQ(forwarding->setFloat(1.0f), ZUtils::kFailure);
}

TEST(AttributeBinding, MarksTheStoredObjectModifiedOnBindAndUnbind)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    Ptr<AttributeBinding> binding;
    ASSERT_EQ(database->createObject(0, nullptr, CAttributeBinding::kCLSID, AttributeBinding::kIID, binding.putVoid()),
              ZUtils::kSuccess);
    Ptr<ZStore::Storable> stored;
    // The modified mark belongs to the stored object around the binding and is reached through its
    // Storable face.
    ASSERT_EQ(stored.query(binding.get()), ZUtils::kSuccess);
    auto engine = makeEngine(1);
    for (int step = 0; step < 2; ++step) {
        // Flushing clears the mark left by the creation or by the previous pass, so what follows
        // shows the effect of one call: bind in pass 0, unbind in pass 1.
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        EXPECT_FALSE(stored->isModified());
        if (step == 0)
            binding->bind(engine.get(), 1, 0, 2, 0);
        else
            binding->unbind(2, 0);
        EXPECT_TRUE(stored->isModified());
    }
    // Only the Unknown face may be asked for when aggregating.
    CAttributeBinding outer;
    void* refused = nullptr;
    // An aggregating object has to receive the inner Unknown, since the other faces pass their
    // reference counting on to the outer object.
    EXPECT_EQ(ZUtils::PtrBase::createInstance(CAttributeBinding::kCLSID, outer.get(), AttributeBinding::kIID, &refused),
              ZUtils::kNoAggregation);
    EXPECT_EQ(refused, nullptr);
}

TEST(AttributeBinding, RoundTripsThroughBothCodecs)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        CAttributeBinding binding;
        auto one = makeEngine(11);
        auto two = makeEngine(22);
        binding->bind(two.get(), symbol("speed"), 0, symbol("rear"), 2);
        binding->bind(one.get(), symbol("speed"), 0, symbol("front"), 1);
        // The copy has engines of its own, read from the stream, so the rows are compared by label
        // and not by pointer.
        Ptr<AttributeBinding> copy = roundTripAs<AttributeBinding>(binding.get(), codec);
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy->bindingCount(), 2u);
        for (uint32_t i = 0; i < 2; ++i) {
            const Binding original = bindingAt(binding.get(), i), restored = bindingAt(copy.get(), i);
            EXPECT_EQ(restored.label, original.label);
            EXPECT_EQ(restored.name, original.name);
            EXPECT_EQ(restored.slot, original.slot);
            EXPECT_EQ(restored.sourceName, original.sourceName);
        }
        // The restored key forwards to the restored engine.
        auto front = get(copy.get(), symbol("front"), 1);
        ASSERT_TRUE(front);
        ASSERT_EQ(front->setFloat(3.0f), ZUtils::kSuccess);
        Ptr<AttributeProvider> provider;
        uint32_t a, b, c, d;
        // The table is ordered by symbol id, which need not follow the alphabet. With front as 40
        // and rear as 12, front would be at position 1.
        const uint32_t frontIndex = symbol("front") < symbol("rear") ? 0 : 1;
        ASSERT_EQ(copy->getBinding(frontIndex, provider.put(), &a, &b, &c, &d), ZUtils::kSuccess);
        EXPECT_EQ(engineOf(provider.get())->label, 11u);
        EXPECT_EQ(engineOf(provider.get())->speed, 3.0f);
    }
}

TEST(AttributeBinding, StoresAnEmptyTableAsSizeZeroAndRefusesBadData)
{
    CAttributeBinding empty;
    Ptr<ZIO::Persistent> persistent;
    persistent.query(empty.get());
    std::string text;
    ASSERT_TRUE(roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &text));
    // An empty table still writes its size, with no entries after it.
    EXPECT_NE(text.find("<mapping><size_t name=\"size\">0</size_t></mapping>"), std::string::npos) << text;

    CAttributeBinding other;
    Ptr<ZIO::Persistent> target;
    target.query(other.get());
    // Version 2 is refused; the null codec means that nothing can have been coded on the way.
    EXPECT_EQ(target->persist(nullptr, 2), ZUtils::kFailure);

    // A stored entry whose slot cannot be read fails the read and leaves the table.
    CAttributeBinding filled;
    auto engine = makeEngine(1);
    filled->bind(engine.get(), 1, 0, 2, 0);
    // The target starts with key (6, 0) and the stored table has (2, 0), so the name found
    // afterwards tells which table survived.
    other->bind(engine.get(), 5, 0, 6, 0);
    Ptr<ZIO::Persistent> source;
    source.query(filled.get());
    ZTest::LogRecorder quiet;
    const ZUtils::Result result =
        persistInto(source.get(), target.get(), 1, ZIO::CXMLCodec::kCLSID, nullptr, [](std::string& xml) {
            const std::string slot = "name=\"slot\">0<";
            // The slot was bound as 0, so that text is in the XML. If it were not, find would give
            // npos and replace would throw, so the edit cannot be skipped silently.
            xml.replace(xml.find(slot), slot.size(), "name=\"slot\">x<");
        });
    EXPECT_TRUE(ZUtils::failed(result));
    // ASSERT, because reading position 0 below needs a row to be there.
    ASSERT_EQ(other->bindingCount(), 1u);
    EXPECT_EQ(bindingAt(other.get(), 0).name, 6u);
}

} // namespace
} // namespace StoreShellTest
