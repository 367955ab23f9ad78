// The state block's editor objects. Index:
//   StateBlockHandlerImpl         the handler: page description, the 22 state items
//   StateBlockControlHandlerImpl  the group box with one row per held state
//   StateBlockControlImpl         the page's control that makes that box
//   the descriptions and the registrations
#include <algorithm>
#include <string>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

#include "EntryGroup.h"
#include "KeptHandlersGroup.h"
#include "PropsBoxHandler.h"
#include "ShaderIcons.h"
#include "StateDescriptions.h"
#include "StateValueImpl.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zrender/StateBlock.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsframework/ControlGroups.h"
#include "zsframework/EditorHost.h"
#include "zsframework/GroupBox.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ValueVariants.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

using ZRender::StateBlock;

// The handler's page description spells out the same path as a literal, so change both together.
constexpr const char* kStateBlockHelpPath = "zstudio/scene/stateblock";

// Besides making the page, this handler is the store of the special state descriptions:
// stateAttrDesc creates it by its class id and searches what getItems returns.
class StateBlockHandlerImpl final : public SceneHandlerBase<ScenePlugin> {
public:
    StateBlockHandlerImpl()
    {
        describe("StateBlock", "Holds various data used for rendering including state values and textures",
                 registerShaderIcon("zstudio:scene:stateblock", IconPicture::Cards, "#70A0D0").get(),
                 {StateBlock::kIID, ZRender::CStateBlock::kCLSID});
        mPage = createPageDesc("StateBlock", nullptr, nullptr, "zstudio/scene/stateblock");
        // This runs inside the constructor, so makeSpecialStateDescs must not look anything up
        // through stateAttrDesc, which would ask for this same handler again.
        for (const ZUtils::Ptr<AttrDesc>& desc : makeSpecialStateDescs())
            mItems.addItem(desc.get());
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override;
    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ScenePluginBase mItems;
};

// One row while the rows are made.
struct StateRowEntry {
    // With expanded rows several entries share one value, one entry for each part of the state.
    ZUtils::Ptr<StateValueImpl> value;
    QString name;
    QString tooltip;
    ZUtils::Ptr<ControlHandler> handler;
    // Set by findRow, possibly long after the row went in, when another index of the same state
    // turns up.
    bool duplicate = false;
};

// Where the record goes in the rows ordered by state id, then index (both unsigned);
// rows of the same state with another index and the record are marked duplicates.
size_t findRow(std::vector<StateRowEntry>& rows, StateRowEntry& record)
{
    // A binary search over the open interval between low and high. With rows (5,0), (7,0), (9,0)
    // and the record (7,1), the first probe is row 1: same state, so both are marked and low
    // becomes 1. Row 2 is larger, high becomes 2, and 2 is returned.
    uint32_t id = 0;
    int32_t index = 0;
    record.value->getStateRef(id, index);
    // Compared as unsigned, an index of -1 becomes 4294967295 and sorts behind the other indices
    // of its state.
    const uint32_t slot = static_cast<uint32_t>(index);
    // low starts one before the first row, so the bounds have to be signed. With no rows the loop
    // is skipped and 0 is returned.
    long low = -1, high = static_cast<long>(rows.size());
    while (high - low > 1) {
        const long mid = (low + high) / 2;
        uint32_t rowId = 0;
        int32_t rowIndex = 0;
        rows[static_cast<size_t>(mid)].value->getStateRef(rowId, rowIndex);
        const uint32_t rowSlot = static_cast<uint32_t>(rowIndex);
        if (rowId == id && rowSlot == slot)
            return static_cast<size_t>(mid);
        // Without an exact match, the rows on both sides of the final position have been probed,
        // so a neighbour of the same state can't be missed.
        if (rowId == id) {
            rows[static_cast<size_t>(mid)].duplicate = true;
            record.duplicate = true;
        }
        if (rowId < id || (rowId == id && rowSlot < slot))
            low = mid;
        else
            high = mid;
    }
    // Equal to the number of rows when the record belongs at the end. The position holds only
    // until the next insertion.
    return static_cast<size_t>(high);
}

// Call it once all rows are placed, since a later row can still mark an earlier one. A state held
// at indices 0 and 1 is shown as its name with " [0]" and " [1]"; a state held once shows the bare
// name.
QString rowLabel(const StateRowEntry& row)
{
    if (!row.duplicate)
        return row.name;
    uint32_t id = 0;
    int32_t index = 0;
    row.value->getStateRef(id, index);
    return row.name + QStringLiteral(" [%1]").arg(static_cast<uint32_t>(index));
}

// The tooltip's default: booleans, integers and floats only.
QString defaultText(ZShell::Attribute* value)
{
    switch (value->getType()) {
    case ZShell::kAttributeBool:
        return value->getBool() ? "true" : "false";
    case ZShell::kAttributeInt:
        return QString::number(value->getInt());
    case ZShell::kAttributeUInt:
        return QString::number(value->getUInt());
    case ZShell::kAttributeFloat:
        // Six significant digits: a third reads 0.333333 and a million 1e+06.
        return QString::number(value->getFloat(), 'g', 6);
    default:
        // An empty text tells buildRows to leave the default out of the tooltip.
        return {};
    }
}

class StateBlockControlHandlerImpl final : public PropsBoxHandler {
public:
    StateBlockControlHandlerImpl(QWidget* parent, uint32_t flags, Control* control, Entry* entry)
        : PropsBoxHandler(control, new PropsGroupBox(flags & kExpandedRowsFlag, parent), kStateBlockBoxName,
                          kStateBlockHelpPath),
          mFlags(flags), mExpanded(flags & kExpandedRowsFlag), mEntry(entry)
    {
        // Without a state block behind the entry the box stays empty.
        ZUtils::Ptr<StateBlock> block = entryObject<StateBlock>(mEntry);
        if (!block)
            return;
        setOwnLabelWidth(0);
        buildRows(block.get());
    }

