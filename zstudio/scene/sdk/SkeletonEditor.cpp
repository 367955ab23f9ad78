// The skeleton's editor objects. Index:
//   page state          JointSelection, JointControlImpl (the selected joint of a page)
//   joint values        the getters and setters of the selected joint's position,
//                       orientation and scale
//   removal             RemoveAction (one undo step, restoring parent
//                       and children)
//   selector rows       JointSelector ("Joint"), JointParentSelector ("Joint Parent")
//   handler             SkeletonHandlerImpl; the descriptions and their registration
#include "zsscene/SkeletonEditor.h"

#include <stdio.h>

#include <string>
#include <vector>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "EntryChanges.h"
#include "PictureIcons.h"
#include "SelectionPage.h"
#include "SelectionPageHandler.h"
#include "TypeDescs.h"
#include "zscenerenderables/Skeleton.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/Actions.h"
#include "zsframework/ComboList.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/QComboBoxSS.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/Subscriptions.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Skeleton;

// Bit 0 is clear (the last digit 4 is binary 0100), so the context menus keep the create command,
// unlike for the reflected classes.
constexpr uint32_t kSkeletonClassFlags = 0x1004;

// A skeleton: a spine with two arms and two legs.
constexpr const char* kSkeletonPicture[] = {
    "                ", "      ####      ", "      #..#      ", "      ####      ",
    "       ##       ", "   ##########   ", "  ##   ##   ##  ", "  #    ##    #  ",
    "       ##       ", "       ##       ", "      ####      ", "     ##  ##     ",
    "    ##    ##    ", "    #      #    ", "   ##      ##   ", "                ",
};
constexpr const char* kSkeletonColours = "  c None\n# c #706048\n. c #302820\n";

// The state of one skeleton page, shared by its rows: the skeleton's entry and the
// selected joint.
class JointSelection : public ZUtils::Unknown {
public:
    // The interface adds no methods; its id is what lets a row recognise the page state among
    // other objects.
    Z_INTERFACE(JointSelection, ZUtils::Unknown, "{D234A87F-CFAD-470B-9A6E-D36EAF447D11}");
};

class JointControlImpl final : public SelectionPageState<JointSelection> {
public:
    using SelectionPageState::SelectionPageState;
    // May be null, so the rows test the result before they use it.
    ZUtils::Ptr<Skeleton> skeleton() { return object<Skeleton>(); }
};

// The rows keep this raw pointer and do not own the state, which must therefore outlive them. They
// also test it for null before use.
JointControlImpl* jointSelectionOf(Control* control)
{
    return pageStateOf<JointControlImpl, JointSelection>(control);
}

