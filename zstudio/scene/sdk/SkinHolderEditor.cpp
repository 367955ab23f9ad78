#include "zsscene/SkinHolderEditor.h"

#include <string>

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "PictureXpm.h"
#include "zrender/StateBlock.h"
#include "zscenerenderables/SkinHolder.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/QComboBoxSS.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::SkinHolder;

constexpr uint32_t kSkinHolderClassFlags = 2;
constexpr int kButtonSide = 22;

// A skin holder: three limbs of falling detail.
constexpr const char* kSkinHolderPicture[] = {
    "                ", " oooo           ", " o##oo          ", " oo##oo         ",
    "  oo##oo        ", "   oooo  ooo    ", "         o#oo   ", "         oo#oo  ",
    "          ooo   ", "                ", "           oo   ", "           o#o  ",
    "            oo  ", "                ", "                ", "                ",
};

std::string skinHolderXpm(int scale)
{
    return pictureXpm(kSkinHolderPicture, "  c None\n# c #605040\no c #E0B090\n", 3, scale);
}

// The state of one skin-holder page: the selected level and the page's level count,
// which may exceed the holder's by levels that hold no mesh data yet. It is kept by
// the page's group, which it re-reads after a change.
class LevelSelection : public ZUtils::Unknown {
public:
    Z_INTERFACE(LevelSelection, ZUtils::Unknown, "{A9CDE7A2-6C1A-4192-A904-B08CC271CFF9}");
};

class LevelControlImpl final : public ZUtils::Implement<LevelSelection> {
public:
    LevelControlImpl(uint32_t levels, ControlGroup* group) : mLevels(levels), mGroup(group) {}

    uint32_t selected() const { return mSelected; }
    void select(uint32_t level) { mSelected = level; }
    uint32_t levelCount() const { return mLevels; }
    void setLevelCount(uint32_t levels) { mLevels = levels; }
    void refresh()
    {
        if (mGroup)
            mGroup->updateHandlers();
    }

private:
    uint32_t mSelected = 0;
    uint32_t mLevels;
    // Not held: the group keeps this state.
    ControlGroup* mGroup;
};

LevelControlImpl* selectionOf(Control* control)
{
    ZUtils::Ptr<EntryControl> entryControl;
    ZUtils::Ptr<ZUtils::Unknown> context;
    ZUtils::Ptr<LevelSelection> selection;
    if (!control || ZUtils::failed(entryControl.query(control)) ||
        ZUtils::failed(entryControl->getContext(context.put())) || !context ||
        ZUtils::failed(selection.query(context.get())))
        return nullptr;
    // The group keeps the state as long as the control's page.
    return static_cast<LevelControlImpl*>(selection.get());
}

// The selected level's distance; 0 for a level the holder does not have.
float getLevelTransitionDistance(LevelControlImpl* page, SkinHolder* holder)
{
    return page->selected() < holder->getLevelCount() ? holder->getLevelDistance(page->selected()) : 0.0f;
}

// Ignored (0) for a level the holder does not have.
ZUtils::Result setLevelTransitionDistance(LevelControlImpl* page, SkinHolder* holder, float distance)
{
    if (page->selected() >= holder->getLevelCount())
        return ZUtils::kSuccess;
    return holder->setLevelDistance(page->selected(), distance);
}

using TransitionValue = AdaptArgFnValueImpl<SkinHolder, float, LevelControlImpl*>;