    ZUtils::Result update() override
    {
        // Only the existing rows are refreshed. The rows themselves are made once, in the
        // constructor, so a state added to the block later gets no row from this call.
        updateChildren();
        return ZUtils::kSuccess;
    }

private:
    // Works in two passes: the first makes and sorts the records, the second turns them into
    // labels and widgets. Labels have to wait because the duplicate marks are final only when the
    // last state has been placed.
    void buildRows(StateBlock* block)
    {
        ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> states;
        if (ZUtils::failed(block->getStates(states.put())) || !states)
            return;
        ZUtils::Ptr<WidgetParent> inside = widgetParent(mBox.data(), mFlags);
        ZDraw::CShaderStateDescriber describer;
        std::vector<StateRowEntry> rows;
        for (const ZUtils::SymbolPlusSlot& state : ZUtils::itemsOf(states.get())) {
            StateRowEntry record;
            record.value =
                ZUtils::make<StateValueImpl>(nullptr, mEntry, state.symbol, static_cast<int32_t>(state.slot));
            // A state without a description gets no row at all.
            if (!record.value || !record.value->hasDesc())
                continue;
            const char* help = describer ? describer->getStateDescription(state.symbol) : nullptr;
            QString tip = QString::fromUtf8(help ? help : record.value->getName());
            // Expanded rows leave here, before the default is looked up, so their tooltips never
            // name one.
            if (mExpanded) {
                addPartRows(rows, record.value.get(), tip, inside.get());
                continue;
            }
            if (ZShell::Attribute* fallback = record.value->getDefault()) {
                const QString shown = defaultText(fallback);
                if (!shown.isEmpty())
                    tip += QStringLiteral(" (default: %1)").arg(shown);
            }
            record.value->createHandler(inside.get(), record.handler.put());
            record.name = QString::fromUtf8(record.value->getName());
            record.tooltip = tip;
            // The position is worked out while the record is still whole; the next line moves it
            // away.
            const size_t at = findRow(rows, record);
            rows.insert(rows.begin() + static_cast<long>(at), std::move(record));
        }
        for (const StateRowEntry& row : rows) {
            QWidget* widget = nullptr;
            if (row.handler) {
                addHandler(row.handler.get());
                widget = static_cast<QWidget*>(row.handler->getWidget());
            }
            // A row whose handler is missing or has no widget still gets an empty one, so its
            // label stays in the box.
            if (!widget) {
                widget = new QWidget(mBox.data());
                widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            }
            const QString text = rowLabel(row);
            QLabel* label = mBox->addRow(text, widget);
            // When there is no help text the tip is just the name, and repeating the label as a
            // tooltip would tell nothing.
            if (!row.tooltip.isEmpty() && row.tooltip != text)
                label->setToolTip(row.tooltip);
            mLabels.emplace_back(label);
            mWidest = std::max(mWidest, label->sizeHint().width());
        }
        // The width is known only after every label has been measured.
        setOwnLabelWidth(mWidest);
    }

