/*
 * Checks one row of a class table against the live factory manager. The class is made by its id,
 * its factory is asked for the names it reports, and then second instances and outer objects are
 * tried according to the row's kind. The first object serves as the outer one in the aggregation
 * checks, so it stays held to the end.
 */
#include "ztest/ClassTable.h"

#include <gtest/gtest.h>

#include <string>

#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"

namespace ZTest {

namespace {

constexpr ZUtils::Result kNoAggregation = ZUtils::resultCode(0x80040110);

ZUtils::Result make(ZUtils::ClassFactory* factory, ZUtils::Unknown* outer, const ZUtils::UUID& iid,
                    ZUtils::Ptr<ZUtils::Unknown>& out)
{
    out = nullptr;
    return factory->createInstance(outer, iid, out.putVoid());
}

// Makes an object inside `outer`; what an outer object gets back is the inner object's
// own unknown, released here; `made` tells whether one came.
ZUtils::Result makeInner(ZUtils::ClassFactory* factory, ZUtils::Unknown* outer, const ZUtils::UUID& iid,
                         bool* made = nullptr)
{
    void* inner = nullptr;
    ZUtils::Result result = factory->createInstance(outer, iid, &inner);
    if (made)
        *made = inner != nullptr;
    // The pointer came back as void, so this cast relies on the factory handing an outer object
    // the inner NDUnknown and nothing else.
    if (inner)
        static_cast<ZUtils::NDUnknown*>(inner)->ndRelease();
    return result;
}

} // namespace

void expectInstalled(const ClassRow& row, const char* library)
{
    SCOPED_TRACE(row.name);
    ZUtils::CFactoryManager manager;
    ASSERT_TRUE(manager);
    // Through the class id first: the library loads through the registry files.
    ZUtils::Ptr<ZUtils::Unknown> first;
    ASSERT_EQ(ZUtils::PtrBase::createInstance(row.classId, nullptr, ZUtils::Unknown::kIID, first.putVoid()),
              ZUtils::kSuccess);
    ASSERT_TRUE(first);
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    ASSERT_EQ(manager->getFactoryExt(row.classId, factory.put()), ZUtils::kSuccess);
    EXPECT_EQ(std::string(factory->className()), row.name);
    EXPECT_EQ(std::string(factory->classDescription()), row.description);
    // A std::string cannot be built from null, so a missing library name is compared as empty
    // text.
    EXPECT_EQ(std::string(factory->libraryName() ? factory->libraryName() : ""), library);
    EXPECT_EQ(factory->priority(), 0u);

    ZUtils::Ptr<ZUtils::Unknown> second;
    ASSERT_EQ(make(factory.get(), nullptr, ZUtils::Unknown::kIID, second), ZUtils::kSuccess);
    // Both objects are still held, so equal addresses mean one shared instance and not memory used
    // again after a release.
    EXPECT_EQ(second.get() == first.get(), row.kind == Singleton);

    bool made = false;
    switch (row.kind) {
    case Aggregatable:
        EXPECT_EQ(makeInner(factory.get(), first.get(), ZUtils::Unknown::kIID, &made), ZUtils::kSuccess);
        EXPECT_TRUE(made);
        // Inside an outer object, only the Unknown interface is handed out.
        for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
            ZUtils::UUID iid{};
            if (ZUtils::succeeded(factory->getInterface(i, iid)) && iid != ZUtils::Unknown::kIID) {
                EXPECT_EQ(makeInner(factory.get(), first.get(), iid), kNoAggregation);
                // One refused interface is enough. A class that lists only Unknown leaves the loop
                // without this check.
                break;
            }
        }
        break;
    case NonAggregatable:
    case Pooling:
        EXPECT_EQ(makeInner(factory.get(), first.get(), ZUtils::Unknown::kIID), kNoAggregation);
        break;
    // Singletons get no aggregation check; the comparison of the two instances above is what tests
    // them.
    case Singleton:
        break;
    }
}

} // namespace ZTest