// The defaults describe a joint at its neutral place: no offset, the identity rotation and a scale
// of one.
struct JointValues {
    ZMath::Vec3<float> position{0.0f, 0.0f, 0.0f};
    ZMath::Quat4f orientation{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Vec3<float> scale{1.0f, 1.0f, 1.0f};
};

// The selected joint's values, or the result that refuses them (0 with zeros for a
// skeleton without joints, which shows and writes nothing).
ZUtils::Result readSelected(JointControlImpl* page, Skeleton* skeleton, JointValues& values, bool* none)
{
    *none = skeleton->getJointCount() == 0;
    // Success alone would not tell an empty skeleton from a joint that was read; the flag does.
    // Callers must test it before they trust the values, which still hold their defaults here.
    if (*none)
        return ZUtils::kSuccess;
    // The selection is not clamped here. An index that getJoint refuses comes back to the caller
    // as its failed result.
    return skeleton->getJoint(page->selected(), values.position, values.orientation, values.scale);
}

ZUtils::Result getJointPosition(JointControlImpl* page, Skeleton* skeleton, ZMath::Vec3<float>& out)
{
    JointValues joint;
    bool none = false;
    const ZUtils::Result result = readSelected(page, skeleton, joint, &none);
    // The output is written even when the read failed; callers must go by the result, not by the
    // value.
    out = none ? ZMath::Vec3<float>{0.0f, 0.0f, 0.0f} : joint.position;
    return result;
}

ZUtils::Result getJointOrientation(JointControlImpl* page, Skeleton* skeleton, ZMath::Quat4f& out)
{
    JointValues joint;
    bool none = false;
    const ZUtils::Result result = readSelected(page, skeleton, joint, &none);
    // An empty skeleton shows four zeros, not the identity that JointValues starts with.
    out = none ? ZMath::Quat4f(0.0f, 0.0f, 0.0f, 0.0f) : joint.orientation;
    return result;
}

ZUtils::Result getJointScale(JointControlImpl* page, Skeleton* skeleton, ZMath::Vec3<float>& out)
{
    JointValues joint;
    bool none = false;
    const ZUtils::Result result = readSelected(page, skeleton, joint, &none);
    // Without this choice an empty skeleton would show the default scale 1, 1, 1 instead of zeros.
    out = none ? ZMath::Vec3<float>{0.0f, 0.0f, 0.0f} : joint.scale;
    return result;
}

// Reads the selected joint, lets `change` replace one of its values and writes it
// back; nothing for a skeleton without joints.
template <class Change>
ZUtils::Result writeSelected(JointControlImpl* page, Skeleton* skeleton, Change change)
{
    // setJoint takes position, orientation and scale together, so the two values that are not
    // edited must be read first. Writing a fresh JointValues with only a new position would reset
    // the joint's rotation and scale to the defaults.
    JointValues joint;
    bool none = false;
    const ZUtils::Result read = readSelected(page, skeleton, joint, &none);
    // For an empty skeleton the result of the read is success, so an edit there is dropped without
    // an error.
    if (none || ZUtils::failed(read))
        return read;
    change(joint);
    return skeleton->setJoint(page->selected(), joint.position, joint.orientation, joint.scale);
}

ZUtils::Result setJointPosition(JointControlImpl* page, Skeleton* skeleton, const ZMath::Vec3<float>& position)
{
    // The lambda captures by reference, which is sound because writeSelected runs it before
    // returning and does not keep it.
    return writeSelected(page, skeleton, [&](JointValues& joint) { joint.position = position; });
}

ZUtils::Result setJointOrientation(JointControlImpl* page, Skeleton* skeleton, const ZMath::Quat4f& orientation)
{
    return writeSelected(page, skeleton, [&](JointValues& joint) { joint.orientation = orientation; });
}

ZUtils::Result setJointScale(JointControlImpl* page, Skeleton* skeleton, const ZMath::Vec3<float>& scale)
{
    return writeSelected(page, skeleton, [&](JointValues& joint) { joint.scale = scale; });
}

using JointVectorValue = AdaptRefFnValueImpl<Skeleton, ZMath::Vec3<float>, JointControlImpl*>;
using JointQuatValue = AdaptRefFnValueImpl<Skeleton, ZMath::Quat4f, JointControlImpl*>;

// Removing the last joint: the children it had lose their parent; undoing it puts
// the joint back with its values and parent and makes it their parent again.
class RemoveJointAction final : public ActionBase<> {
public:
    // The text is made while the base class is being built, before mEntry and mJoint exist. That
    // is why description is static and takes the constructor's arguments.
    RemoveJointAction(Entry* entry, uint32_t joint)
        : ActionBase(description(entry, joint)), mEntry(entry), mJoint(joint)
    {}

    // Saves what undo needs, detaches the children and only then shortens the skeleton. With four
    // joints and mJoint 3, where joints 1 and 2 have parent 3, mChildren becomes {1, 2}, both get
    // parent -1 and the count drops to 3. The joint must be the last one, since shortening drops
    // joints from the end.
    ZUtils::Result redo() override
    {
        ZUtils::Ptr<Skeleton> skeleton = skeletonOf();
        if (!skeleton)
            return ZUtils::kFailure;
        // This read comes before any change, so a failure here leaves the skeleton as it was.
        ZUtils::Result result = skeleton->getJoint(mJoint, mSaved.position, mSaved.orientation, mSaved.scale);
        if (ZUtils::failed(result))
            return result;
        skeleton->getJointParent(mJoint, mParent);
        // redo runs again after an undo; without clearing, the children would pile up twice.
        mChildren.clear();
        // The removed joint is the last, so the indices below it cover every other joint.
        for (uint32_t i = 0; i < mJoint; ++i) {
            int32_t parent = -1;
            if (ZUtils::succeeded(skeleton->getJointParent(i, parent)) && parent == static_cast<int32_t>(mJoint)) {
                mChildren.push_back(i);
                // Done while the joint still exists; afterwards the child's parent index would
                // name a joint beyond the end.
                skeleton->setJointParent(i, -1);
            }
        }
        result = skeleton->setJointCount(mJoint);
        // Announced after the last change, so that whoever reads the entry in response finds the
        // finished state.
        announceEntryChanged(mEntry.get());
        return result;
    }

