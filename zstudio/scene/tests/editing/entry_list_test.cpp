// The entry lists of the property pages on the real editor host: a list of a test
// handler over a database made here (zone "A", the transforms "carrier", "other" and
// "spare"). Rows name their entries, "<embedded>" an object without one and "<null>"
// nothing; the choice box holds "<create new object>" (or one empty row) until it is
// first opened, then the candidates not listed yet, sorted; "+" adds the chosen one or
// a new object (one undo step); "Remove from list" takes a row away; a rename the host
// refuses puts the name back; an unlink request removes the first row of its entry, and
// the host's deletion of a listed object unlinks its row.
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zmessage/Message.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/EntryListHandler.h"
#include "zstore/DatabaseManager.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::entryNamed;
using ShaderPages::namesOf;
using ShaderPages::objectNamed;
using ShaderPages::textsOf;
using ZUtils::Ptr;

void writeScene(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ASSERT_TRUE(writer.create<ZScene::Zone>("A", ZScene::CZone::kCLSID));
    for (const char* name : {"carrier", "other", "spare"})
        ASSERT_TRUE(writer.create<ZScene::Transform>(name, ZScene::CTransform::kCLSID)) << name;
}

// What the test owner refers to; transforms are its candidates.
std::vector<Ptr<ZUtils::Unknown>> gListed;

class TransformList final : public ZStudio::EntryListHandlerBase {
public:
    TransformList(const ZUtils::UUID& createClass, ZStudio::Control* control)
        : EntryListHandlerBase("Transforms", createClass, nullptr, control)
    {
        start();
    }

protected:
    std::vector<Ptr<ZStudio::Entry>> listCandidates() override
    {
        std::vector<Ptr<ZStudio::Entry>> candidates;
        for (const auto& entry : ZStudioHost::hostEntries()->entries())
            if (isCandidate(entry.get()))
                candidates.emplace_back(static_cast<ZStudio::Entry*>(entry.get()));
        return candidates;
    }
    bool isCandidate(ZStudio::Entry* entry) override
    {
        Ptr<ZScene::Transform> transform;
        return entry && ZUtils::succeeded(entry->getObject(ZScene::Transform::kIID, transform.putVoid())) && transform;
    }
    std::vector<Ptr<ZUtils::Unknown>> listEntries(ZStudio::Entry*) override { return gListed; }
    ZUtils::Result changeEntry(bool add, ZStudio::Entry* owner, ZStudio::Entry* entry, uint32_t index) override
    {
        Ptr<ZUtils::Unknown> object;
        if (add && (!entry || ZUtils::failed(entry->getObject(ZUtils::Unknown::kIID, object.putVoid()))))
            return ZUtils::kFailure;
        if (add)
            gListed.insert(gListed.begin(), object);
        else if (index < gListed.size())
            gListed.erase(gListed.begin() + index);
        if (Ptr<ZStudio::EntryManager> entries =
                ZStudio::createHostService<ZStudio::EntryManager>(ZStudio::kEntryManagerClass))
            entries->notifyEntry(ZStudio::kEntryChangedMessage, owner, nullptr);
        return ZUtils::kSuccess;
    }
};

class EntryLists : public testing::Test {
protected:
    void SetUp() override
    {
        writeScene(mFolder / "scene.zml2");
        std::string problem;
        ASSERT_TRUE(mWindow.openDatabase(mFolder / "scene.zml2", &problem)) << problem;
        ZStudioHost::hostActions()->clear();
        gListed = {objectNamed<ZUtils::Unknown>("carrier")};
        ASSERT_EQ(mControl.create(ZStudio::kEntryControlClass), ZUtils::kSuccess);
        mControl->setEntry(entryNamed("A"));
    }
    void TearDown() override { gListed.clear(); }

    Ptr<TransformList> make(const ZUtils::UUID& createClass)
    {
        return ZUtils::make<TransformList>(createClass, mControl.get());
    }

    ZTest::TempFolder mFolder;
    ZStudioHost::MainWindow mWindow;
    Ptr<ZStudio::EntryControl> mControl;
};

TEST_F(EntryLists, RowsNameTheirEntriesAndWhatHasNone)
{
    Ptr<ZUtils::Unknown> embedded(ZScene::CTransform::kCLSID);
    gListed = {objectNamed<ZUtils::Unknown>("carrier"), embedded, nullptr};
    Ptr<TransformList> handler = make(ZUtils::UUID::Null);
    EXPECT_EQ(namesOf(handler->list()), (QStringList{"carrier", "<embedded>", "<null>"}));
}

