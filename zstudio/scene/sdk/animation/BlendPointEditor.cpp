/*
 * Lets the user edit a blend point: its animation, its list of dimensions and the position of the
 * selected dimension. The rows of a page share one DimensionControlImpl, which holds the selected
 * index; DimensionSelector changes it, and getPosition and setPosition read it. Dimensions are
 * always read as a whole, changed in a local copy and written back as a whole. Removing goes
 * through RemoveDimensionAction so that it can be undone, while adding and renaming write
 * directly. A typed name stays pending until the box loses focus or another operation starts, and
 * that operation commits it first.
 */
#include <stdio.h>

#include <string>
#include <vector>

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "AnimationPictures.h"
#include "EntryChanges.h"
#include "SelectionPage.h"
#include "SelectionPageHandler.h"
#include "SymbolNames.h"
#include "zanimation/Blend.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/Actions.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/ComboList.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/Subscriptions.h"
#include "zsscene/AnimationEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

using ZAnimation::AnimationBlendPoint;

// A blend point's dimensions: symbol ids and positions, index by index.
struct Dimensions {
    // Both vectors must have the same length: writeDimensions passes only the size of ids, and it
    // counts for positions as well.
    std::vector<uint32_t> ids;
    std::vector<float> positions;
};

// Passing null arrays asks for the count alone. A null point or a failed call counts as no
// dimensions.
uint32_t dimensionCount(AnimationBlendPoint* point)
{
    uint32_t count = 0;
    return point && ZUtils::succeeded(point->getCoordinates(&count, nullptr, nullptr)) ? count : 0;
}

// Works in two calls, one for the count and one for the data. The result is empty for a null
// point, for a point without dimensions and for a failed read, so callers that must tell these
// apart test the point themselves.
Dimensions readDimensions(AnimationBlendPoint* point)
{
    Dimensions read;
    uint32_t count = dimensionCount(point);
    if (count == 0)
        return read;
    read.ids.resize(count);
    read.positions.resize(count);
    if (ZUtils::failed(point->getCoordinates(&count, read.ids.data(), read.positions.data())))
        return {};
    // The second call receives count by address too, so both vectors are fitted to the number it
    // reports.
    read.ids.resize(count);
    read.positions.resize(count);
    return read;
}

// Replaces the whole set of dimensions. The point is used without a test, so the caller must have
// ruled out null.
ZUtils::Result writeDimensions(AnimationBlendPoint* point, const Dimensions& dimensions)
{
    return point->setCoordinates(static_cast<uint32_t>(dimensions.ids.size()), dimensions.ids.data(),
                                 dimensions.positions.data());
}

// Gives the id for a name, or 0 when there is no symbol manager.
uint32_t symbolOf(const char* text)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(text) : 0;
}

// The page state of a blend point: the dimension its rows work on.
class DimensionSelection : public ZUtils::Unknown {
public:
    Z_INTERFACE(DimensionSelection, ZUtils::Unknown, "{0B5E2C71-6D3A-4E8F-A1C4-93D27B6E5F08}");
};

// One object serves a whole page: the "Dimension" row and the position row both work on its
// selection.
class DimensionControlImpl final : public SelectionPageState<DimensionSelection> {
public:
    using SelectionPageState::SelectionPageState;

    // The selected dimension, kept below the number of dimensions while there are some.
    uint32_t dimension()
    {
        // The selection can point past the end after a removal. With three dimensions and index 2
        // selected, removing the last leaves a count of 2, and the selection moves to 1. With no
        // dimensions it is left as it is, so the result is then no valid index.
        const uint32_t count = dimensionCount(object<AnimationBlendPoint>().get());
        if (count > 0 && selected() >= count)
            select(count - 1);
        return selected();
    }
};

// Taking one dimension out of a blend point; the undo puts its symbol and position back
// at the same index (at the end at most, when dimensions went meanwhile).
class RemoveDimensionAction final : public ActionBase<> {
public:
    // Nothing is changed yet. The symbol and position are filled in by redo, which has to run
    // before undo.
    RemoveDimensionAction(Entry* entry, uint32_t index) : ActionBase(""), mEntry(entry), mIndex(index) {}

