// Entry lists on property pages: a control that shows the entries an edited object
// refers to (the zones of a level, the mesh data of a mesh), one row each, and lets
// the user add one ("+" beside a choice box of the candidates, filled when it is
// first opened, with "<create new object>" first when the list can make objects),
// remove one ("Remove from list" in the row's menu), rename one in place (through the
// host's "zstudio:entry.name" command; a refused name is put back) and open one by a
// double click. The menu of an embedded object's row offers its own commands (its
// editor), through the entry the host gives it inside the owner. A concrete handler
// says which objects are listed and which entries may be added, and how a reference is
// added or removed, and calls start() once made:
//
//     class ZonesHandler final : public ZStudio::EntryListHandlerBase {
//         std::vector<ZUtils::Ptr<ZStudio::Entry>> listCandidates() override;
//         bool isCandidate(ZStudio::Entry* entry) override;
//         std::vector<ZUtils::Ptr<ZUtils::Unknown>> listEntries(ZStudio::Entry* owner) override;
//         ZUtils::Result changeEntry(bool add, ZStudio::Entry* owner, ZStudio::Entry* entry,
//                                    uint32_t index) override;
//     };
//
// It follows the host: entries that appear or go, are renamed or moved refresh the
// candidates; a change of the owner refreshes the list; a request to unlink an entry
// (kEntryNoticeMessage) removes its first row.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/CommandBases.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

// Told before a SmallComboBox opens its list.
class PopupListener {
public:
    virtual ~PopupListener() = default;
    virtual void aboutToPopup() = 0;
};

// A choice box 100 wide by its size hint (and no minimum) that tells its listener
// before it opens.
class SmallComboBox final : public QComboBox {
public:
    explicit SmallComboBox(QWidget* parent) : QComboBox(parent) {}
    void setPopupListener(PopupListener* listener) { mListener = listener; }
    QSize sizeHint() const override { return {kWidthHint, QComboBox::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QComboBox::minimumSizeHint().height()}; }
    void showPopup() override;

    static constexpr int kWidthHint = 100;

private:
    PopupListener* mListener = nullptr;
};

// The text of a row: the entry's name ("<unnamed>" when empty), "<embedded>" for an
// object without an entry of its own, "<null>" for neither.
QString entryRowText(Entry* entry, ZUtils::Unknown* object);
// Whether two entries stand for one stored object (or are the same entry).
bool sameEntry(Entry* a, Entry* b);
// The entry of an object (null when the host lists none).
ZUtils::Ptr<Entry> findObjectEntry(ZUtils::Unknown* object);
// The host's entry of an object stored inside the owner entry's object, which has no
// entry of its own (null when the host gives none).
ZUtils::Ptr<Entry> findEmbeddedEntry(Entry* owner, ZUtils::Unknown* object);

class EntryListHandlerBase : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>>,
                             public PopupListener {
public:
    static constexpr const char* kListName = "entryList";
    static constexpr const char* kAddName = "entryListAdd";
    static constexpr const char* kChoiceName = "entryListChoice";

    // `createClass` (null: the list makes no objects) is the class the host's create
    // command makes for "<create new object>".
    EntryListHandlerBase(const char* label, const ZUtils::UUID& createClass, ZUtils::Unknown* parent, Control* control);
    ~EntryListHandlerBase() override;

    void* getWidget() override { return mBox.data(); }
    // Rebuilds the rows from the owner.
    ZUtils::Result update() override;
    // update, then the candidates again.
    ZUtils::Result refresh();
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;
    void aboutToPopup() override;

    // What "+" does with the choice box's current row; 0x80000000 when no row applies.
    ZUtils::Result addChosen();
    // Removes the reference of row `index` (the owner then announced changed).
    ZUtils::Result removeRow(uint32_t index);
    // Renames the row's entry through the host; a refusal puts the stored name back.
    ZUtils::Result renameRow(uint32_t index, const QString& text);
    // Fills the menu of row `index`: the row entry's own commands (for an embedded
    // object, those of the entry the host gives it), then "Remove from list" for a row
    // of an entry unless the owner's entries are fixed.
    void addRowCommands(QMenu* menu, uint32_t index);

    Entry* owner() const { return mOwner.get(); }
    QTreeWidget* list() const { return mList.data(); }
    SmallComboBox* choices() const { return mChoices.data(); }

protected:
    // Told after "<create new object>" made an entry, before it is added.
    virtual void objectCreated(Entry*, Entry*) {}
    virtual std::vector<ZUtils::Ptr<Entry>> listCandidates() = 0;
    virtual bool isCandidate(Entry* entry) = 0;
    virtual std::vector<ZUtils::Ptr<ZUtils::Unknown>> listEntries(Entry* owner) = 0;
    virtual ZUtils::Result changeEntry(bool add, Entry* owner, Entry* entry, uint32_t index) = 0;
    // Whether the owner's references are fixed (no "+", no removal); no in the base.
    virtual bool isFixed(Entry*) { return false; }
    // Fills the list and the choice box (a concrete handler calls it at the end of its
    // constructor).
    void start();

private:
    struct Row {
        ZUtils::Ptr<ZUtils::Unknown> object;
        ZUtils::Ptr<Entry> entry;
        // The entry the host gives an embedded object (null for a row of an entry).
        ZUtils::Ptr<Entry> embedded;
    };

    void fillChoices();
    void addCandidate(Entry* entry);
    void removeCandidate(Entry* entry);
    void fillRow(QTreeWidgetItem* item, const Row& row);
    void openEntry(Entry* entry);

    ZUtils::UUID mCreateClass;
    ZUtils::Ptr<Entry> mOwner;
    QPointer<QWidget> mBox;
    QPointer<QTreeWidget> mList;
    QPointer<QPushButton> mAdd;
    QPointer<SmallComboBox> mChoices;
    int mCreateRows = 0;
    std::vector<std::pair<QString, ZUtils::Ptr<Entry>>> mCandidates;
    std::vector<Row> mRows;
    bool mPopulated = false;
    bool mRenaming = false;
};

// "Remove from list" of one row: the handler removes the row's reference.
class RemoveCmdImpl final : public CommandBase<> {
public:
    RemoveCmdImpl(EntryListHandlerBase* handler, uint32_t index);
    ZUtils::Result onExecute(ZMessage::Message* context) override;

private:
    ZUtils::Ptr<ControlHandler> mKeep;
    EntryListHandlerBase* mHandler;
    uint32_t mIndex;
};

} // namespace ZStudio