TEST_F(EntryLists, TheChoicesAreListedWhenTheBoxFirstOpens)
{
    Ptr<TransformList> handler = make(ZUtils::UUID::Null);
    // Without a class to create: one empty row, and "+" adds nothing.
    EXPECT_EQ(textsOf(handler->choices()), (QStringList{""}));
    EXPECT_EQ(handler->addChosen(), ZUtils::kFailure);
    EXPECT_EQ(gListed.size(), 1u);

    handler->choices()->showPopup();
    handler->choices()->hidePopup();
    // The listed carrier is no candidate.
    EXPECT_EQ(textsOf(handler->choices()), (QStringList{"other", "spare"}));
    handler->choices()->setCurrentIndex(1);
    ASSERT_EQ(handler->addChosen(), ZUtils::kSuccess);
    EXPECT_EQ(namesOf(handler->list()), (QStringList{"spare", "carrier"}));
    EXPECT_EQ(textsOf(handler->choices()), (QStringList{"other"}));
}

TEST_F(EntryLists, CreatingANewObjectIsOneStep)
{
    Ptr<TransformList> handler = make(ZScene::CTransform::kCLSID);
    EXPECT_EQ(textsOf(handler->choices()), (QStringList{"<create new object>"}));
    const size_t before = ZStudioHost::hostEntries()->entries().size();
    ASSERT_EQ(handler->addChosen(), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), before + 1);
    EXPECT_EQ(gListed.size(), 2u);
    EXPECT_EQ(handler->list()->topLevelItemCount(), 2);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), 1u);
}

TEST_F(EntryLists, RemoveFromListTakesTheRowAway)
{
    gListed = {objectNamed<ZUtils::Unknown>("carrier"), objectNamed<ZUtils::Unknown>("other")};
    Ptr<TransformList> handler = make(ZUtils::UUID::Null);
    QMenu menu;
    handler->addRowCommands(&menu, 1);
    QAction* remove = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == "Remove from list")
            remove = action;
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    EXPECT_EQ(namesOf(handler->list()), (QStringList{"carrier"}));
}

TEST_F(EntryLists, ARefusedRenamePutsTheNameBack)
{
    Ptr<TransformList> handler = make(ZUtils::UUID::Null);
    QTreeWidgetItem* row = handler->list()->topLevelItem(0);
    ASSERT_NE(row, nullptr);
    // The host has no rename command here: the rename is refused.
    row->setText(0, "renamed");
    EXPECT_EQ(row->text(0), "carrier");
    EXPECT_STREQ(entryNamed("carrier")->getName(), "carrier");
}

TEST_F(EntryLists, AnUnlinkRequestRemovesTheFirstRowOfItsEntry)
{
    gListed = {objectNamed<ZUtils::Unknown>("other"), objectNamed<ZUtils::Unknown>("carrier"),
               objectNamed<ZUtils::Unknown>("other")};
    Ptr<TransformList> handler = make(ZUtils::UUID::Null);
    ASSERT_EQ(namesOf(handler->list()), (QStringList{"other", "carrier", "other"}));
    Ptr<ZStudio::EntryManager> entries(ZStudio::kEntryManagerClass);
    ASSERT_TRUE(entries);
    entries->notifyEntry(ZStudio::kEntryNoticeMessage, entryNamed("other"), nullptr);
    EXPECT_EQ(namesOf(handler->list()), (QStringList{"carrier", "other"}));
}

TEST_F(EntryLists, TheHostsDeletionOfAListedObjectUnlinksItsRow)
{
    gListed = {objectNamed<ZUtils::Unknown>("other"), objectNamed<ZUtils::Unknown>("carrier")};
    Ptr<TransformList> handler = make(ZUtils::UUID::Null);
    ASSERT_EQ(namesOf(handler->list()), (QStringList{"other", "carrier"}));
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(ZStudio::kEntryField, entryNamed("carrier"));
    ASSERT_EQ(ZStudio::executeCommandByClassId(ZStudio::createCommandExecutor().get(), ZStudio::kDeleteObjectCommand,
                                               context.get()),
              ZUtils::kSuccess);
    EXPECT_FALSE(entryNamed("carrier"));
    EXPECT_EQ(namesOf(handler->list()), QStringList{"other"});
}

} // namespace