    const char* getDescription() override
    {
        // Built on the first call and then kept. It uses mSymbol, so the first call has to come
        // after redo for the right name to appear.
        if (mDescription.empty()) {
            const std::string name = entryDisplayName(mEntry.get());
            const std::string symbol = symbolName(mSymbol);
            // The fixed words take 23 characters and the terminator one more, so 32 extra bytes
            // suffice. The second resize cuts the string to the length that snprintf returns.
            mDescription.resize(name.size() + symbol.size() + 32);
            mDescription.resize(
                static_cast<size_t>(snprintf(mDescription.data(), mDescription.size(), "Remove dimension '%s' of %s",
                                             symbol.c_str(), name.c_str())));
        }
        return mDescription.c_str();
    }

    // kFailure, with nothing changed, when the index is gone.
    ZUtils::Result redo() override
    {
        // The point is looked up from the entry on every run; the action holds on to the entry,
        // not to the point.
        ZUtils::Ptr<AnimationBlendPoint> point = pointOf();
        Dimensions dimensions = readDimensions(point.get());
        if (!point || mIndex >= dimensions.ids.size())
            return ZUtils::kFailure;
        // The values are saved afresh on each redo, so undo restores what this run took out, even
        // if the dimension was renamed or moved in the meantime.
        mSymbol = dimensions.ids[mIndex];
        mPosition = dimensions.positions[mIndex];
        dimensions.ids.erase(dimensions.ids.begin() + mIndex);
        dimensions.positions.erase(dimensions.positions.begin() + mIndex);
        const ZUtils::Result written = writeDimensions(point.get(), dimensions);
        changed();
        return written;
    }

    ZUtils::Result undo() override
    {
        ZUtils::Ptr<AnimationBlendPoint> point = pointOf();
        if (!point)
            return ZUtils::kFailure;
        Dimensions dimensions = readDimensions(point.get());
        // The lowered index is kept, so a later redo removes the dimension from where it was
        // actually put back. If the index was 2 and one dimension is left, it becomes 1, the
        // dimension goes in at the end, and redo takes out index 1.
        if (dimensions.ids.size() < mIndex)
            mIndex = static_cast<uint32_t>(dimensions.ids.size());
        dimensions.ids.insert(dimensions.ids.begin() + mIndex, mSymbol);
        dimensions.positions.insert(dimensions.positions.begin() + mIndex, mPosition);
        const ZUtils::Result written = writeDimensions(point.get(), dimensions);
        changed();
        return written;
    }

private:
    ZUtils::Ptr<AnimationBlendPoint> pointOf() const { return entryObject<AnimationBlendPoint>(mEntry.get()); }
    // Used by both directions, since an undo alters the entry just as a redo does.
    void changed()
    {
        markModified({mEntry.get()});
        announceEntryChanged(mEntry.get());
    }

    ZUtils::Ptr<Entry> mEntry;
    uint32_t mIndex;
    uint32_t mSymbol = 0;
    float mPosition = 0.0f;
    std::string mDescription;
};

