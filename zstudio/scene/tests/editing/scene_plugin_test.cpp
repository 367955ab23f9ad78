// The plug-in zsscene as the editor host meets it: loaded from the component registry
// when one of its classes is first made, its classes listed by interface.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "zsdescriptions/AttrDesc.h"
#include "zsframework/EditorFunctions.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"

namespace {

// Checks how a class of the scene plug-in looks from outside, reaching it through the factory
// manager and by class id instead of its C++ type. The first test walks the factories listed for
// an interface and picks one out by class id. The others create attribute descriptions, check
// their starting values, what they store, and that they cannot be made inside another object.
TEST(ScenePlugin, ItsClassesAreListedByInterfaceWithTheLibraryName)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    ASSERT_EQ(manager->enumClasses(ZStudio::AttrDesc::kIID, classes.put()), ZUtils::kSuccess);
    int found = 0;
    ZUtils::forEachItem(classes.get(), [&](ZUtils::Unknown* item) {
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        ASSERT_EQ(factory.query(item), ZUtils::kSuccess);
        ZUtils::UUID id{};
        factory->getCLSID(id);
        // Other classes may offer the same interface; this return leaves only the lambda, and the
        // walk goes on to the next item.
        if (id != ZStudio::kAttrDescClass)
            return;
        ++found;
        EXPECT_STREQ(factory->className(), "ZStudio::CAttrDesc");
        EXPECT_STREQ(factory->classDescription(), "AttrDesc");
        EXPECT_STREQ(factory->libraryName(), "zsscene");
        EXPECT_EQ(factory->priority(), 0u);
    });
    // An ASSERT inside the lambda ends only that one call, so this count is what shows that the
    // class was met, and met once.
    EXPECT_EQ(found, 1);
}

TEST(ScenePlugin, AttributeDescriptionsAreNewEachTimeAndKeepWhatTheyAreGiven)
{
    ZUtils::Ptr<ZStudio::AttrDesc> first(ZStudio::kAttrDescClass);
    ZUtils::Ptr<ZStudio::AttrDesc> second(ZStudio::kAttrDescClass);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getId(), 0u);
    EXPECT_STREQ(first->getName(), "");
    EXPECT_EQ(first->getValueType(), 0);

    ZUtils::Ptr<ZStudio::ValueDesc> desc = ZStudio::createValueDesc("zstudio:scene:TestShown", "Shown", "", "", 0);
    first->setId(0x20010);
    first->setName("Front clip");
    first->setValueType(1);
    first->setValueDesc(desc.get());
    ZUtils::Ptr<ZStudio::ValueDesc> kept;
    first->getValueDesc(kept.put());
    EXPECT_EQ(kept.get(), desc.get());
    EXPECT_EQ(first->getId(), 0x20010u);
    EXPECT_STREQ(first->getName(), "Front clip");
    EXPECT_EQ(first->getValueType(), 1);
    first->setValueDesc(nullptr);
    // Reads into the same pointer again: kept held desc, and must come back null once the
    // description has been cleared.
    first->getValueDesc(kept.put());
    EXPECT_EQ(kept.get(), nullptr);
}

TEST(ScenePlugin, ItsClassesRefuseAnOuterObject)
{
    ZUtils::Ptr<ZStudio::AttrDesc> outer(ZStudio::kAttrDescClass);
    void* inner = nullptr;
    // Names the one error code the call below is expected to give, and lasts until the test ends.
    ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
    EXPECT_EQ(ZUtils::PtrBase::createInstance(ZStudio::kAttrDescClass, outer.get(), ZUtils::Unknown::kIID, &inner),
              ZUtils::kNoAggregation);
    EXPECT_EQ(inner, nullptr);
}

} // namespace