    // Expanded rows: a row per part of each state (each component of a vector). Each
    // part goes in before the state's rows already there, so the parts are taken from
    // the last.
    void addPartRows(std::vector<StateRowEntry>& rows, StateValueImpl* value, const QString& tip,
                     ZUtils::Unknown* inside)
    {
        for (int32_t part = value->getValueKey() - 1; part >= 0; --part) {
            StateRowEntry record;
            // The parts share one value and so one state id and index, which keeps findRow from
            // marking them as duplicates of each other.
            record.value = value;
            const char* text = value->getValueText(static_cast<uint32_t>(part));
            // A part without a text of its own falls back to the state's name.
            record.name = QString::fromUtf8(text ? text : value->getName());
            record.tooltip = tip;
            value->createValueHandler(inside, static_cast<uint32_t>(part), record.handler.put());
            const size_t at = findRow(rows, record);
            rows.insert(rows.begin() + static_cast<long>(at), std::move(record));
        }
    }

    uint32_t mFlags;
    bool mExpanded;
    Entry* mEntry;
    int32_t mWidest = 0;
};

class StateBlockControlImpl final : public KeptHandlersGroup<> {
public:
    StateBlockControlImpl(GroupDesc* page, Entry* entry) : mEntry(entry) { setDesc(page); }

protected:
    // Every call reads the parent widget and flags afresh and builds a new box from the states the
    // block holds at that moment.
    ControlHandler* makeHandler(ZUtils::Unknown* parent) override
    {
        return new (ZUtils::CAllocator::theAllocator()) StateBlockControlHandlerImpl(
            parentWidgetOf(parent), handlerFlagsOf(parent), static_cast<Control*>(this), mEntry);
    }

private:
    // Not held: the entry outlives the page.
    Entry* mEntry;
};

ZUtils::Result StateBlockHandlerImpl::createControls(const ZUtils::UUID& id, ZUtils::Unknown* object,
                                                     ZUtils::Unknown* page)
{
    if (id != StateBlock::kIID)
        return ZUtils::kSuccess;
    // The lambda makes the control for the entry it is handed. All such controls share the
    // handler's one page description.
    return addEntryControlToPage(
        object, page, [this](Entry* entry) { return ZUtils::make<StateBlockControlImpl>(mPage.get(), entry); });
}

// The handler id given here is the one stateAttrDesc creates, so the lookup of choices and colours
// depends on this registration.
const SceneEditorClasses<StateBlockHandlerImpl, SceneInterfaceDescOf<StateBlock>,
                         SceneClassDescOf<ZRender::CStateBlock>>
    sStateBlockClasses(kStateBlockHandlerClass, StateBlock::kIID, "ZRender::StateBlock", ZRender::CStateBlock::kCLSID,
                       "ZRender::CStateBlock", "zsscene");

} // namespace

} // namespace ZStudio