    ZUtils::Result undo() override
    {
        ZUtils::Ptr<Skeleton> skeleton = skeletonOf();
        if (!skeleton)
            return ZUtils::kFailure;
        // The joint must exist before its values can be written. With mJoint 3 and three joints
        // left, the count goes back to 4; a skeleton that already has the joint keeps its size.
        if (skeleton->getJointCount() <= mJoint)
            skeleton->setJointCount(mJoint + 1);
        ZUtils::Result result = skeleton->setJoint(mJoint, mSaved.position, mSaved.orientation, mSaved.scale);
        skeleton->setJointParent(mJoint, mParent);
        // The children come last because their new parent has to be in place again.
        for (uint32_t child : mChildren)
            skeleton->setJointParent(child, static_cast<int32_t>(mJoint));
        announceEntryChanged(mEntry.get());
        return result;
    }

private:
    static std::string description(Entry* entry, uint32_t joint)
    {
        const std::string name = entryDisplayName(entry);
        // The fixed words take 17 characters, a 32-bit number at most 10 and the terminator one,
        // 28 in all, so 40 beyond the name's length is enough and nothing is cut off. snprintf
        // returns the length without the terminator, and resize trims the text to it.
        std::string text(name.size() + 40, '\0');
        text.resize(
            static_cast<size_t>(snprintf(text.data(), text.size(), "Remove joint %u of %s", joint, name.c_str())));
        return text;
    }
    ZUtils::Ptr<Skeleton> skeletonOf() { return entryObject<Skeleton>(mEntry.get()); }

    // An owning reference: the entry stays alive as long as the undo step does. The skeleton is
    // fetched from it on each redo and undo.
    ZUtils::Ptr<Entry> mEntry;
    // The index of the removed joint and also the joint count that remains: removing joint 3
    // leaves 3 joints.
    uint32_t mJoint;
    JointValues mSaved;
    int32_t mParent = -1;
    // The joints whose parent the removed joint was, ascending.
    std::vector<uint32_t> mChildren;
};

using HandlerBase = ControlHandlerBase<ZUtils::Implement<ControlHandler>>;

// The "Joint" row: the joints of the skeleton ("joint 1 out of 3"), "+" adding one
// and "-" removing the last one (enabled only while it is selected).
class JointSelector final : public QComboListSS, public HandlerBase {
public:
    // The unnamed integer is accepted but not used; JointParentSelector has the same signature.
    JointSelector(ZUtils::Unknown* parent, Control* control, int32_t)
        : HandlerBase(control), mPage(jointSelectionOf(control))
    {
        const SelectorRow made =
            makeSelectorRow(parentWidgetOf(parent), kSkeletonJointRow, {{"+", "add"}, {"-", "remove"}}, "joints");
        mRow = made.row;
        // The buttons come back in the order in which they were asked for: "+" first, then "-".
        QPushButton* add = made.buttons[0];
        mRemove = made.buttons[1];
        mCombo = made.combo;
        installPopupHelp(mCombo);
        connect(mCombo, add, mRemove);
        update();
    }
    // The row may already have been deleted by its Qt parent. QPointer is null then, and deleting
    // null does nothing.
    ~JointSelector() override { delete mRow.data(); }

    void* getWidget() override { return mRow.data(); }

    ZUtils::Result update() override
    {
        ZUtils::Ptr<Skeleton> skeleton = mPage ? mPage->skeleton() : ZUtils::Ptr<Skeleton>();
        if (!mRow || !skeleton)
            return ZUtils::kSuccess;
        const uint32_t count = skeleton->getJointCount();
        // Clearing and refilling would otherwise emit the combo box's change signals as if the
        // selection had moved.
        const QSignalBlocker quiet(mCombo);
        if (count == 0) {
            mCombo->clear();
            mCombo->addItem("no joints");
            mRemove->setEnabled(false);
            return ZUtils::kSuccess;
        }
        // The labels depend on the count alone, so an equal number of items means they are still
        // right. One joint is the exception: the "no joints" placeholder is also a single item,
        // and comparing counts would leave it standing after the first joint is added.
        if (count == 1 || static_cast<uint32_t>(mCombo->count()) != count) {
            mCombo->clear();
            // Joints are numbered from zero: a count of 3 gives "joint 0 out of 3" to "joint 2 out
            // of 3".
            for (uint32_t i = 0; i < count; ++i)
                mCombo->addItem(QStringLiteral("joint %1 out of %2").arg(i).arg(count));
        }
        // The skeleton can shrink under the selection. After joint 2 of three is removed the count
        // is 2 and the selection moves to joint 1. The count is not zero here, so the subtraction
        // cannot wrap.
        if (mPage->selected() >= count)
            mPage->select(count - 1);
        mCombo->setCurrentIndex(static_cast<int>(mPage->selected()));
        // With three joints the button is enabled only for selection 2.
        mRemove->setEnabled(mPage->selected() + 1 == count);
        return ZUtils::kSuccess;
    }

