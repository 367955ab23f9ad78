/*
 * Gives level-of-detail holders a property page on which one level at a time can be chosen and
 * edited. A page has one LODLevelControlImpl that stores the chosen level; the selector row
 * changes it, and the node and distance rows receive it as an extra argument and act on that
 * level. Adding and removing levels goes through an undoable action that works at the end of the
 * list. A node's container is kept in step with its place in the holder, so code that puts a node
 * in or takes it out must update both.
 */
#include "zsscene/LODHolderEditor.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/StudioServices.h"

#include <stdio.h>

#include <algorithm>
#include <string>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "AttrItem.h"
#include "EntryChanges.h"
#include "PictureIcons.h"
#include "SelectionPage.h"
#include "SelectionPageHandler.h"
#include "TypeDescs.h"
#include "zmessage/Receiver.h"
#include "zscene/LODHolder.h"
#include "zscene/Placeholder.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/Actions.h"
#include "zsframework/EntryListHandler.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/QComboBoxSS.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/Subscriptions.h"
#include "zutils/ClassFactory.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

using ZScene::LODHolder;
using ZScene::Node;

// bit 0 clear: the host offers the create command for holders.
constexpr uint32_t kLODHolderClassFlags = 2;

// Three copies of a shape, finer to coarser.
constexpr const char* kLODHolderPicture[] = {
    "                ", "                ", "  ###           ", " #ooo#          ",
    "#ooooo#   ###   ", "#ooooo#  #ooo#  ", "#ooooo#  #ooo#  ", " #ooo#   #ooo#  ",
    "  ###     ###   ", "                ", "             ## ", "             ## ",
    "                ", "                ", "                ", "                ",
};
// Two pixel characters besides the blank are drawn above, and both have their colour here; None is
// transparent.
constexpr const char* kLODHolderColours = "  c None\n# c #405060\no c #A0C0A0\n";

// The state of one holder page: the level its level rows show. Also the page's
// listener: when the host says that the holder's entry changed (an undone level, say),
// every row reads the holder again.
class LODLevelSelection : public ZUtils::Unknown {
public:
    // The interface has no methods of its own. It gives the page state an identity under which a
    // control can find it again, see lodLevelSelectionOf().
    Z_INTERFACE(LODLevelSelection, ZUtils::Unknown, "{5D0B8E61-3C4A-4F7E-9B21-7A3C8E0D4F15}");
};

class LODLevelControlImpl final : public SelectionPageState<LODLevelSelection> {
public:
    using SelectionPageState::SelectionPageState;

    // The selected level, kept below the holder's level count while it has levels.
    uint32_t level()
    {
        // The count is read afresh on each call because levels may have gone through an undo. With
        // level 2 selected and 2 levels left, the selection moves to 1 and stays there. With no
        // levels the old selection is returned unchanged, so callers test the level count before
        // they use the result as an index.
        ZUtils::Ptr<LODHolder> holder = entryObject<LODHolder>(entry());
        const uint32_t levels = holder ? holder->getLevelCount() : 0;
        if (levels > 0 && selected() >= levels)
            select(levels - 1);
        return selected();
    }
};

// Finds the state through the LODLevelSelection interface and returns it as the implementing
// class, which has level() and the selection.
LODLevelControlImpl* lodLevelSelectionOf(Control* control)
{
    return pageStateOf<LODLevelControlImpl, LODLevelSelection>(control);
}

// Adding a level at the end of the holder (a new dummy node, made once and kept for
// each redo) or taking the last level out (its node and distance kept for the undo).
// Working at the end keeps every other level where it is.
class AddRemoveLevelActionImpl final : public ActionBase<> {
public:
    // The level number is used for the description alone; redo and undo take the position from the
    // holder's count at the time they run. description() is static because it is called before the
    // members of this object are constructed.
    AddRemoveLevelActionImpl(bool add, Entry* entry, uint32_t level)
        : ActionBase(description(add, entry, level)), mAdd(add), mEntry(entry)
    {}

    // One pair of methods serves both kinds of action: undoing an addition is a removal, and
    // undoing a removal is an addition that reuses the stored node and distance.
    ZUtils::Result redo() override { return mAdd ? addLevel() : removeLevel(); }
    ZUtils::Result undo() override { return mAdd ? removeLevel() : addLevel(); }

private:
    static std::string description(bool add, Entry* entry, uint32_t level)
    {
        const std::string name = entryDisplayName(entry);
        // The 32 spare bytes cover the longer format: "Remove level " and " from " take 19, a
        // 32-bit number at most 10, the closing null 1, which makes 30. snprintf returns the
        // length without the null, and resize() cuts the rest off. A longer format text needs a
        // larger reserve.
        std::string text(name.size() + 32, '\0');
        text.resize(static_cast<size_t>(snprintf(
            text.data(), text.size(), add ? "Add level %u to %s" : "Remove level %u from %s", level, name.c_str())));
        return text;
    }