// The "Level" row: "+" then the page's levels ("level 0 out of 2", or "no levels").
class LevelSelector final : public QComboBoxSS, public ControlHandlerBase<ZUtils::Implement<ControlHandler>> {
public:
    LevelSelector(ZUtils::Unknown* parent, Control* control, int32_t)
        : ControlHandlerBase(control), mPage(selectionOf(control))
    {
        mRow = new QWidget(parentWidgetOf(parent));
        mRow->setObjectName(kSkinHolderLevelRow);
        auto* layout = new QHBoxLayout(mRow);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* add = new QPushButton("+", mRow);
        add->setObjectName("add");
        add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        add->setMaximumSize(kButtonSide, kButtonSide);
        layout->addWidget(add);
        mCombo = new QComboBox(mRow);
        mCombo->setObjectName("levels");
        mCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(mCombo, 1);
        installPopupHelp(mCombo);
        QObject::connect(mCombo, &QComboBox::activated, this, &QComboBoxSS::onSlotComboActivated);
        QObject::connect(add, &QPushButton::clicked, mRow, [this] { onClicked(); });
        update();
    }
    ~LevelSelector() override { delete mRow.data(); }

    void* getWidget() override { return mRow.data(); }

    ZUtils::Result update() override
    {
        if (!mRow || !mPage)
            return ZUtils::kSuccess;
        const QSignalBlocker quiet(mCombo);
        mCombo->clear();
        const uint32_t levels = mPage->levelCount();
        if (levels == 0) {
            mCombo->addItem("no levels");
            return ZUtils::kSuccess;
        }
        for (uint32_t i = 0; i < levels; ++i)
            mCombo->addItem(QStringLiteral("level %1 out of %2").arg(i).arg(levels));
        mCombo->setCurrentIndex(static_cast<int>(mPage->selected()));
        return ZUtils::kSuccess;
    }

protected:
    void onComboActivated(int index) override
    {
        if (!mPage || index < 0)
            return;
        mPage->select(static_cast<uint32_t>(index));
        mPage->refresh();
    }

private:
    // A new empty level, selected.
    void onClicked()
    {
        if (!mPage)
            return;
        const uint32_t levels = mPage->levelCount();
        mPage->select(levels);
        mPage->setLevelCount(levels + 1);
        mPage->refresh();
    }

    LevelControlImpl* mPage;
    QPointer<QWidget> mRow;
    QComboBox* mCombo = nullptr;
};

class SkinHolderHandlerImpl final : public SceneHandlerBase<> {
public:
    SkinHolderHandlerImpl()
    {
        setName("SkinHolder");
        setDescription("Optimised skin and skeleton for multiple levels of detail.");
        setIcon(registerIcon("zstudio:scene:skinholder", skinHolderXpm(1).c_str(), skinHolderXpm(2).c_str()).get());
        addUUID(SkinHolder::kIID);
        addUUID(ZScene::CSkinHolder::kCLSID);
        mPageDesc = createPageDesc("SkinHolder", "SkinHolder properties", nullptr);
        mJointsDesc = makePlainValueDesc(
            {kSkinHolderJointCountKey, "Joints", "The number of joints of the SkinHolder", nullptr}, 0);
        mTransitionDesc = makeFloatValueDesc({kSkinHolderTransitionKey, "Level Transition Distance", nullptr, nullptr},
                                             3, 0.0f, 3.4028235e38f, 1.0f);
        mStateBlockDesc =
            makeObjectValueDesc({kSkinHolderStateBlockKey, "State block", "The override state block", nullptr},
                                ZRender::StateBlock::kIID, 1, true, true);
        mLevelDesc = createSimpleControlDesc<LevelSelector>("Level");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != SkinHolder::kIID)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ControlGroup> pageGroup;
        if (!object || !page || ZUtils::failed(entry.query(object)) || ZUtils::failed(pageGroup.query(page)))
            return ZUtils::kNoInterface;
        ZUtils::Ptr<InterfaceControlGroup> group;
        const ZUtils::Result made = group.create(kInterfaceControlGroupClass);
        if (ZUtils::failed(made))
            return made;
        group->setDesc(mPageDesc.get());
        group->setInterfaceId(id);
        ZUtils::Ptr<SkinHolder> holder;
        entry->getObject(SkinHolder::kIID, holder.putVoid());
        ZUtils::Ptr<LevelControlImpl> selection =
            ZUtils::make<LevelControlImpl>(holder ? holder->getLevelCount() : 0, group.get());
        group->addValue(static_cast<LevelSelection*>(selection.get()));
        addValue(group.get(), ZUtils::make<FnValueImpl<SkinHolder, uint32_t>>(nullptr, entry.get(), mJointsDesc.get(),
                                                                              &SkinHolder::getBoneCount, nullptr));
        ZUtils::Ptr<EntryControl> level;
        if (ZUtils::succeeded(level.create(kEntryControlClass)) && level) {
            level->setDesc(mLevelDesc.get());
            level->setEntry(entry.get());
            level->setContext(static_cast<LevelSelection*>(selection.get()));
            group->addControl(level.get());
        }
        addValue(group.get(),
                 ZUtils::make<TransitionValue>(nullptr, entry.get(), mTransitionDesc.get(), &getLevelTransitionDistance,
                                               &setLevelTransitionDistance,
                                               ArgumentAccess<SkinHolder, float, LevelControlImpl*>{selection.get()}));
        addValue(group.get(), ZUtils::make<PtrFnValueImpl<SkinHolder, ZRender::StateBlock>>(
                                  nullptr, entry.get(), mStateBlockDesc.get(), &SkinHolder::getOverrides,
                                  &SkinHolder::setOverrides));
        return pageGroup->addControl(group.get());
    }

