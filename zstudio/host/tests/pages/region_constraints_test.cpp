// The region's page constraints on the host's page: the page's box and the value shown
// for the node's box attribute (its description the scene object manager's) are tied
// by one of the host's multi-value watchers; a page without the attribute's value, or
// asked for another interface, gets none.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostGroups.h"
#include "HostTestSupport.h"
#include "HostWatchers.h"
#include "zscene/Node.h"
#include "zscene/Region.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsscene/RegionEditor.h"
#include "ztest/TestSupport.h"

namespace {

// The host's page, keeping the constraints handed to it for the test to read.
class RecordedPage final : public ZUtils::Implement<ZStudio::ControlGroup, ZStudio::ConstraintList> {
public:
    // The overrides forward to a real ControlGroupImpl, so the handler works against the host's
    // own behaviour. Only addConstraint does more than forward.
    ZUtils::Result getDesc(ZStudio::ControlDesc** out) override { return page->getDesc(out); }
    ZUtils::Result setDesc(ZStudio::ControlDesc* description) override { return page->setDesc(description); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out) override
    {
        return page->createHandler(parent, out);
    }
    ZUtils::Result updateHandlers() override { return page->updateHandlers(); }
    ZUtils::Result removeHandler(ZStudio::ControlHandler* handler) override { return page->removeHandler(handler); }
    ZUtils::Result findValue(ZUtils::Unknown* key, ZStudio::Value** out) override { return page->findValue(key, out); }
    ZUtils::Result addControl(ZStudio::Control* control) override { return page->addControl(control); }
    ZUtils::Result addValue(ZUtils::Unknown* watcher) override { return page->addValue(watcher); }
    ZUtils::Result addConstraint(ZUtils::Unknown* constraint) override
    {
        // Recorded before the call is forwarded, so the list holds each constraint handed over,
        // whatever result the wrapped page returns.
        constraints.emplace_back(constraint);
        return page->addConstraint(constraint);
    }

    ZUtils::Ptr<ZStudioHost::ControlGroupImpl> page = ZUtils::make<ZStudioHost::ControlGroupImpl>();
    // Declared after page, so these pointers are released before the page they were added to.
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> constraints;
};

TEST(RegionConstraints, TheBoxIsWatchedWithTheBoxAttributesValue)
{
    ZTest::TempFolder folder;
    HostTest::writeCameraStage(folder / "stage.zml2");
    ZStudioHost::MainWindow window;
    std::string problem;
    ASSERT_TRUE(window.openDatabase(folder / "stage.zml2", &problem)) << problem;
    ZStudioHost::EntryImpl* area = HostTest::entryNamed("area");
    ASSERT_NE(area, nullptr);
    ZUtils::Ptr<ZStudio::SceneHandler> handler(ZStudio::kRegionHandlerClass);
    ZUtils::Ptr<ZStudio::SceneMgr> scenes(ZStudio::kSceneMgrClass);
    ASSERT_TRUE(handler && scenes);
    ZUtils::Ptr<ZStudio::AttrDesc> attribute;
    uint32_t boxId = ZScene::kAttrBox;
    ASSERT_EQ(scenes->getAttrDesc(area, boxId, attribute.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ValueDesc> valueDesc;
    ZUtils::Ptr<ZStudio::ControlDesc> attributeDesc;
    ASSERT_EQ(attribute->getValueDesc(valueDesc.put()), ZUtils::kSuccess);
    // The value made below needs a ControlDesc, so the attribute's value description is queried
    // for that interface.
    ASSERT_EQ(attributeDesc.query(valueDesc.get()), ZUtils::kSuccess);

    struct Case {
        const char* name;
        bool attributeShown;
        ZUtils::UUID asked;
        size_t watchers;
    };
    // Each zero has one cause: the second row lacks only the attribute's value, the third differs
    // from the first only in the interface asked for.
    const Case cases[] = {{"box and attribute", true, ZScene::Region::kIID, 1},
                          {"box alone", false, ZScene::Region::kIID, 0},
                          {"another interface", true, ZScene::Node::kIID, 0}};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // A new page for each case keeps controls and constraints of an earlier row out of the
        // count.
        ZUtils::Ptr<RecordedPage> recorded = ZUtils::make<RecordedPage>();
        // The class implements two interfaces, so the cast picks the ControlGroup one before the
        // pointer is turned into a plain Unknown.
        ZUtils::Unknown* page = static_cast<ZStudio::ControlGroup*>(recorded.get());
        // The controls are made for Region in each row, even the one that later asks for Node.
        // Only createConstraints gets the row's own interface.
        ASSERT_EQ(handler->createControls(ZScene::Region::kIID, static_cast<ZStudio::Entry*>(area), page),
                  ZUtils::kSuccess);
        if (one.attributeShown) {
            using BoxValue = ZStudio::RefFnValueImpl<ZScene::Region, ZMath::Box3f>;
            // Built on the description taken from the scene object manager, and bound to the
            // region's getBox and setBox, this value stands for the node's box attribute on the
            // page.
            ZUtils::Ptr<BoxValue> shown = ZUtils::make<BoxValue>(nullptr, area, attributeDesc.get(),
                                                                 &ZScene::Region::getBox, &ZScene::Region::setBox);
            ASSERT_TRUE(shown);
            // Must come before createConstraints, which is expected to tie the page's box to a
            // value the page already has.
            recorded->addControl(static_cast<ZStudio::Value*>(shown.get()));
        }
        // Having nothing to tie is no error: the call succeeds in the rows that expect no watcher
        // too.
        EXPECT_EQ(handler->createConstraints(one.asked, static_cast<ZStudio::Entry*>(area), page), ZUtils::kSuccess);
        // A fatal check, because the next step reads element 0 and would run past an empty list.
        ASSERT_EQ(recorded->constraints.size(), one.watchers);
        if (one.watchers) {
            EXPECT_NE(dynamic_cast<ZStudioHost::MultiValueWatcherImpl*>(recorded->constraints[0].get()), nullptr);
        }
    }
}

} // namespace