    void onActivated(int index) override
    {
        if (!mPage || index < 0)
            return;
        // The items stand in joint order, so the item's index is the joint's index. The refresh
        // makes the page's other rows read the newly selected joint.
        mPage->select(static_cast<uint32_t>(index));
        mPage->refresh();
    }

    void onAdd() override
    {
        ZUtils::Ptr<Skeleton> skeleton = mPage ? mPage->skeleton() : ZUtils::Ptr<Skeleton>();
        if (!skeleton)
            return;
        const uint32_t count = skeleton->getJointCount();
        if (ZUtils::failed(skeleton->setJointCount(count + 1)))
            return;
        // The old count is the index of the new joint: going from 3 to 4 joints selects joint 3.
        mPage->select(count);
        mPage->refresh();
    }

    void onRemove() override
    {
        ZUtils::Ptr<Skeleton> skeleton = mPage ? mPage->skeleton() : ZUtils::Ptr<Skeleton>();
        // Checks again what the button's state expresses, because RemoveJointAction relies on
        // getting the last joint. An empty skeleton stops here too: selection 0 plus 1 is not 0.
        if (!skeleton || mPage->selected() + 1 != skeleton->getJointCount())
            return;
        // Nothing here touches the skeleton directly; the removal is the action's redo, which
        // keeps it reversible.
        ZUtils::Ptr<RemoveJointAction> action = ZUtils::make<RemoveJointAction>(mPage->entry(), mPage->selected());
        if (action)
            recordAction(action.get());
        // The selection still names the removed joint at this point; update moves it to the new
        // last joint.
        mPage->refresh();
    }

    void onNameChanged(const QString&) override {}

private:
    JointControlImpl* mPage;
    QPointer<QWidget> mRow;
    // A plain pointer, unlike the row's: update tests mRow before it touches the combo box.
    QComboBox* mCombo = nullptr;
    QPointer<QPushButton> mRemove;
};

// The "Joint Parent" row: "no parent", then every other joint ("joint 3").
class JointParentSelector final : public QComboBoxSS, public HandlerBase {
public:
    JointParentSelector(ZUtils::Unknown* parent, Control* control, int32_t)
        : HandlerBase(control), mPage(jointSelectionOf(control))
    {
        mCombo = new QComboBox(parentWidgetOf(parent));
        mCombo->setObjectName(kSkeletonJointParentRow);
        // Qt emits activated only when the user picks an item, so the setCurrentIndex in update
        // does not come back as an edit.
        QObject::connect(mCombo.data(), &QComboBox::activated, this, &QComboBoxSS::onSlotComboActivated);
        installPopupHelp(mCombo.data());
        update();
    }
    ~JointParentSelector() override { delete mCombo.data(); }

    void* getWidget() override { return mCombo.data(); }