    ZUtils::Result addLevel()
    {
        ZUtils::Ptr<LODHolder> holder = entryObject<LODHolder>(mEntry.get());
        if (!holder)
            return ZUtils::kFailure;
        // The dummy is made on the first run of an addition. Later runs find mNode set, either to
        // that dummy or to the node a removal took out, and put the same object back.
        if (!mNode && ZUtils::failed(mNode.create(ZScene::CDummy::kCLSID)))
            return ZUtils::kFailure;
        // The count is the index just past the last level: a holder with levels 0 and 1 gets the
        // node at level 2, and no existing level moves.
        const uint32_t level = holder->getLevelCount();
        ZUtils::Result result = holder->setLevelNode(level, mNode.get());
        if (ZUtils::succeeded(result)) {
            // The container and distance are set once the node is in place, so a refused node is
            // not left pointing at a holder that doesn't have it. The distance is 0 for a new
            // level, or the one saved by removeLevel().
            mNode->setContainer(holder.get());
            holder->setLevelDistance(level, mDistance);
        }
        return settleChange(result, {mEntry.get()});
    }

    // Nothing to take out of a holder without levels: kFailure.
    ZUtils::Result removeLevel()
    {
        ZUtils::Ptr<LODHolder> holder = entryObject<LODHolder>(mEntry.get());
        const uint32_t levels = holder ? holder->getLevelCount() : 0;
        // This test also protects the subtractions below: with an unsigned count of 0, levels - 1
        // would wrap round to 4294967295.
        if (levels == 0)
            return ZUtils::kFailure;
        ZUtils::Ptr<Node> node;
        holder->getLevelNode(levels - 1, node.put());
        if (!node)
            return ZUtils::kFailure;
        // The distance has to be read before the removal, as the level it belongs to is gone
        // afterwards.
        mDistance = holder->getLevelDistance(levels - 1);
        const ZUtils::Result result = holder->removeNode(node.get());
        if (ZUtils::succeeded(result)) {
            // The local pointer keeps the node alive after the holder lets go of it. It moves to
            // mNode only when the removal succeeded, so a failure leaves the stored node as it
            // was.
            node->setContainer(nullptr);
            mNode = node;
        }
        return settleChange(result, {mEntry.get()});
    }

    bool mAdd;
    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<Node> mNode;
    float mDistance = 0.0f;
};

// The "Level" row: "+", remove, and the holder's levels ("level 0 out of 2", or "no
// levels").
class LODLevelSelector final : public LevelSelectorBase<LODLevelControlImpl> {
public:
    LODLevelSelector(ZUtils::Unknown* parent, Control* control, int32_t)
        : LevelSelectorBase(parent, control, lodLevelSelectionOf(control), kLODHolderLevelRow,
                            {{"+", "add"}, {"-", "remove"}})
    {
        // The order of mButtons is that of the list given to the base, add and then remove. With
        // mRow as context, Qt drops the connections when the row is destroyed.
        QObject::connect(mButtons[0], &QPushButton::clicked, mRow, [this] { change(true); });
        QObject::connect(mButtons[1], &QPushButton::clicked, mRow, [this] { change(false); });
        // Called here and not in the base constructor because levelCount() and selectedLevel() are
        // virtual, and a base constructor would not reach these overrides.
        update();
    }

protected:
    uint32_t levelCount() override
    {
        // An entry that yields no holder counts as having no levels.
        ZUtils::Ptr<LODHolder> holder = entryObject<LODHolder>(mPage->entry());
        return holder ? holder->getLevelCount() : 0;
    }
    // Goes through level() rather than the raw selection, so the row does not show a level that
    // has since been removed.
    uint32_t selectedLevel() override { return mPage->level(); }

private:
    void change(bool add)
    {
        // Without a page state there is neither an entry to change nor a selection to move.
        if (!mPage)
            return;
        ZUtils::Ptr<LODHolder> holder = entryObject<LODHolder>(mPage->entry());
        const uint32_t levels = holder ? holder->getLevelCount() : 0;
        if (!add && levels == 0)
            return;
        // The number in the action's text is the index affected: with 2 levels, adding says level
        // 2 and removing says level 1. The check above keeps levels - 1 from wrapping at 0.
        ZUtils::Ptr<AddRemoveLevelActionImpl> action =
            ZUtils::make<AddRemoveLevelActionImpl>(add, mPage->entry(), add ? levels : levels - 1);
        // After an addition the old count is the index of the new level, so that level becomes the
        // selected one. A removal needs no such step, because level() pulls a selection past the
        // end back to the last level.
        if (action && ZUtils::succeeded(recordAction(action.get())) && add)
            mPage->select(levels);
        // Runs after a failed action too, so the rows show what the holder really contains.
        mPage->refresh();
    }
};

