// The foundation's classes: every class of the library is installed when it loads
// and is created by its class id, without any registry file, as the kind of
// factory it is registered with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zutils/FactoryManager.h"
#include "zutils/WorkQueue.h"

#include "ComponentTestSupport.h"

namespace {

using ZUtils::Ptr;
using ZUtils::Result;
using ZUtils::Unknown;
using ZUtils::UUID;

// Decides what the creation test expects of a class: whether two requests give one object or two,
// and whether a refused aggregation is also raised as an error or just returned.
enum class Kind {
    BuiltIn,         // installed by the factory manager: one process-wide object
    Singleton,       // one instance, created on the first request
    NonAggregatable, // a new instance per request
};

// One class as its registration must describe it. The texts are compared to the byte, so a change
// to a registered name or description has to be made here as well.
struct ClassEntry {
    UUID clsid;
    const char* name;
    const char* description;
    Kind kind;
};

// Both tests that walk the classes take them from this table, so a class added to the library is
// covered once it has a row here. The kind must match the factory template it is registered with,
// because the number of raised errors depends on it.
const ClassEntry kClasses[] = {
    {UUID::literal("{CB700A70-0AA5-11DB-AFDA-00FFE4CA8D1F}"), "ZUtils::CFactoryManager",
     "The singleton ZCom FactoryManager", Kind::BuiltIn},
    {UUID::literal("{2D831560-3F45-11DB-8C45-000D93B8A9CC}"), "ZUtils::CLog", "The singleton ZUtils::CLog",
     Kind::BuiltIn},
    {UUID::literal("{208D235A-5782-11DB-8C45-000D93B8A9CC}"), "ZUtils::CAllocator", "The singleton ZUtils::CAllocator",
     Kind::BuiltIn},
    {UUID::literal("{D31CCA1C-19F7-11DE-B3EC-028037100300}"), "ZUtils::CDefaultConfig",
     "The singleton ZUtils::CDefaultConfig", Kind::BuiltIn},
    {UUID::literal("{3CDE5DA2-737B-11DD-8658-001BFC65C205}"), "ZUtils::CStdAllocator", "Standard memory allocator",
     Kind::NonAggregatable},
    {UUID::literal("{FB20E5B3-737B-11DD-8658-001BFC65C205}"), "ZUtils::CStdAllocatorI",
     "Standard instrumening memory allocator", Kind::NonAggregatable},
    {UUID::literal("{2D6B660A-425F-11DB-8C45-000D93B8A9CC}"), "ZUtils::CBackgroundWorkQueue",
     "Drives a work queue using a background processing thread", Kind::Singleton},
    {UUID::literal("{7BAD8DE6-19F6-11DE-B3EC-028037100300}"), "ZUtils::CRegistryConfig",
     "Window Registry Config storage", Kind::Singleton},
    {UUID::literal("{7D77FAAF-1AEA-11DE-A781-001BFC65C205}"), "ZUtils::CFileConfig", "File Config storage",
     Kind::Singleton},
    {UUID::literal("{1793C1A2-3DB3-11DB-8F00-000FEAE922AD}"), "ZUtils::CNullLogger", "Null logger object",
     Kind::NonAggregatable},
    {UUID::literal("{1793C1A3-3DB3-11DB-8F00-000FEAE922AD}"), "ZUtils::CStdOutLogger", "standard output logger object",
     Kind::NonAggregatable},
    {UUID::literal("{1793C1A4-3DB3-11DB-8F00-000FEAE922AD}"), "ZUtils::CStdErrLogger", "standard error logger object",
     Kind::NonAggregatable},
    {UUID::literal("{1793C1A5-3DB3-11DB-8F00-000FEAE922AD}"), "ZUtils::CSystemLogger", "System logger object",
     Kind::NonAggregatable},
    {UUID::literal("{1793C1A6-3DB3-11DB-8F00-000FEAE922AD}"), "ZUtils::CDialogLogger", "Dialog logger object",
     Kind::NonAggregatable},
    {UUID::literal("{06BBC5D0-21A3-11D9-8326-009096F0E24A}"), "ZUtils::CUnknownCollector", "UnknownCollector",
     Kind::NonAggregatable},
    {UUID::literal("{4ACAE5B0-21A3-11D9-8326-009096F0E24A}"), "ZUtils::CStringCollector", "StringCollector",
     Kind::NonAggregatable},
    {UUID::literal("{4F7A6FE0-21A3-11D9-8326-009096F0E24A}"), "ZUtils::CUInt32Collector", "UInt32Collector",
     Kind::NonAggregatable},
    {UUID::literal("{89A84C1E-B6CA-11DB-B0AA-00FF11E0B59E}"), "ZUtils::CSymbolIDCollector", "SymbolIDCollector",
     Kind::NonAggregatable},
    {UUID::literal("{D43D6962-C73C-11DB-8F00-000FEAE922AD}"), "ZUtils::CSymbolPlusSlotCollector",
     "SymbolPlusSlotCollector", Kind::NonAggregatable},
    {UUID::literal("{1B760F4C-957B-48A7-8C0A-8E4497893F1C}"), "ZUtils::CUUIDCollector", "UUIDCollector",
     Kind::NonAggregatable},
    {UUID::literal("{69DCC988-39CE-11DB-8F00-000FEAE922AD}"), "ZUtils::CPseudoRandomGenerator",
     "Pseudo random number generator", Kind::Singleton},
    {UUID::literal("{69DCC989-39CE-11DB-8F00-000FEAE922AD}"), "ZUtils::CStrongRandomGenerator",
     "Strong random number generator", Kind::Singleton},
    {UUID::literal("{3B4B3BBB-097E-11DE-8658-001BFC65C205}"), "ZUtils::CWorkQueueResultCollector",
     "WorkQueue result collector", Kind::NonAggregatable},
    {UUID::literal("{D6B9A5AE-28A1-11DC-9900-0019D1030FFD}"), "ZUtils::CStatsManager",
     "A singleton implementation of StatsManager", Kind::Singleton},
    {UUID::literal("{BDE576A8-28B9-11DC-9900-0019D1030FFD}"), "ZUtils::CStatsLogFilter",
     "An implementation of StatsFilter that checks with the logging system", Kind::NonAggregatable},
    {UUID::literal("{E2CA04DE-9FCB-11DA-891F-000FEAE91F49}"), "ZUtils::CSymbolManager", "SymbolManagerImpl",
     Kind::Singleton},
    {UUID::literal("{5080421C-2D30-11DF-A853-001BFC65C205}"), "ZUtils::CStringTable", "String Table", Kind::Singleton},
    {UUID::literal("{B3D62F0F-3D96-11DB-8F00-000FEAE922AD}"), "ZUtils::CVersion", "Version object",
     Kind::NonAggregatable},
    {UUID::literal("{B3D62F0E-3D96-11DB-8F00-000FEAE922AD}"), "ZUtils::CSystemVersion", "System version object",
     Kind::Singleton},
};

// Creates an object by class id alone, through the interface that all classes share. A failure is
// recorded but does not end the test, so the caller has to check the pointer before using it.
Ptr<Unknown> createdOf(const UUID& clsid)
{
    Ptr<Unknown> object;
    EXPECT_EQ(object.create(clsid), ZUtils::kSuccess);
    return object;
}

// The background work queue is a singleton with a task of its own: end it once
// the test has made it.
void shutDownTheQueue()
{
    // Asking for the class gives the one shared instance, the same that the test has already made.
    ZUtils::CBackgroundWorkQueue queue;
    // Declared after the queue has been obtained, so that the suppression covers the shutdown and
    // not the creation.
    ZUtils::ErrorSuppression already(ZUtils::kFailure);
    if (queue)
        queue->shutdown();
}

// Looks at the factories without creating an object, so no singleton is brought to life by this
// test.
TEST(FoundationClasses, EveryClassIsDescribedAsRegistered)
{
    ZUtils::CFactoryManager manager;
    for (const ClassEntry& entry : kClasses) {
        // A fresh pointer for each row, so that no factory from the row before can be taken for
        // this one's.
        Ptr<ZUtils::ClassFactoryExt> factory;
        // Has to end the test on failure, since the lines below use the factory. The name is given
        // because the id alone says little in a failure.
        ASSERT_EQ(manager->getFactoryExt(entry.clsid, factory.put()), ZUtils::kSuccess) << entry.name;
        EXPECT_STREQ(factory->className(), entry.name);
        EXPECT_STREQ(factory->classDescription(), entry.description) << entry.name;
        // The library name is empty for the foundation's own classes: no other library has to be
        // loaded to create them.
        EXPECT_STREQ(factory->libraryName(), "") << entry.name;
        EXPECT_EQ(factory->priority(), 0u) << entry.name;
        // The id is asked of the factory itself, which shows that the manager filed it under the
        // id it answers with.
        UUID clsid;
        factory->getCLSID(clsid);
        EXPECT_EQ(clsid, entry.clsid) << entry.name;
    }
}

TEST(FoundationClasses, EveryClassIsCreatedByItsClassIdAsItsKindOfFactory)
{
    for (const ClassEntry& entry : kClasses) {
        SCOPED_TRACE(entry.name);
        // Both objects are held at once. If the first were released before the second was made, a
        // new instance could land at the same address and the comparison would prove nothing.
        Ptr<Unknown> first = createdOf(entry.clsid);
        Ptr<Unknown> second = createdOf(entry.clsid);
        ASSERT_TRUE(first && second);
        // Built-in classes and singletons are alike here, since both must answer twice with the
        // same object. They are told apart in the table by who installs them.
        if (entry.kind == Kind::NonAggregatable)
            EXPECT_NE(first.get(), second.get());
        else
            EXPECT_EQ(first.get(), second.get());

        Ptr<Unknown> inner;
        // Made after the two successful creations and anew for each row, so the count holds just
        // what the refused request raises.
        ComponentTest::RaisedCodes raised;
        // The first object stands in as the outer one. Every kind returns the refusal and leaves
        // the pointer empty, but the raised errors differ: ZUtils::CVersion gives one,
        // ZUtils::CLog none.
        EXPECT_EQ(inner.create(entry.clsid, first.get()), ZUtils::kNoAggregation);
        EXPECT_FALSE(inner);
        // Only the non-aggregatable factories raise the refusal.
        EXPECT_EQ(raised.codes.size(), entry.kind == Kind::NonAggregatable ? 1u : 0u);
    }
    // The table includes the background work queue, so the loop has started it. It is ended here,
    // after the last row, because a queue shut down earlier could not be tested as a live
    // singleton.
    shutDownTheQueue();
}

// A name leads to the same factory as the id does. The lookup gives the plain factory interface,
// so the id has to be read through a query for the extended one.
TEST(FoundationClasses, FactoryIsFoundByClassName)
{
    ZUtils::CFactoryManager manager;
    Ptr<ZUtils::ClassFactory> factory;
    ASSERT_EQ(manager->getFactoryByName("ZUtils::CVersion", factory.put()), ZUtils::kSuccess);
    Ptr<ZUtils::ClassFactoryExt> described;
    ASSERT_EQ(described.query(factory.get()), ZUtils::kSuccess);
    UUID clsid;
    described->getCLSID(clsid);
    // The whole id matters: that of ZUtils::CSystemVersion differs from this one in a single
    // digit.
    EXPECT_EQ(clsid, UUID::literal("{B3D62F0F-3D96-11DB-8F00-000FEAE922AD}"));
}

} // namespace