    ZUtils::Result update() override
    {
        ZUtils::Ptr<Skeleton> skeleton = mPage ? mPage->skeleton() : ZUtils::Ptr<Skeleton>();
        if (!mCombo || !skeleton)
            return ZUtils::kSuccess;
        const uint32_t count = skeleton->getJointCount();
        const uint32_t selected = mPage->selected();
        // An empty skeleton passes this test (0 is not greater than 0) and ends up showing "no
        // parent" alone.
        if (selected > count)
            return ZUtils::kSuccess;
        const QSignalBlocker quiet(mCombo.data());
        mCombo->clear();
        mCombo->addItem("no parent");
        for (uint32_t i = 0; i < count; ++i) {
            // A joint cannot be offered as its own parent. Leaving it out shifts the items after
            // it, which the index sums here and in onComboActivated make up for.
            if (i != selected)
                mCombo->addItem(QStringLiteral("joint %1").arg(i));
        }
        // Item 0 is "no parent", and it stays shown when the parent cannot be read or is not a
        // valid other joint. With joint 2 of five selected, the items are "no parent", 0, 1, 3, 4.
        // Parent 1 is below the selection and shows item 1 + 1 = 2; parent 3 is above it, where
        // the missing joint cancels the shift, and shows item 3.
        int32_t parent = -1;
        int shown = 0;
        // The sign is tested before the casts, since -1 would turn into a huge unsigned number.
        if (ZUtils::succeeded(skeleton->getJointParent(selected, parent)) && parent >= 0 &&
            static_cast<uint32_t>(parent) < count && static_cast<uint32_t>(parent) != selected)
            shown = static_cast<uint32_t>(parent) < selected ? parent + 1 : parent;
        mCombo->setCurrentIndex(shown);
        return ZUtils::kSuccess;
    }

protected:
    // The entries after "no parent" skip the selected joint.
    void onComboActivated(int index) override
    {
        ZUtils::Ptr<Skeleton> skeleton = mPage ? mPage->skeleton() : ZUtils::Ptr<Skeleton>();
        if (!skeleton || index < 0)
            return;
        const int32_t selected = static_cast<int32_t>(mPage->selected());
        // The reverse of the sum in update. With joint 2 selected, item 2 gives joint 1, item 3
        // gives joint 3 and item 0 gives -1, no parent.
        const int32_t joint = index == 0 ? -1 : (index <= selected ? index - 1 : index);
        skeleton->setJointParent(mPage->selected(), joint);
        // The page is read again after the write, so this row shows the parent the skeleton really
        // has, even if it refused the choice.
        mPage->refresh();
    }

private:
    JointControlImpl* mPage;
    QPointer<QComboBox> mCombo;
};

ZUtils::Ptr<ControlDesc> jointValueDesc(const char* key, const char* label)
{
    return makePlainValueDesc({key, label, nullptr, nullptr}, 1);
}

class SkeletonHandlerImpl final : public SelectionPageHandler<Skeleton, JointControlImpl> {
public:
    // The descriptions are made once and shared by the pages; what belongs to one page, its
    // selection and value rows, is made in fillPage.
    SkeletonHandlerImpl()
    {
        describe("Skeleton", "Dynamic Mesh linked to a skeleton",
                 registerPictureIcon("zstudio:scene:skeleton", kSkeletonPicture, kSkeletonColours).get(),
                 {Skeleton::kIID, ZScene::CSkeleton::kCLSID});
        mPageDesc = createPageDesc("Skeleton", "Skeleton properties", "<H3>Skeleton Properties</H3><P></P>",
                                   "zstudio/scene/skeleton");
        mJointDesc = createSimpleControlDesc<JointSelector>("Joint");
        mParentDesc = createSimpleControlDesc<JointParentSelector>("Joint Parent");
        mPositionDesc = jointValueDesc(kSkeletonJointPositionKey, "Joint Position");
        mOrientationDesc = jointValueDesc(kSkeletonJointOrientationKey, "Joint Orientation");
        mScaleDesc = jointValueDesc(kSkeletonJointScaleKey, "Joint Scale");
    }

    // All five rows get the same selection object. That is how a choice in the "Joint" row reaches
    // the values and the parent row.
    void fillPage(Entry* entry, InterfaceControlGroup* group, JointControlImpl* selection) override
    {
        // The cast picks the marker interface, the one jointSelectionOf looks for when the row's
        // handler is made.
        addStateControl(group, mJointDesc.get(), entry, static_cast<JointSelection*>(selection));
        // Position and scale are both three-component vectors and share this access object; the
        // orientation has another value type and needs its own.
        const RefArgumentAccess<Skeleton, ZMath::Vec3<float>, JointControlImpl*> vector{selection};
        addValueRow(group, ZUtils::make<JointVectorValue>(nullptr, entry, mPositionDesc.get(), &getJointPosition,
                                                          &setJointPosition, vector));
        addValueRow(group, ZUtils::make<JointQuatValue>(
                               nullptr, entry, mOrientationDesc.get(), &getJointOrientation, &setJointOrientation,
                               RefArgumentAccess<Skeleton, ZMath::Quat4f, JointControlImpl*>{selection}));
        addValueRow(group, ZUtils::make<JointVectorValue>(nullptr, entry, mScaleDesc.get(), &getJointScale,
                                                          &setJointScale, vector));
        addStateControl(group, mParentDesc.get(), entry, static_cast<JointSelection*>(selection));
    }

private:
    ZUtils::Ptr<SimpleControlDesc<JointSelector>> mJointDesc;
    ZUtils::Ptr<SimpleControlDesc<JointParentSelector>> mParentDesc;
    ZUtils::Ptr<ControlDesc> mPositionDesc, mOrientationDesc, mScaleDesc;
};

// Constructed during static initialisation, this registers the handler and the descriptions of the
// interface and the class under their three ids.
const SceneEditorClasses<SkeletonHandlerImpl, SceneInterfaceDescOf<Skeleton>,
                         FlaggedClassDesc<ZScene::CSkeleton, kSkeletonClassFlags>>
    sSkeletonClasses(kSkeletonHandlerClass, Skeleton::kIID, "ZScene::Skeleton", ZScene::CSkeleton::kCLSID,
                     "ZScene::CSkeleton", "zsscene");

} // namespace

} // namespace ZStudio
