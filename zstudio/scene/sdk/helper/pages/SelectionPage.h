// Pages whose rows work on one selected part of the edited object (a skeleton's joint,
// a skin holder's level): the state those rows share, how a row finds it, the steps
// that build such a page and the widgets of the row that selects the part.
//
//     class JointSelection : public ZUtils::Unknown { Z_INTERFACE(...); };
//     class JointControlImpl final : public SelectionPageState<JointSelection> { ... };
//     JointControlImpl* page = pageStateOf<JointControlImpl, JointSelection>(control);
#pragma once

#include <stdint.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "EntryChanges.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/QComboBoxSS.h"
#include "zsframework/Subscriptions.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The state of one page, shared by its rows: the edited entry and the selected part.
// It is kept by the page's group, which it re-reads after a change. It is also the
// page's listener: when the host says that the entry changed (an undone step, say),
// every row reads the object again.
template <class Selection>
class SelectionPageState : public ZUtils::Implement<Selection, ZMessage::Receiver> {
public:
    // The interface that the page's group keeps the state as.
    using SelectionInterface = Selection;

    SelectionPageState(Entry* entry, ControlGroup* group) : mEntry(entry), mGroup(group)
    {
        subscribeReceiver(this, true);
    }
    ~SelectionPageState() override { subscribeReceiver(this, false); }

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (isChangeOf(message, mEntry.get()))
            refresh();
        return ZUtils::kSuccess;
    }

    Entry* entry() const { return mEntry.get(); }
    // The entry's object with interface I; null without one.
    template <class I>
    ZUtils::Ptr<I> object() const
    {
        return entryObject<I>(mEntry.get());
    }
    uint32_t selected() const { return mSelected; }
    void select(uint32_t part) { mSelected = part; }
    // Every row of the page reads the object again.
    void refresh()
    {
        if (mGroup)
            mGroup->updateHandlers();
    }

private:
    ZUtils::Ptr<Entry> mEntry;
    // Not held: the group keeps this state.
    ControlGroup* mGroup;
    uint32_t mSelected = 0;
};

// The page state (of class State, answering Selection) that an entry control carries
// as its extra object; null without one. The group keeps the state as long as the
// control's page.
template <class State, class Selection>
State* pageStateOf(Control* control)
{
    ZUtils::Ptr<EntryControl> entryControl;
    ZUtils::Ptr<ZUtils::Unknown> context;
    ZUtils::Ptr<Selection> selection;
    if (!control || ZUtils::failed(entryControl.query(control)) ||
        ZUtils::failed(entryControl->getContext(context.put())) || !context ||
        ZUtils::failed(selection.query(context.get())))
        return nullptr;
    return static_cast<State*>(selection.get());
}

// Such a page's createControls: a new group of the page description for the interface
// id, filled by `fill` with the rows on the edited entry, is added to the host's page.
// kNoInterface without an entry or a page, the host's result when the group cannot be
// made.
using SelectionPageFill = std::function<void(Entry* entry, InterfaceControlGroup* group)>;
ZUtils::Result buildSelectionPage(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page,
                                  GroupDesc* description, const SelectionPageFill& fill);

// A host control (the entry control) of the description on the entry, carrying the
// page state (none when null); nothing when the host makes none.
void addStateControl(ControlGroup* group, ControlDesc* description, Entry* entry, ZUtils::Unknown* state);
// The table's page of the object with, after its values, what `addControls` adds on
// the object's entry (lists, previews, toggles).
using EntryControlsMaker = std::function<void(InterfaceControlGroup* group, Entry* entry)>;
ZUtils::Result buildWithEntryControls(const ValueGroupTable& table, const ZUtils::UUID& id, ZUtils::Unknown* object,
                                      ZUtils::Unknown* page, const EntryControlsMaker& addControls);
// ... with one host control of the description on the object's entry (no page state).
ZUtils::Result buildWithControl(const ValueGroupTable& table, const ZUtils::UUID& id, ZUtils::Unknown* object,
                                ZUtils::Unknown* page, ControlDesc* control);

// The value as a row of the group; nothing for a value that could not be made.
template <class V>
void addValueRow(ControlGroup* group, const ZUtils::Ptr<V>& value)
{
    if (value)
        group->addControl(static_cast<Value*>(value.get()));
}

// A selector row: small square buttons, then a combo box that takes the rest.
struct SelectorRow {
    QWidget* row = nullptr;
    // In the order given.
    std::vector<QPushButton*> buttons;
    QComboBox* combo = nullptr;
};

// The row named `rowName` in the parent, with a button for each (text, name) pair and
// the combo box named `comboName`.
SelectorRow makeSelectorRow(QWidget* parent, const char* rowName,
                            std::initializer_list<std::pair<const char*, const char*>> buttons, const char* comboName);

// Fills the combo box with the levels ("level 0 out of 2" ..., or "no levels") and
// selects one; the caller keeps its signals blocked.
void fillLevelChoice(QComboBox* combo, uint32_t levels, uint32_t selected);

// A "Level" row of a page whose state is Page (a SelectionPageState): the buttons
// given, then the levels ("level 0 out of 2", or "no levels"); choosing one selects
// it and every row reads the object again. The row connects its buttons (mButtons, in
// the order given) and updates itself once it is built.
template <class Page>
class LevelSelectorBase : public QComboBoxSS, public ControlHandlerBase<ZUtils::Implement<ControlHandler>> {
public:
    ~LevelSelectorBase() override { delete mRow.data(); }

    void* getWidget() override { return mRow.data(); }

    ZUtils::Result update() override
    {
        if (!mRow || !mPage)
            return ZUtils::kSuccess;
        const QSignalBlocker quiet(mCombo);
        fillLevelChoice(mCombo, levelCount(), selectedLevel());
        return ZUtils::kSuccess;
    }

protected:
    LevelSelectorBase(ZUtils::Unknown* parent, Control* control, Page* page, const char* rowName,
                      std::initializer_list<std::pair<const char*, const char*>> buttons)
        : ControlHandlerBase(control), mPage(page)
    {
        const SelectorRow made = makeSelectorRow(parentWidgetOf(parent), rowName, buttons, "levels");
        mRow = made.row;
        mButtons = made.buttons;
        mCombo = made.combo;
        installPopupHelp(mCombo);
        QObject::connect(mCombo, &QComboBox::activated, this, &QComboBoxSS::onSlotComboActivated);
    }

    void onComboActivated(int index) override
    {
        if (!mPage || index < 0)
            return;
        mPage->select(static_cast<uint32_t>(index));
        mPage->refresh();
    }

    // The levels the row offers, and the selected one.
    virtual uint32_t levelCount() = 0;
    virtual uint32_t selectedLevel() = 0;

    Page* const mPage;
    QPointer<QWidget> mRow;
    std::vector<QPushButton*> mButtons;

private:
    QComboBox* mCombo = nullptr;
};

} // namespace ZStudio