// The "Dimension" row: "+", remove, and the point's dimensions in an editable box
// ("no dimensions" when it has none). A typed name renames the selected dimension
// when the box loses focus or before any other change.
class DimensionSelector final : public QComboListSS, public ControlHandlerBase<ZUtils::Implement<ControlHandler>> {
public:
    // The page state is found through the control, which is how this row and the position row come
    // to share one selection. The last parameter is not used.
    DimensionSelector(ZUtils::Unknown* parent, Control* control, int32_t)
        : ControlHandlerBase(control), mPage(pageStateOf<DimensionControlImpl, DimensionSelection>(control))
    {
        const SelectorRow made = makeSelectorRow(parentWidgetOf(parent), kBlendPointDimensionRow,
                                                 {{"+", "add"}, {"-", "remove"}}, "dimensions");
        mRow = made.row;
        // The buttons come in the order of the list above: 0 is "+", 1 is remove.
        mRemove = made.buttons[1];
        mCombo = made.combo;
        mCombo->setEditable(true);
        // Without this, pressing Enter would add the typed text to the list as a new item, while
        // the list has to mirror the point's dimensions index by index.
        mCombo->setInsertPolicy(QComboBox::NoInsert);
        mRow->setFocusPolicy(Qt::StrongFocus);
        installPopupHelp(mCombo);
        connect(mCombo, made.buttons[0], mRemove);
        // The filter reports when the line edit loses focus, which is the moment a typed name is
        // committed. A box has a line edit only while it is editable.
        if (QLineEdit* line = mCombo->lineEdit())
            line->installEventFilter(this);
        update();
    }
    ~DimensionSelector() override
    {
        // A name still being typed is written before the widgets go away.
        commitRename();
        if (mCombo && mCombo->lineEdit())
            mCombo->lineEdit()->removeEventFilter(this);
        // If Qt has already destroyed the row along with its parent, the QPointer is null and the
        // delete does nothing.
        delete mRow.data();
    }

    void* getWidget() override { return mRow.data(); }

    ZUtils::Result update() override
    {
        // This must come first: refilling the box below would discard the typed text.
        commitRename();
        if (!mRow || !mPage)
            return ZUtils::kSuccess;
        ZUtils::Ptr<AnimationBlendPoint> point = mPage->object<AnimationBlendPoint>();
        const Dimensions dimensions = readDimensions(point.get());
        // Clearing and refilling would otherwise emit the box's signals and look like a choice or
        // a rename by the user.
        const QSignalBlocker quiet(mCombo);
        if (dimensions.ids.empty()) {
            mCombo->clear();
            // The placeholder must not be open to renaming. Turning editing off also destroys the
            // line edit, together with the event filter installed on it.
            mCombo->setEditable(false);
            mCombo->addItem("no dimensions");
            mRemove->setEnabled(false);
            mCurrentText.clear();
            return ZUtils::kSuccess;
        }
        // dimension() and not selected(), so the index is inside the list that is about to be
        // shown.
        const uint32_t selected = mPage->dimension();
        // Coming back from the placeholder, the box gets a new line edit, so the filter has to be
        // installed again or leaving the box would no longer commit a name.
        if (!mCombo->isEditable()) {
            mCombo->setEditable(true);
            mCombo->setInsertPolicy(QComboBox::NoInsert);
            mCombo->lineEdit()->installEventFilter(this);
        }
        mCombo->clear();
        for (uint32_t id : dimensions.ids)
            mCombo->addItem(QString::fromStdString(symbolName(id)));
        mCombo->setCurrentIndex(static_cast<int>(selected));
        // Remembered so that onNameChanged can tell typed text from the text put here.
        mCurrentText = mCombo->currentText();
        mRemove->setEnabled(true);
        return ZUtils::kSuccess;
    }

    void onActivated(int index) override
    {
        if (!mPage || index < 0)
            return;
        // The pending name belongs to the dimension selected so far, so it is written before the
        // selection moves on.
        commitRename();
        mPage->select(static_cast<uint32_t>(index));
        mPage->refresh();
    }

    // A dimension named after the first symbol that the point does not use yet.
    void onAdd() override
    {
        if (!mPage)
            return;
        // Done before the dimensions are read, so that the new name is compared with the typed one
        // too, and the write below does not work from an old copy.
        commitRename();
        ZUtils::Ptr<AnimationBlendPoint> point = mPage->object<AnimationBlendPoint>();
        if (!point)
            return;
        Dimensions dimensions = readDimensions(point.get());
        uint32_t symbol = symbolOf("NewSymbol");
        // If the point already uses NewSymbol and NewSymbol_2, the loop tries NewSymbol_2, finds
        // it taken, and stops at NewSymbol_3.
        for (int attempt = 2; isUsed(dimensions, symbol); ++attempt)
            symbol = symbolOf(("NewSymbol_" + std::to_string(attempt)).c_str());
        dimensions.ids.push_back(symbol);
        dimensions.positions.push_back(0.0f);
        if (ZUtils::failed(writeDimensions(point.get(), dimensions)))
            return;
        markModified({mPage->entry()});
        // The new dimension is the last one, so it becomes the selected one, and refresh then
        // shows its position of 0.
        mPage->select(static_cast<uint32_t>(dimensions.ids.size() - 1));
        mPage->refresh();
    }