private:
    template <class V>
    static void addValue(ControlGroup* group, const ZUtils::Ptr<V>& value)
    {
        if (value)
            group->addControl(static_cast<Value*>(value.get()));
    }

    ZUtils::Ptr<GroupDesc> mPageDesc;
    ZUtils::Ptr<ControlDesc> mJointsDesc, mTransitionDesc, mStateBlockDesc;
    ZUtils::Ptr<SimpleControlDesc<LevelSelector>> mLevelDesc;
};

class SkinHolderSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    SkinHolderSceneInterfaceDescBase0() { setId(SkinHolder::kIID); }
};

class SkinHolderSceneInterfaceDescBase final : public SkinHolderSceneInterfaceDescBase0 {
public:
    SkinHolderSceneInterfaceDescBase() { addBaseId(ZScene::Node::kIID); }
};

class CSkinHolderSceneClassDescBase0 : public SceneClassDescBase {
public:
    CSkinHolderSceneClassDescBase0() { setClassId(ZScene::CSkinHolder::kCLSID); }
};

class CSkinHolderSceneClassDescBase final : public CSkinHolderSceneClassDescBase0 {
public:
    CSkinHolderSceneClassDescBase() { setFlags(kSkinHolderClassFlags); }
};

template <class T>
using Singleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<SkinHolderHandlerImpl> sHandler(kSkinHolderHandlerClass, "ZStudio::SkinHolderHandlerImpl",
                                                "SkinHolderHandler", "zsscene");
const Singleton<SkinHolderSceneInterfaceDescBase> sInterfaceDesc(skinHolderInterfaceDescClass(),
                                                                 "SkinHolderSceneInterfaceDescBase",
                                                                 "SceneInterfaceDescBase implementation for SkinHolder",
                                                                 "zsscene");
const Singleton<CSkinHolderSceneClassDescBase> sClassDesc(skinHolderClassDescClass(), "CSkinHolderSceneClassDescBase",
                                                          "SceneClassDescBase implementation for CSkinHolder",
                                                          "zsscene");

} // namespace

const ZUtils::UUID& skinHolderInterfaceDescClass()
{
    static const ZUtils::UUID id = descriptionClassId(SkinHolder::kIID, "ZScene::SkinHolder");
    return id;
}

const ZUtils::UUID& skinHolderClassDescClass()
{
    static const ZUtils::UUID id = descriptionClassId(ZScene::CSkinHolder::kCLSID, "ZScene::CSkinHolder");
    return id;
}

} // namespace ZStudio