// The selected level's node; none while the holder has no levels.
ZUtils::Result getLevelNode(LODLevelControlImpl* page, LODHolder* holder, Node** out)
{
    *out = nullptr;
    // An empty holder is a normal state, so the caller gets success with a null node.
    if (holder->getLevelCount() == 0)
        return ZUtils::kSuccess;
    holder->getLevelNode(page->level(), out);
    return ZUtils::kSuccess;
}

// A node that sits in a container already is refused; the level's former node leaves
// the holder.
ZUtils::Result setLevelNode(LODLevelControlImpl* page, LODHolder* holder, Node* node)
{
    // Null is ignored and reported as success, so this row can replace a level's node but can't
    // empty a level; taking a level out is the task of the remove button.
    if (holder->getLevelCount() == 0 || !node)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZScene::Container> container;
    // This also refuses the node that already sits at the selected level, since its container is
    // the holder.
    if (ZUtils::succeeded(node->getContainer(container.put())) && container) {
        Z_LOG_WARNING("zstudio", "%s cannot be added to %s as a level, it already has a valid container",
                      entryDisplayName(findObjectEntry(node).get()).c_str(), entryDisplayName(page->entry()).c_str());
        return ZUtils::kFailure;
    }
    // The level is read once so that the former node is fetched from the same level that is then
    // overwritten.
    const uint32_t level = page->level();
    ZUtils::Ptr<Node> former;
    // Must come before the new node is set; afterwards the holder no longer gives access to the
    // old one, and its container could not be cleared.
    holder->getLevelNode(level, former.put());
    const ZUtils::Result result = holder->setLevelNode(level, node);
    if (ZUtils::succeeded(result)) {
        // Clearing the former node's container lets it be placed elsewhere; otherwise the check
        // above would refuse it as a level from then on.
        if (former)
            former->setContainer(nullptr);
        node->setContainer(holder);
        announceEntryChanged(page->entry());
    }
    return result;
}

// The selected level's distance; 0 (and ignored) while the holder has no levels.
float getLevelDistance(LODLevelControlImpl* page, LODHolder* holder)
{
    // The count is tested first because level() returns an index that may not exist while there
    // are no levels.
    return holder->getLevelCount() == 0 ? 0.0f : holder->getLevelDistance(page->level());
}

// Writes to the level chosen at the time of the call, so one row serves whichever level is
// selected.
ZUtils::Result setLevelDistance(LODLevelControlImpl* page, LODHolder* holder, float distance)
{
    if (holder->getLevelCount() == 0)
        return ZUtils::kSuccess;
    return holder->setLevelDistance(page->level(), distance);
}

// Concerns the whole holder, so the page argument is unused; it is there to give the function the
// signature that LevelCountValue calls.
uint32_t getResidentLevels(LODLevelControlImpl*, LODHolder* holder)
{
    return holder->getResidentLevelCount();
}

// More than the holder's levels stores the number of levels.
ZUtils::Result setResidentLevels(LODLevelControlImpl*, LODHolder* holder, uint32_t count)
{
    // The row's description allows up to 1000 whatever the holder has, so the real limit is
    // applied here: entering 10 for a holder with 3 levels stores 3, and an empty holder stores 0.
    return holder->setResidentLevelCount(std::min(count, holder->getLevelCount()));
}

using LevelNodeValue = AdaptPtrFnValueImpl<LODHolder, Node, LODLevelControlImpl*>;
using LevelFloatValue = AdaptArgFnValueImpl<LODHolder, float, LODLevelControlImpl*>;
using LevelCountValue = AdaptArgFnValueImpl<LODHolder, uint32_t, LODLevelControlImpl*>;