    void onRemove() override
    {
        if (!mPage)
            return;
        commitRename();
        // Needed because dimension() gives no valid index for a point without dimensions.
        if (dimensionCount(mPage->object<AnimationBlendPoint>().get()) == 0)
            return;
        ZUtils::Ptr<RemoveDimensionAction> action =
            ZUtils::make<RemoveDimensionAction>(mPage->entry(), mPage->dimension());
        // The removal itself is left to recordAction; nothing here calls redo.
        if (action)
            recordAction(action.get());
        // The refresh runs even if no action could be made. When the last dimension was removed,
        // it is dimension() that moves the selection back into the list.
        mPage->refresh();
    }

    void onNameChanged(const QString& text) override
    {
        // Text equal to what is shown is of no interest unless a rename is pending; in that case
        // the user may have typed the way back to the old name, which the next test has to see.
        if (!mPage || (!mRenamePending && text == mCurrentText))
            return;
        // Choosing another dimension shows its name first: no rename.
        if (mCombo && mCombo->currentIndex() >= 0 && text == mCombo->itemText(mCombo->currentIndex())) {
            // This also cancels a rename that has been undone by hand: "Speed" typed into "Speeds"
            // is pending, and deleting the "s" matches the item again.
            mRenamePending = false;
            return;
        }
        mRenamePending = true;
        mRenameText = text;
        // The index is stored along with the text, so the name reaches the dimension it was typed
        // for even if the selection changes before the commit.
        mRenameIndex = mPage->selected();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            commitRename();
        // The event is passed on, so the line edit still handles its own loss of focus.
        return QComboListSS::eventFilter(watched, event);
    }

private:
    static bool isUsed(const Dimensions& dimensions, uint32_t symbol)
    {
        for (uint32_t id : dimensions.ids) {
            if (id == symbol)
                return true;
        }
        return false;
    }

    // A rename whose dimension is gone is dropped; a rename is no undo step.
    void commitRename()
    {
        if (!mRenamePending)
            return;
        // Cleared before anything is written. Should the announcement below lead back to update,
        // the nested call returns at once instead of committing a second time.
        mRenamePending = false;
        ZUtils::Ptr<AnimationBlendPoint> point = mPage ? mPage->object<AnimationBlendPoint>() : nullptr;
        Dimensions dimensions = readDimensions(point.get());
        const std::string text = mRenameText.toLatin1().toStdString();
        // An empty name is dropped as well, and the dimension keeps the one it had.
        if (!point || mRenameIndex >= dimensions.ids.size() || text.empty())
            return;
        // Only the symbol is replaced; the position at the same index stays.
        dimensions.ids[mRenameIndex] = symbolOf(text.c_str());
        if (ZUtils::succeeded(writeDimensions(point.get(), dimensions))) {
            mCurrentText = mRenameText;
            markModified({mPage->entry()});
            announceEntryChanged(mPage->entry());
        }
    }

    // Not owned, and null when the control has no page state; the methods that use it test it
    // first.
    DimensionControlImpl* mPage;
    // The widgets belong to Qt's parent and child tree and may be destroyed from there, which sets
    // these pointers to null.
    QPointer<QWidget> mRow;
    QPointer<QComboBox> mCombo;
    QPointer<QPushButton> mRemove;
    // The text last put into the box by update or last written by a rename.
    QString mCurrentText;
    bool mRenamePending = false;
    QString mRenameText;
    uint32_t mRenameIndex = 0;
};

