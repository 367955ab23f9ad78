// The objects a transform's entry refers to, in the editor: a database made here holds
// a zone whose root places the transform "top", which places the transform "child".
// The entries the stored objects name are collected in order; a transform's
// referenced objects leave out other transforms (so "child" shows none and "top" its
// zone's root only).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorHelpers.h"
#include "zsscene/TransformEditor.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

void writeScene(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto zone = writer.create<ZScene::Zone>("zone", ZScene::CZone::kCLSID);
    auto top = writer.create<ZScene::Transform>("top", ZScene::CTransform::kCLSID);
    auto child = writer.create<ZScene::Transform>("child", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(zone && top && child);
    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
    ASSERT_TRUE(root);
    ASSERT_EQ(top->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, top.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    zone->addNode(top.get());
    zone->addNode(child.get());
}

// The listed entries, each expected with the flags.
std::vector<ZStudio::Entry*> entriesOf(ZStudio::ObjectList* list, uint32_t expectedFlags)
{
    std::vector<ZStudio::Entry*> entries;
    for (uint32_t i = 0; list && i < list->getCount(); ++i) {
        ZUtils::Ptr<ZStudio::Entry> entry;
        uint32_t flags = 0;
        list->get(i, entry.put(), &flags);
        EXPECT_EQ(flags, expectedFlags);
        entries.push_back(entry.get());
    }
    return entries;
}

std::vector<ZStudio::Entry*> referencedOf(ZStudio::SceneHandler* handler, ZStudio::Entry* entry)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    EXPECT_EQ(handler->getReferencedObjects(ZScene::Transform::kIID, entry, nullptr, nullptr, found.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ObjectSet> set;
    ZUtils::Ptr<ZStudio::ObjectList> list;
    if (!found || ZUtils::failed(set.query(found.get())) || ZUtils::failed(set->getList(list.put())))
        return {};
    return entriesOf(list.get(), 1);
}

// The window on the database of writeScene.
class HostTransformReferences : public HostTest::WindowOnDatabaseTest {};

TEST_F(HostTransformReferences, ATransformsReferencesLeaveOutOtherTransforms)
{
    ASSERT_NO_FATAL_FAILURE(open("scene.zml2", writeScene));
    ZStudioHost::EntryImpl* top = HostTest::entryNamed("top");
    ZStudioHost::EntryImpl* child = HostTest::entryNamed("child");
    ASSERT_TRUE(top && child);
    ZUtils::Ptr<ZScene::Node> topNode, root;
    ASSERT_EQ(top->getObject(ZScene::Node::kIID, topNode.putVoid()), ZUtils::kSuccess);
    uint32_t id = 0, slot = 0;
    ASSERT_EQ(topNode->getInput(ZScene::kAttrWorldMatrix, 0, root.put(), &id, &slot), ZUtils::kSuccess);
    ASSERT_TRUE(root);
    ZUtils::Ptr<ZStudioHost::EntryImpl> rootEntry = ZStudioHost::hostEntries()->entryOf(root.get());
    ASSERT_TRUE(rootEntry);

    // What the stored objects name: the child its parent, the top its zone's root.
    ZUtils::Ptr<ZStudio::ObjectList> named = ZStudio::collectReferencedObjects(child);
    EXPECT_EQ(entriesOf(named.get(), 0), std::vector<ZStudio::Entry*>{top});
    named = ZStudio::collectReferencedObjects(top);
    EXPECT_EQ(entriesOf(named.get(), 0), std::vector<ZStudio::Entry*>{rootEntry.get()});
    named = ZStudio::collectReferencedObjects(nullptr);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->getCount(), 0u);

    ZUtils::Ptr<ZStudio::SceneHandler> handler(ZStudio::kTransformHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_TRUE(referencedOf(handler.get(), child).empty());
    EXPECT_EQ(referencedOf(handler.get(), top), std::vector<ZStudio::Entry*>{rootEntry.get()});
    // Only the transform's interface and references of kind 0 are answered.
    ZUtils::Ptr<ZUtils::Unknown> none;
    EXPECT_EQ(handler->getReferencedObjects(ZScene::CTransform::kCLSID, top, nullptr, nullptr, none.put()),
              ZUtils::kSuccess);
    EXPECT_FALSE(none);
    EXPECT_EQ(handler->getReferencedObjects(ZScene::Transform::kIID, top, top, nullptr, none.put()), ZUtils::kSuccess);
    EXPECT_FALSE(none);
}

} // namespace