// Builds the descriptions once in its constructor and uses them again for each page. fillPage()
// then makes fresh values for the entry shown and connects the level rows to that page's
// selection.
class LODHolderHandlerImpl final : public SelectionPageHandler<LODHolder, LODLevelControlImpl, ScenePlugin> {
public:
    LODHolderHandlerImpl()
    {
        describe("LODHolder", "Displays different levels of detail based on distance",
                 registerPictureIcon("zstudio:scene:lodholder", kLODHolderPicture, kLODHolderColours).get(),
                 {LODHolder::kIID, ZScene::CLODHolder::kCLSID});
        mPageDesc = createPageDesc("LODHolder", "LODHolder properties", "<H3>LODHolder Properties</H3>",
                                   "zstudio/scene/lodholder");
        mTransitionTimeDesc =
            makeFloatValueDesc({kLODHolderTransitionTimeKey, "Transition Time",
                                "The time in seconds taken to transition between detail levels", nullptr},
                               1, 0.0f, 1000.0f, 1.0f);
        mBoxDesc = makePlainValueDesc(
            {kLODHolderBoxKey, "Box", "The box encompassing the LODHolder's intersectable/renderable items", nullptr},
            1);
        mResidentDesc = createUIntValueDesc({kLODHolderResidentLevelCountKey, "Resident Level Count",
                                             "The number of levels that the LODHolder should hold in memory", nullptr},
                                            1, 0, 1000, 1);
        mLevelDesc = createSimpleControlDesc<LODLevelSelector>("Level");
        // Describes the node and distance of whichever level is selected; the label stays the same
        // and the value changes with the selection.
        mLevelNodeDesc =
            makeObjectValueDesc({kLODHolderLevelNodeKey, "Level Node", nullptr, nullptr}, Node::kIID, 0, true, true);
        // The upper bound is the largest finite float written out, so distances are in effect
        // limited only at 0.
        mLevelDistanceDesc =
            makeFloatValueDesc({kLODHolderLevelTransitionDistanceKey, "Level Transition Distance", nullptr, nullptr}, 3,
                               0.0f, 3.4028235e38f, 1.0f);
        // Transition time and resident count are also offered as items outside the page. They
        // reuse the page's descriptions, so label and limits stay the same in both places.
        mItems.addItem(
            makeAttrItem(ZScene::kAttrTransitionTime, "Transition Time", mTransitionTimeDesc.get(), kFloatAttribute)
                .get());
        mItems.addItem(
            makeAttrItem(ZScene::kAttrResidentLevels, "Resident Level Count", mResidentDesc.get(), kUIntAttribute)
                .get());
    }

    // Transition time and box belong to the holder as a whole and are bound straight to its
    // methods. The other values carry the selection as an argument, which is how they learn which
    // page they are on.
    void fillPage(Entry* entry, InterfaceControlGroup* group, LODLevelControlImpl* selection) override
    {
        addValueRow(group, ZUtils::make<FnValueImpl<LODHolder, float>>(nullptr, entry, mTransitionTimeDesc.get(),
                                                                       &LODHolder::getTransitionTime,
                                                                       &LODHolder::setTransitionTime));
        addValueRow(group, ZUtils::make<RefFnValueImpl<LODHolder, ZMath::Box3f>>(
                               nullptr, entry, mBoxDesc.get(), &LODHolder::getBox, &LODHolder::setBox));
        addValueRow(group, ZUtils::make<LevelCountValue>(
                               nullptr, entry, mResidentDesc.get(), &getResidentLevels, &setResidentLevels,
                               ArgumentAccess<LODHolder, uint32_t, LODLevelControlImpl*>{selection}));
        // The cast hands the state over as the interface under which lodLevelSelectionOf() looks
        // it up. The selector and the two level rows below must get the same selection object, or
        // choosing a level would not change what they show.
        addStateControl(group, mLevelDesc.get(), entry, static_cast<LODLevelSelection*>(selection));
        addValueRow(group, ZUtils::make<LevelNodeValue>(
                               nullptr, entry, mLevelNodeDesc.get(), &getLevelNode, &setLevelNode,
                               PtrArgumentAccess<LODHolder, Node, Node, LODLevelControlImpl*>{selection}));
        addValueRow(group, ZUtils::make<LevelFloatValue>(
                               nullptr, entry, mLevelDistanceDesc.get(), &getLevelDistance, &setLevelDistance,
                               ArgumentAccess<LODHolder, float, LODLevelControlImpl*>{selection}));
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

private:
    // The handler owns the descriptions, while fillPage() passes them on as raw pointers, so they
    // are kept as members instead of being made for each page.
    ZUtils::Ptr<ControlDesc> mTransitionTimeDesc, mBoxDesc, mResidentDesc, mLevelNodeDesc, mLevelDistanceDesc;
    ZUtils::Ptr<SimpleControlDesc<LODLevelSelector>> mLevelDesc;
    // Holds the attribute items and answers getItems() for the handler.
    ScenePluginBase mItems;
};

// Container is named as the base of the LODHolder interface. The class flags are 2, which has bit
// 0 clear, and the ids follow the order handler, interface, class.
const SceneEditorClasses<LODHolderHandlerImpl, BasedInterfaceDesc<LODHolder, ZScene::Container>,
                         FlaggedClassDesc<ZScene::CLODHolder, kLODHolderClassFlags>>
    sLODHolderClasses(kLODHolderHandlerClass, LODHolder::kIID, "ZScene::LODHolder", ZScene::CLODHolder::kCLSID,
                      "ZScene::CLODHolder", "zsscene");

} // namespace

} // namespace ZStudio