// The selected dimension's position: 0 (and ignored when written) while the point has
// no such dimension.
float getPosition(DimensionControlImpl* page, AnimationBlendPoint* point)
{
    const Dimensions dimensions = readDimensions(point);
    // The plain selection is used, without the adjustment that dimension() makes, so the index has
    // to be compared with the size.
    const uint32_t index = page->selected();
    return index < dimensions.positions.size() ? dimensions.positions[index] : 0.0f;
}

ZUtils::Result setPosition(DimensionControlImpl* page, AnimationBlendPoint* point, float position)
{
    Dimensions dimensions = readDimensions(point);
    const uint32_t index = page->selected();
    // This also covers a null point: its dimensions read as empty, so no index passes and
    // writeDimensions is not reached.
    if (index >= dimensions.positions.size())
        return ZUtils::kSuccess;
    dimensions.positions[index] = position;
    return writeDimensions(point, dimensions);
}

using PositionValue = AdaptArgFnValueImpl<AnimationBlendPoint, float, DimensionControlImpl*>;

// The descriptions are made once in the constructor and reused for every page that fillPage
// builds.
class AnimationBlendPointHandlerImpl final : public SelectionPageHandler<AnimationBlendPoint, DimensionControlImpl> {
public:
    AnimationBlendPointHandlerImpl()
    {
        describe("AnimationBlendPoint", "An Animation positioned within a set of blend dimensions.",
                 registerAnimationIcon("zstudio:scene:animationblendpoint", AnimationPicture::BlendPoint).get(),
                 {AnimationBlendPoint::kIID, ZAnimation::CAnimationBlendPoint::kCLSID});
        mPageDesc = createPageDesc("AnimationBlendPoint", nullptr, nullptr, "zstudio/scene/animationblendpoint");
        mAnimationDesc = makeObjectValueDesc({kBlendPointAnimationKey, "Animation", "The animation", nullptr},
                                             ZAnimation::Animation::kIID, 1, true, true);
        mDimensionDesc = createSimpleControlDesc<DimensionSelector>("Dimension");
        mPositionDesc = makePlainValueDesc(
            {kBlendPointDimensionPositionKey, "Dimension Position", "The position of the selected dimension", nullptr},
            1);
    }

    // The animation, the "Dimension" row and the selected dimension's position.
    void fillPage(Entry* entry, InterfaceControlGroup* group, DimensionControlImpl* selection) override
    {
        addValueRow(group, ZUtils::make<PtrFnValueImpl<AnimationBlendPoint, ZAnimation::Animation>>(
                               nullptr, entry, mAnimationDesc.get(), &AnimationBlendPoint::getAnimation,
                               &AnimationBlendPoint::setAnimation));
        // The state is handed over as DimensionSelection, the same interface through which
        // DimensionSelector's constructor asks for it.
        addStateControl(group, mDimensionDesc.get(), entry, static_cast<DimensionSelection*>(selection));
        // The selection travels as the extra argument and arrives as the page parameter of
        // getPosition and setPosition, so this row follows the dimension chosen in the row above.
        addValueRow(group, ZUtils::make<PositionValue>(
                               nullptr, entry, mPositionDesc.get(), &getPosition, &setPosition,
                               ArgumentAccess<AnimationBlendPoint, float, DimensionControlImpl*>{selection}));
    }

private:
    ZUtils::Ptr<ControlDesc> mAnimationDesc, mPositionDesc;
    ZUtils::Ptr<SimpleControlDesc<DimensionSelector>> mDimensionDesc;
};

// Registers the handler and the descriptions of the interface and the class in one object, each
// under its own id.
const SceneEditorClasses<AnimationBlendPointHandlerImpl, SceneInterfaceDescOf<AnimationBlendPoint>,
                         SceneClassDescOf<ZAnimation::CAnimationBlendPoint>>
    sAnimationBlendPointClasses(kAnimationBlendPointHandlerClass, AnimationBlendPoint::kIID,
                                "ZAnimation::AnimationBlendPoint", ZAnimation::CAnimationBlendPoint::kCLSID,
                                "ZAnimation::CAnimationBlendPoint", "zsscene");

} // namespace

} // namespace ZStudio
