// Compound attributes on their own: folds, refusals and their stored forms.
#include <cfloat>

#include "InputTestSupport.h"
#include "zinput/Symbols.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zstore/Storable.h"
#include "ztest/LogRecorder.h"

namespace {

// The returned pointer holds its own reference, so the attribute outlives the local wrapper that
// made it.
ZUtils::Ptr<ZShell::Attribute> floatValue(float value)
{
    ZShell::CAttribute attribute;
    attribute->setFloat(value);
    return ZUtils::Ptr<ZShell::Attribute>(attribute.get());
}

// Builds a compound of the given class with a separate float attribute for each value. The pointer
// to a source goes at the end of its statement, so from then on the compound's own reference is
// what keeps the source alive. An empty list gives a compound without sources.
ZUtils::Ptr<ZInput::CompoundAttribute> compound(const ZUtils::UUID& clsid, std::initializer_list<float> values)
{
    ZUtils::Ptr<ZInput::CompoundAttribute> result;
    EXPECT_EQ(result.create(clsid), ZUtils::kSuccess);
    for (float value : values)
        result->addSource(floatValue(value).get());
    return result;
}

TEST(CompoundAttributes, MinimumMaximumAndSum)
{
    EXPECT_EQ(compound(ZInput::kMinValueClass, {3.0f, -2.0f, 5.0f})->getFloat(), -2.0f);
    EXPECT_EQ(compound(ZInput::kMaxValueClass, {3.0f, -2.0f, 5.0f})->getFloat(), 5.0f);
    EXPECT_EQ(compound(ZInput::kSumValueClass, {3.0f, -2.0f, 5.0f})->getFloat(), 6.0f);
    // With no sources the result is the value the fold starts from: FLT_MAX for the minimum,
    // -FLT_MAX for the maximum and 0 for the sum. The first real source then replaces or adds to
    // it.
    EXPECT_EQ(compound(ZInput::kMinValueClass, {})->getFloat(), FLT_MAX);
    EXPECT_EQ(compound(ZInput::kSumValueClass, {})->getFloat(), 0.0f);
    ZUtils::Ptr<ZInput::CompoundAttribute> empty = compound(ZInput::kMaxValueClass, {});
    EXPECT_EQ(empty->getFloat(), -FLT_MAX);
    // A compound with nothing in it has no source to take a type from and reports float.
    EXPECT_EQ(empty->getType(), ZShell::kAttributeFloat);
    ZMath::Vec2<float> v(0, 0);
    // A float source read as a vector fills both components, and the maximum is taken for each: 1
    // and 4 give (4, 4).
    ASSERT_EQ(compound(ZInput::kMaxValueClass, {1.0f, 4.0f})->getVec2f(v), ZUtils::kSuccess);
    EXPECT_EQ(v, ZMath::Vec2<float>(4.0f, 4.0f));
}

TEST(CompoundAttributes, NullSourcesAndBadIndicesAreRefusedAndChangeNothing)
{
    // The recorder has to exist before the refused calls, since their log lines are checked at the
    // end.
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZInput::CompoundAttribute> sum = compound(ZInput::kSumValueClass, {1.0f});
    EXPECT_EQ(sum->addSource(nullptr), ZUtils::kInvalidData);
    // The refused null must not count as a source: the sum is still the 1 it was built with.
    EXPECT_EQ(sum->getFloat(), 1.0f);
    ZUtils::Ptr<ZInput::ScaledAttribute> scale;
    ASSERT_EQ(scale.create(ZInput::kScaleValueClass), ZUtils::kSuccess);
    EXPECT_EQ(scale->setSourceAttribute(nullptr), ZUtils::kInvalidData);
    ZUtils::Ptr<ZInput::VectorAttribute> vector;
    ASSERT_EQ(vector.create(ZInput::kVectorValueClass), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> x = floatValue(2.0f);
    vector->setAxis(0, x.get());
    // Axes run from 0 to 2, so 3 is the first index out of range. Setting it is refused with
    // kInvalidData, while reading it further down gives kNoInterface.
    EXPECT_EQ(vector->setAxis(3, floatValue(5.0f).get()), ZUtils::kInvalidData);
    // Starting from 9 shows that the read writes all three components: axis 0 gives 2, and the two
    // axes without a source give 0 instead of leaving the 9.
    ZMath::Vec3<float> v(9, 9, 9);
    vector->getVec3f(v);
    EXPECT_EQ(v, ZMath::Vec3<float>(2.0f, 0.0f, 0.0f));
    ZUtils::Ptr<ZShell::Attribute> axis;
    EXPECT_EQ(vector->getAxis(3, axis.put()), ZUtils::kNoInterface);
    // Both refusals must also be logged, each in text that carries the "input|" mark.
    EXPECT_NE(log.matching("Attribute pointer must be non-null").find("input|"), std::string::npos);
    EXPECT_NE(log.matching("index out of range").find("input|"), std::string::npos);
}

TEST(CompoundAttributes, RemovingASourceTakesTheFirstEqualEntry)
{
    ZUtils::Ptr<ZInput::CompoundAttribute> sum = compound(ZInput::kSumValueClass, {});
    ZUtils::Ptr<ZShell::Attribute> two = floatValue(2.0f);
    sum->addSource(two.get());
    // The same attribute may be added twice and then counts twice, 2 + 2 = 4. One removal takes
    // out one entry and leaves 2.
    sum->addSource(two.get());
    EXPECT_EQ(sum->getFloat(), 4.0f);
    EXPECT_EQ(sum->removeSource(two.get()), ZUtils::kSuccess);
    EXPECT_EQ(sum->getFloat(), 2.0f);
    // Sources are matched by identity, not by value: this is a new attribute that also holds 2,
    // and it is not found.
    EXPECT_EQ(sum->removeSource(floatValue(2.0f).get()), ZUtils::kFailure);
}

TEST(CompoundAttributes, AScaledSourceMultipliesEveryKind)
{
    ZUtils::Ptr<ZInput::ScaledAttribute> scale;
    ASSERT_EQ(scale.create(ZInput::kScaleValueClass), ZUtils::kSuccess);
    ZShell::CAttribute source;
    // The kind read here is a three-part vector; each part is multiplied by -2, so (1, 2, 3)
    // becomes (-2, -4, -6).
    source->setVec3f(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    scale->setSourceAttribute(source.get());
    scale->setScale(-2.0f);
    ZMath::Vec3<float> v(0, 0, 0);
    ASSERT_EQ(scale->getVec3f(v), ZUtils::kSuccess);
    EXPECT_EQ(v, ZMath::Vec3<float>(-2.0f, -4.0f, -6.0f));
    // The scaled attribute reports the type of its source, not a type of its own.
    EXPECT_EQ(scale->getType(), ZShell::kAttributeVec3f);
    EXPECT_EQ(scale->getScale(), -2.0f);
}

// The parameter is the class id of a codec, so each test of this suite runs once for every codec
// listed in the instantiation below.
class StoredCompoundTest : public ::testing::TestWithParam<ZUtils::UUID> {};

// Makes a binding that carries just an id and a slot. It is not connected to a device, which is
// enough for tests that store it and compare the names or count the sources read back.
ZUtils::Ptr<ZShell::Attribute> storedBinding(uint32_t id, uint32_t slot)
{
    ZUtils::Ptr<ZInput::BindAttribute> bind;
    EXPECT_EQ(bind.create(ZInput::kBindValueClass), ZUtils::kSuccess);
    bind->setId(id);
    bind->setSlot(slot);
    return ZUtils::Ptr<ZShell::Attribute>(bind.get());
}

TEST_P(StoredCompoundTest, CompoundsKeepTheirSourcesAndNames)
{
    // Builds a tree three levels deep: the minimum holds a mouse button binding and a vector, the
    // vector's axis 1 holds a scale of -1.5, and the scale holds a binding to KeyS. The checks
    // after the round trip walk down the same path, so a loss at one level shows there.
    ZUtils::Ptr<ZInput::ScaledAttribute> scale;
    ASSERT_EQ(scale.create(ZInput::kScaleValueClass), ZUtils::kSuccess);
    scale->setSourceAttribute(storedBinding(ZInput::KeyS, 0).get());
    scale->setScale(-1.5f);
    ZUtils::Ptr<ZInput::VectorAttribute> vector;
    ASSERT_EQ(vector.create(ZInput::kVectorValueClass), ZUtils::kSuccess);
    // The vector gets an id and a slot of its own, so the test also covers the names of a compound
    // nested in another.
    vector->setId(ZInput::JoystickAxis);
    vector->setSlot(2);
    vector->setAxis(1, scale.get());
    ZUtils::Ptr<ZInput::CompoundAttribute> min = compound(ZInput::kMinValueClass, {});
    min->setId(ZInput::KeyW);
    min->addSource(storedBinding(ZInput::MouseButton, 3).get());
    min->addSource(vector.get());

    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(min.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> read = InputTest::roundTrip(stored.get(), GetParam());
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZInput::CompoundAttribute> loaded;
    ASSERT_EQ(loaded.query(read.get()), ZUtils::kSuccess);
    EXPECT_EQ(loaded->getId(), ZInput::KeyW);
    ZUtils::Ptr<ZUtils::UnknownCollector> sources;
    ASSERT_EQ(loaded->getSources(sources.put()), ZUtils::kSuccess);
    // The array below has room for two and both entries are used without a null check, so the
    // count must be right before going on.
    ASSERT_EQ(sources->remaining(), 2u);
    ZUtils::Unknown* items[2] = {};
    uint32_t fetched = 0;
    sources->next(2, items, &fetched);
    ZUtils::Ptr<ZInput::BindAttribute> bind;
    ZUtils::Ptr<ZInput::VectorAttribute> loadedVector;
    EXPECT_EQ(bind.query(items[0]), ZUtils::kSuccess);
    EXPECT_EQ(loadedVector.query(items[1]), ZUtils::kSuccess);
    // The raw pointers from next() each carry a reference that must be given back. This comes
    // after the queries, which take their own references, and before the next ASSERT, which could
    // leave the test early.
    for (ZUtils::Unknown* item : items)
        item->release();
    ASSERT_TRUE(bind && loadedVector);
    EXPECT_EQ(bind->getId(), ZInput::MouseButton);
    EXPECT_EQ(bind->getSlot(), 3u);
    EXPECT_EQ(loadedVector->getId(), ZInput::JoystickAxis);
    EXPECT_EQ(loadedVector->getSlot(), 2u);
    ZUtils::Ptr<ZShell::Attribute> axis;
    loadedVector->getAxis(1, axis.put());
    ZUtils::Ptr<ZInput::ScaledAttribute> loadedScale;
    ASSERT_EQ(loadedScale.query(axis.get()), ZUtils::kSuccess);
    EXPECT_EQ(loadedScale->getScale(), -1.5f);
    ZUtils::Ptr<ZShell::Attribute> scaledSource;
    loadedScale->getSourceAttribute(scaledSource.put());
    ASSERT_TRUE(scaledSource);
    // The deepest level: the binding's id has survived being stored inside a scale, inside a
    // vector, inside the minimum.
    EXPECT_EQ(scaledSource->getId(), ZInput::KeyS);
}

INSTANTIATE_TEST_SUITE_P(BothCodecs, StoredCompoundTest,
                         ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID));

// Stores the compound as XML, replaces the first `stored` in the text by `damaged`,
// reads it back and expects the compound read to have `expected` sources.
void expectSourcesReadAfterDamage(ZInput::CompoundAttribute* compound, const std::string& stored,
                                  const std::string& damaged, size_t expected)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(compound), ZUtils::kSuccess);
    std::string xml;
    // The first round trip serves to get the XML text of an undamaged object, and it also shows
    // that this text can be read.
    ASSERT_TRUE(InputTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &xml));
    const size_t at = xml.find(stored);
    // If the text to damage is not there, the test stops and prints the XML; otherwise it could
    // pass without having damaged anything.
    ASSERT_NE(at, std::string::npos) << xml;
    xml.replace(at, stored.size(), damaged);
    ZUtils::Ptr<ZIO::Persistent> read = InputTest::readBack(xml, ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZInput::CompoundAttribute> loaded;
    ASSERT_EQ(loaded.query(read.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UnknownCollector> sources;
    loaded->getSources(sources.put());
    EXPECT_EQ(sources->remaining(), expected);
}

TEST(StoredCompound, AnElementOfAnUnknownClassIsSkipped)
{
    ZUtils::Ptr<ZInput::CompoundAttribute> min = compound(ZInput::kMinValueClass, {});
    ZUtils::Ptr<ZInput::ScaledAttribute> scale;
    ASSERT_EQ(scale.create(ZInput::kScaleValueClass), ZUtils::kSuccess);
    min->addSource(storedBinding(ZInput::KeyA, 0).get());
    // The scale stands between two bindings on purpose. If reading stopped at the unknown class,
    // one source would remain; two remain only when the reader skips it and goes on to KeyD.
    min->addSource(scale.get());
    min->addSource(storedBinding(ZInput::KeyD, 0).get());
    // The scale's class made unknown.
    expectSourcesReadAfterDamage(min.get(), "26d8c783-ac8e-11db-839e-00a0c9302c7b",
                                 "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9", 2u);
}

// A stored list claiming a million sources with two behind it: the list ends at the
// first entry that is not there, keeping the two.
TEST(StoredCompound, ADamagedSourceCountKeepsTheSourcesRead)
{
    ZUtils::Ptr<ZInput::CompoundAttribute> sum = compound(ZInput::kSumValueClass, {});
    sum->addSource(storedBinding(ZInput::KeyA, 0).get());
    sum->addSource(storedBinding(ZInput::KeyD, 0).get());
    // The search text includes the opening attrs tag, which ties the replacement to a size
    // standing directly at the start of that list.
    expectSourcesReadAfterDamage(sum.get(), "<attrs><size_t name=\"size\">2</size_t>",
                                 "<attrs><size_t name=\"size\">1000000</size_t>", 2u);
}

} // namespace

namespace {

// An object of the store aggregating a compound attribute, counting the changes it hears
// of.
class StoredOuter final : public ZUtils::Implement<ZStore::Storable> {
public:
    explicit StoredOuter(const ZUtils::UUID& clsid)
    {
        // Creates the compound as the inner half of an aggregate, with this object as its outer.
        // Asking for Unknown is what yields the pointer to the inner object itself; mInner stays
        // null if creation fails, which the other methods check.
        ZUtils::PtrBase::createInstance(clsid, this, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&mInner));
    }
    ~StoredOuter() override
    {
        // The outer holds the reference to the inner object and gives it back through ndRelease,
        // which acts on the inner object's own count.
        if (mInner)
            mInner->ndRelease();
    }
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        // Unknown must come from the outer so that the whole aggregate has one identity, and
        // Storable is the outer's own interface. Other requests go to the inner object, which is
        // how a query on the outer reaches CompoundAttribute.
        if (id == ZStore::Storable::kIID || id == ZUtils::Unknown::kIID)
            return Implement::queryInterface(id, out);
        return mInner ? mInner->ndQueryInterface(id, out) : ZUtils::kNoInterface;
    }
    ZUtils::Result getDatabase(ZStore::Database** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    uint32_t getOid() override { return 0; }
    bool isModified() override { return modifications > 0; }
    ZUtils::Result enumReferences(int32_t, ZStore::EnumOID**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setModified(bool modified) override
    {
        // A bool adds 1 or 0, so calls with true are counted and calls with false leave the count
        // alone.
        modifications += modified;
        return ZUtils::kSuccess;
    }
    ZUtils::Result announceModified() override { return ZUtils::kSuccess; }
    ZUtils::Result save() override { return ZUtils::kSuccess; }
    ZUtils::Result reload(int32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result createReloader(int32_t, ZUtils::WorkItem**) override { return ZUtils::kNotImplemented; }

    int modifications = 0;

private:
    // What the factory hands an outer object: the inner object's own Unknown.
    ZUtils::NDUnknown* mInner = nullptr;
};

// Every edit of a stored compound reaches its store, names and removals included.
TEST(StoredCompound, EveryEditMarksTheStoredObjectModified)
{
    ZUtils::Ptr<StoredOuter> outer = ZUtils::make<StoredOuter>(ZInput::kSumValueClass);
    ZUtils::Ptr<ZInput::CompoundAttribute> sum;
    ASSERT_EQ(sum.query(outer.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> source = floatValue(1.0f);
    // Four edits follow, one each for the added source, the id, the slot and the removed source,
    // and each must arrive in setModified exactly once.
    sum->addSource(source.get());
    sum->setId(ZInput::KeyW);
    sum->setSlot(1);
    sum->removeSource(source.get());
    EXPECT_EQ(outer->modifications, 4);
    sum->removeSource(source.get()); // absent: nothing changed
    EXPECT_EQ(outer->modifications, 4);
}

} // namespace
