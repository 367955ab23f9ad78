// The raw shader's editor objects. Index:
//   completeFromClass   gives the shader every state and texture its class uses
//   TextureTable        the "Textures" table: symbol, chosen texture, "<new entry>";
//                       a double-clicked symbol opens its texture
//   TexturesHandlerImpl the table's control handler (refills on the host's messages)
//   RawShaderHandlerImpl the page: the "State block" value and the table
//   the descriptions and the registrations
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "EntryGroup.h"
#include "EntryLists.h"
#include "PageLists.h"
#include "SetTextureAction.h"
#include "ShaderIcons.h"
#include "StateDescriptions.h"
#include "TypeDescs.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zdrawstates/States.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zrender/ShaderInstances.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zshell/Attribute.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

using ZRender::RawShader;

// The flags of an entry message; kStructureChanged: the object's make-up changed.
constexpr uint32_t kEntryFlagsField = 0x6001A;
constexpr uint32_t kStructureChanged = 0x20;

// Sets the state to the describer's default for its type (zero, or the identity
// matrix, when the describer has none); a state of another type is left alone.
void setDefaultState(ZRender::StateBlock* block, ZDraw::ShaderStateDescriber* describer, uint32_t id, uint32_t index)
{
    ZUtils::Ptr<ZShell::Attribute> fallback;
    describer->createDefaultAttribute(id, fallback.put());
    switch (describer->getStateType(id)) {
    case ZDraw::kStateBool:
        // The bool becomes 0 or 1 as an int32_t, so bool states are stored as integers.
        block->setState(id, index, int32_t{fallback && fallback->getBool()});
        break;
    case ZDraw::kStateInt:
        block->setState(id, index, fallback ? fallback->getInt() : 0);
        break;
    case ZDraw::kStateFloat:
        block->setState(id, index, fallback ? fallback->getFloat() : 0.0f);
        break;
    case ZDraw::kStateVec4f: {
        // Starts at zero, so the state gets a defined value when there is no default attribute.
        ZDraw::Vec4f value(0.0f);
        if (fallback)
            fallback->getVec4f(value);
        block->setState(id, index, value);
        break;
    }
    case ZDraw::kStateMatrix: {
        // Null both without a default attribute and when the attribute gives no matrix; either way
        // the identity is set.
        const ZDraw::Matrix4f* value = fallback ? fallback->getMatrix4f() : nullptr;
        block->setState(id, index, value ? *value : ZDraw::Matrix4f::identity);
        break;
    }
    default:
        break;
    }
}

// Adds only what the shader lacks, so states and textures it already has keep their values. States
// come first, then textures. Nothing happens without a shader or a shader class. The changes are
// made on the shader directly, with no action recorded; the table's handler calls this when a
// message says that the entry's structure changed.
void completeFromClass(Entry* entry)
{
    ZUtils::Ptr<RawShader> shader = entryObject<RawShader>(entry);
    ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
    if (!shader || ZUtils::failed(shader->getShaderClass(shaderClass.put())) || !shaderClass)
        return;
    ZUtils::Ptr<ZRender::StateBlock> block;
    shader->getStateBlock(block.put());
    std::vector<ZUtils::SymbolPlusSlot> held;
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> states;
    if (block && ZUtils::succeeded(block->getStates(states.put())) && states)
        held = ZUtils::itemsOf(states.get());
    ZDraw::CShaderStateDescriber describer;
    // The describer is part of the loop condition: without it no state is added, but the textures
    // below are still completed.
    for (uint32_t i = 0; describer && i < shaderClass->getStateCount(); ++i) {
        uint32_t id = 0, index = 0;
        bool optional = false;
        const char* description = nullptr;
        // A state counts as held only if both id and slot match. A shader that holds some id in
        // slot 0 still gets the default for the same id in slot 1.
        if (ZUtils::failed(shaderClass->getState(i, id, index, optional, description)) ||
            std::find(held.begin(), held.end(), ZUtils::SymbolPlusSlot{id, index}) != held.end())
            continue;
        // A block is made only when the first missing state is met, so a shader that lacks no
        // state is not given an empty one. It is attached to the shader before it is filled. If
        // that fails, only the state loop ends.
        if (!block) {
            ZRender::CStateBlock made;
            if (!made || ZUtils::failed(shader->setStateBlock(made.get())))
                break;
            block = made;
        }
        if (ZDraw::isStandardState(id))
            setDefaultState(block.get(), describer.get(), id, index);
    }
    std::vector<uint32_t> listed;
    ZUtils::Ptr<ZUtils::SymbolIDCollector> symbols;
    if (ZUtils::succeeded(shader->getTextureEntries(symbols.put())) && symbols)
        listed = ZUtils::itemsOf(symbols.get());
    for (uint32_t i = 0; i < shaderClass->getTextureCount(); ++i) {
        uint32_t symbol = 0;
        const char* description = nullptr;
        // Setting a null texture lists the symbol without a texture. Symbols listed already must
        // be skipped, because the same call would take away the texture they hold.
        if (ZUtils::succeeded(shaderClass->getTexture(i, symbol, description)) &&
            std::find(listed.begin(), listed.end(), symbol) == listed.end())
            shader->setTexture(symbol, nullptr);
    }
}

// Empties the text of the "<new entry>" cell when its edit begins.
class NewEntryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Testing for the last row is enough, because fill() makes only the "<new entry>" cell
    // editable and puts it last. Only the editor is cleared, not the item; if empty text is
    // committed, symbolTyped() adds nothing and its refill brings the label back.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && index.column() == 0 && index.row() == index.model()->rowCount() - 1)
            line->clear();
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
};

// Calls `opened` with the table row a double click lands on (-1 below the rows).
class RowDoubleClicks final : public QObject {
public:
    // The table is the parent and deletes this object, so the plain pointer to it needs no
    // ownership.
    RowDoubleClicks(QTableWidget* table, std::function<void(int)> opened)
        : QObject(table), mTable(table), mOpened(std::move(opened))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event position is relative to the watched widget and rowAt() expects viewport
        // coordinates, so this filter has to sit on the viewport. The event is passed on
        // afterwards, and the table still handles the double click itself.
        if (event->type() == QEvent::MouseButtonDblClick)
            mOpened(mTable->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* mTable;
    std::function<void(int)> mOpened;
};

// Shows the shader's texture symbols, one per row. Row i stands for mSymbols[i], and the row after
// the last symbol, when there is one, is "<new entry>"; the slots rely on this to tell them apart.
// The table keeps no texture state of its own: an edit changes the shader and then calls fill() to
// read everything back. loadCandidates() has to run before the first fill(), or the boxes offer
// only their two fixed choices.
class TextureTable {
public:
    TextureTable(QWidget* parent, Entry* entry) : mEntry(entry), mTable(new QTableWidget(0, 2, parent))
    {
        mTable->setObjectName(kTextureTableName);
        mTable->setHorizontalHeaderLabels({"Name", "Texture"});
        mTable->setColumnWidth(0, 120);
        mTable->setColumnWidth(1, 228);
        mTable->setSortingEnabled(false);
        mTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        mTable->verticalHeader()->hide();
        mTable->setShowGrid(false);
        mTable->setItemDelegateForColumn(0, new NewEntryDelegate(mTable));
        // The table is the context object of these connections, so they end with it. The lambdas
        // capture this, which holds because the destructor deletes the table.
        QObject::connect(mTable, &QTableWidget::itemChanged, mTable,
                         [this](QTableWidgetItem* item) { symbolTyped(item); });
        mRemove = new QAction("Remove from textures", mTable);
        mRemove->setObjectName("removeTexture");
        mRemove->setShortcut(QKeySequence::Delete);
        // Limits Delete to when the table itself has the focus, so the key still edits text in the
        // cell editor or another widget.
        mRemove->setShortcutContext(Qt::WidgetShortcut);
        mTable->addAction(mRemove);
        mTable->setContextMenuPolicy(Qt::ActionsContextMenu);
        QObject::connect(mRemove, &QAction::triggered, mTable, [this] { removeSelected(); });
        QObject::connect(mTable, &QTableWidget::itemSelectionChanged, mTable, [this] { showRemovable(); });
        // Watched on the viewport, since the table may be filled again between the
        // two presses of a double click.
        mTable->viewport()->installEventFilter(new RowDoubleClicks(mTable, [this](int row) { open(row); }));
    }
    ~TextureTable() { delete mTable.data(); }

    QTableWidget* widget() const { return mTable.data(); }

    // The entries of textures, sorted by name as a person reads them.
    void loadCandidates()
    {
        mCandidates.clear();
        for (const ZUtils::Ptr<Entry>& entry : listedEntries(ZRender::Texture::kIID)) {
            const QString name = QString::fromUtf8(entry->getName());
            // Each entry is inserted at its sorted place: with "b" and "d" held, "c" goes to index
            // 1. Choices in the boxes are positions in this list, so a reload must be followed by
            // fill() or refreshRows(), or a box would pick the wrong entry.
            auto at =
                std::lower_bound(mCandidates.begin(), mCandidates.end(), name,
                                 [](const Candidate& c, const QString& n) { return c.name.localeAwareCompare(n) < 0; });
            mCandidates.insert(at, Candidate{entry, name});
        }
    }

    void fill()
    {
        if (!mTable)
            return;
        // Setting the "<new entry>" item would otherwise emit itemChanged, and symbolTyped() would
        // call fill() again without end.
        const QSignalBlocker quiet(mTable);
        // Rows and symbols are emptied together before the shader is read, so if reading fails, no
        // row is left that points at an old symbol.
        mTable->setRowCount(0);
        mSymbols.clear();
        ZUtils::Ptr<RawShader> shader = entryObject<RawShader>(mEntry);
        ZUtils::Ptr<ZUtils::SymbolIDCollector> symbols;
        if (!shader || ZUtils::failed(shader->getTextureEntries(symbols.put())) || !symbols)
            return;
        mSymbols = ZUtils::itemsOf(symbols.get());
        // Descriptions from the shader class, by symbol. A row shows its description if there is
        // one that is not empty, and the symbol's own text otherwise, as for symbols the class
        // does not declare.
        std::map<uint32_t, QString> described;
        ZUtils::Ptr<ZRender::ShaderClass> shaderClass;
        if (ZUtils::succeeded(shader->getShaderClass(shaderClass.put())) && shaderClass) {
            for (uint32_t i = 0; i < shaderClass->getTextureCount(); ++i) {
                uint32_t symbol = 0;
                const char* description = nullptr;
                if (ZUtils::succeeded(shaderClass->getTexture(i, symbol, description)) && description)
                    described[symbol] = QString::fromUtf8(description);
            }
        }
        const int count = static_cast<int>(mSymbols.size());
        // A read-only entry takes no new symbol.
        const bool writable = !mEntry->isReadOnly();
        // With three symbols a writable entry gets four rows, and row 3 is "<new entry>"; a
        // read-only entry gets three.
        mTable->setRowCount(count + (writable ? 1 : 0));
        for (int row = 0; row < count; ++row) {
            const auto found = described.find(mSymbols[static_cast<size_t>(row)]);
            auto* name = new QTableWidgetItem(found != described.end() && !found->second.isEmpty()
                                                  ? found->second
                                                  : QString::fromUtf8(symbolText(mSymbols[static_cast<size_t>(row)])));
            // Left without ItemIsEditable, so a symbol cannot be renamed in place and a double
            // click on it does not start an editor.
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            mTable->setItem(row, 0, name);
            auto* choice = new QComboBox(mTable);
            // Named by the symbol's text even where the first column shows a description.
            choice->setObjectName(QString::fromUtf8(symbolText(mSymbols[static_cast<size_t>(row)])));
            choice->setEnabled(writable);
            // The activated signal comes from a choice by the user, not from setCurrentIndex(), so
            // refreshing a row does not write to the shader. Capturing the row number works
            // because each fill() makes all boxes anew.
            QObject::connect(choice, &QComboBox::activated, choice, [this, row](int index) { chosen(row, index); });
            mTable->setCellWidget(row, 1, choice);
            refreshRow(row);
        }
        if (writable) {
            auto* adder = new QTableWidgetItem("<new entry>");
            adder->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            mTable->setItem(count, 0, adder);
        }
        // A size hint of 100 gives 102 and so the minimum of 120; a hint of 200 gives 202.
        mTable->setFixedHeight(std::max(120, mTable->sizeHint().height() + 2));
        // The blocker also held back itemSelectionChanged, so the remove action is brought up to
        // date by hand.
        showRemovable();
    }

    // Renews the boxes in place. Unlike fill(), it keeps the rows, the selection and the "<new
    // entry>" cell.
    void refreshRows()
    {
        for (int row = 0; row < static_cast<int>(mSymbols.size()); ++row)
            refreshRow(row);
    }

private:
    struct Candidate {
        ZUtils::Ptr<Entry> entry;
        QString name;
    };

    // The row's choices and the one that the shader holds: "<null>", "<embedded>" (a
    // texture that is no listed entry), then the candidates.
    void refreshRow(int row)
    {
        auto* choice = qobject_cast<QComboBox*>(mTable->cellWidget(row, 1));
        if (!choice)
            return;
        const QSignalBlocker quiet(choice);
        choice->clear();
        choice->addItem("<null>");
        choice->addItem("<embedded>");
        for (const Candidate& candidate : mCandidates)
            choice->addItem(candidate.name);
        ZUtils::Ptr<RawShader> shader = entryObject<RawShader>(mEntry);
        ZUtils::Ptr<ZRender::Texture> texture;
        if (!shader || ZUtils::failed(shader->getTexture(mSymbols[static_cast<size_t>(row)], texture.put())))
            texture.reset();
        // Starts as "<null>" or "<embedded>" and changes only if the texture's entry is among the
        // candidates. Candidate i is choice i + 2, so the third candidate (i = 2) is choice 4. A
        // texture whose entry is not in the list stays "<embedded>".
        int index = texture ? 1 : 0;
        ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
        ZUtils::Ptr<Entry> entry;
        if (texture && manager && ZUtils::succeeded(manager->findEntry(texture.get(), entry.put())) && entry) {
            for (size_t i = 0; i < mCandidates.size(); ++i) {
                if (mCandidates[i].entry.get() == entry.get())
                    index = static_cast<int>(i) + 2;
            }
        }
        choice->setCurrentIndex(index);
    }

    void chosen(int row, int index)
    {
        if (row >= static_cast<int>(mSymbols.size()))
            return;
        // "<embedded>" only reports a state and names no texture to set, so choosing it puts the
        // box back to what the shader holds.
        if (index == 1) {
            refreshRow(row);
            return;
        }
        // Reverses the offset of refreshRow(): choice 3 is candidate 1. Choice 0, or an index past
        // the candidates, gives null and so clears the texture.
        Entry* texture = index >= 2 && static_cast<size_t>(index - 2) < mCandidates.size()
                             ? mCandidates[static_cast<size_t>(index - 2)].entry.get()
                             : nullptr;
        setTexture(mSymbols[static_cast<size_t>(row)], texture);
    }

    void setTexture(uint32_t symbol, Entry* texture)
    {
        // The change is recorded as an action instead of being set on the shader here. The symbol
        // is passed by value, since fill() replaces mSymbols.
        ZUtils::Ptr<SetTextureActionImpl> action = ZUtils::make<SetTextureActionImpl>(mEntry, texture, symbol);
        if (action)
            recordAction(action.get());
        fill();
    }

    // A name typed into the "<new entry>" row adds that sampler entry (no undo step);
    // an empty name or one listed already adds nothing.
    void symbolTyped(QTableWidgetItem* item)
    {
        // The signal comes for any changed cell; only column 0 of the row after the last symbol is
        // the "<new entry>" cell.
        if (!item || item->column() != 0 || item->row() != static_cast<int>(mSymbols.size()))
            return;
        const QByteArray text = item->text().trimmed().toUtf8();
        ZUtils::CSymbolManager symbols;
        ZUtils::Ptr<RawShader> shader = entryObject<RawShader>(mEntry);
        if (!text.isEmpty() && text != "<new entry>" && symbols && shader) {
            const uint32_t symbol = symbols->intern(text.constData());
            if (std::find(mSymbols.begin(), mSymbols.end(), symbol) == mSymbols.end())
                shader->setTexture(symbol, nullptr);
        }
        // Needed even when nothing was added, to restore the "<new entry>" label over the typed
        // text. It deletes the item that was passed in, so the item must not be used afterwards.
        fill();
    }

    // A symbol row whose texture is a listed entry opens that entry through the host's
    // open command.
    void open(int row)
    {
        // Leaves out clicks below the rows (-1) and on the "<new entry>" row, which has no symbol.
        if (row < 0 || row >= static_cast<int>(mSymbols.size()))
            return;
        ZUtils::Ptr<RawShader> shader = entryObject<RawShader>(mEntry);
        ZUtils::Ptr<ZRender::Texture> texture;
        ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
        ZUtils::Ptr<Entry> entry;
        // An embedded texture ends here, since the manager finds no entry to open for it.
        if (!shader || ZUtils::failed(shader->getTexture(mSymbols[static_cast<size_t>(row)], texture.put())) ||
            !texture || !manager || ZUtils::failed(manager->findEntry(texture.get(), entry.put())) || !entry)
            return;
        ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
        ZUtils::Ptr<ZMessage::Message> context =
            makeCommandContextFlagged(kEntryField, entry.get(), kDoubleClickField, true);
        if (executor && context)
            executeCommandByClassId(executor.get(), kOpenEntryCommand, context.get());
    }

    // Each selected symbol row loses its texture (the symbol stays listed).
    void removeSelected()
    {
        // The symbols are copied out before the first action is recorded, because a refill of the
        // table in between would replace both the selection and mSymbols.
        std::vector<uint32_t> chosen;
        for (const QModelIndex& index : mTable->selectionModel()->selectedRows()) {
            if (index.row() < static_cast<int>(mSymbols.size()))
                chosen.push_back(mSymbols[static_cast<size_t>(index.row())]);
        }
        for (uint32_t symbol : chosen) {
            ZUtils::Ptr<SetTextureActionImpl> action = ZUtils::make<SetTextureActionImpl>(mEntry, nullptr, symbol);
            if (action)
                recordAction(action.get());
        }
        fill();
    }

    // "Remove from textures" is offered for exactly one selected symbol row of a
    // writable entry.
    void showRemovable()
    {
        const QModelIndexList rows = mTable->selectionModel()->selectedRows();
        const bool offered = mEntry && !mEntry->isReadOnly();
        // A read-only entry does not show the action at all; a writable one shows it, greyed out
        // while the selection does not fit.
        mRemove->setVisible(offered);
        mRemove->setEnabled(offered && rows.size() == 1 && rows.front().row() < static_cast<int>(mSymbols.size()));
    }

    // Not counted: the handler that owns this table holds the entry.
    Entry* mEntry;
    QPointer<QTableWidget> mTable;
    // Owned by the table, its parent, and gone with it.
    QAction* mRemove;
    std::vector<uint32_t> mSymbols;
    std::vector<Candidate> mCandidates;
};

// Connects the table to its control and to the host's messages. It holds the entry, fills the
// table once when it is made, and then follows entry messages until it is destroyed.
class RawTexturesHandlerImpl final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    RawTexturesHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ControlHandlerBase(control), mEntry(controlEntry(control)), mTable(parentWidgetOf(parent), mEntry.get())
    {
        // The remove action uses selectedRows(), which returns only rows selected in full, so a
        // click on one cell has to select the whole row.
        mTable.widget()->setSelectionBehavior(QAbstractItemView::SelectRows);
        mTable.loadCandidates();
        installPopupHelp(mTable.widget());
        mTable.fill();
        // Comes last, so that a message finds the table built and filled. The destructor
        // unsubscribes before the members go.
        subscribeReceiver(this, true);
    }
    ~RawTexturesHandlerImpl() override { subscribeReceiver(this, false); }

    void* getWidget() override { return mTable.widget(); }
    ZUtils::Result update() override
    {
        // Reads the shader again but keeps the candidates; those are reloaded only when an entry
        // message arrives.
        mTable.fill();
        return ZUtils::kSuccess;
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        if (message->getType() != kEntryChangedMessage)
            return static_cast<ZUtils::Result>(message->getType());
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<Entry> entry;
        if (ZUtils::failed(message->getField(kEntryField, field.put())) ||
            ZUtils::failed(field->getObject(Entry::kIID, entry.putVoid())))
            return ZUtils::kSuccess;
        // A message about this entry can mean other symbols, so the rows are rebuilt. One about
        // another entry can only affect the choices, so the rows stay.
        if (entry.get() == mEntry.get()) {
            ZUtils::Ptr<ZMessage::Field> flags;
            // Has to come before fill(), so that symbols added from the class show up at once. A
            // message without the flags field only refills the table.
            if (ZUtils::succeeded(message->getField(kEntryFlagsField, flags.put())) &&
                (flags->getUInt() & kStructureChanged))
                completeFromClass(mEntry.get());
            mTable.loadCandidates();
            mTable.fill();
        } else {
            // A texture renamed elsewhere takes its new place in the choices.
            mTable.loadCandidates();
            mTable.refreshRows();
        }
        return ZUtils::kSuccess;
    }

private:
    // Declared before mTable, which is constructed with this pointer and destroyed before the
    // entry is released.
    ZUtils::Ptr<Entry> mEntry;
    TextureTable mTable;
};

// Describes the raw shader type to the host and builds its page. The descriptions are made once in
// the constructor and used for each page that createControls() builds.
class RawShaderHandlerImpl final : public SceneHandlerBase<> {
public:
    RawShaderHandlerImpl()
    {
        describe("RawShader", "Raw Shader",
                 registerShaderIcon("zstudio:scene:rawshader", IconPicture::Ball, "#C04040").get(),
                 {RawShader::kIID, ZRender::CRawShader::kCLSID});
        mPage = createPageDesc("RawShader", nullptr, nullptr, "zstudio/scene/rawshader");
        mStateBlock =
            makeObjectValueDesc({kRawShaderStateBlockKey, "State block", "The state block for this shader", nullptr},
                                ZRender::StateBlock::kIID, 1, true, true);
        mTextures = createSimpleControlDesc<RawTexturesHandlerImpl>("Textures");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Only the RawShader interface gets controls here; for another id the call succeeds and
        // adds nothing.
        if (id != RawShader::kIID)
            return ZUtils::kSuccess;
        EntryGroup target(id, object, page, mPage.get());
        // No entry or page is no page to build; the host's failure to make the group is told.
        if (!target)
            return target.status() == ZUtils::kNoInterface ? ZUtils::kSuccess : target.status();
        // Bound to the shader's own getter and setter, so the value reads and replaces the state
        // block on the shader and keeps no copy in this handler.
        ZUtils::Ptr<Value> block(ZUtils::make<PtrFnValueImpl<RawShader, ZRender::StateBlock>>(
            nullptr, target.entry(), mStateBlock.get(), &RawShader::getStateBlock, &RawShader::setStateBlock));
        target.group()->addControl(block.get());
        target.group()->addControl(createHostControl(mTextures.get(), target.entry()).get());
        // The group goes to the page only after both controls are in it, and the result of that
        // step is the result of the call.
        return target.addToPage();
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<ControlDesc> mStateBlock;
    ZUtils::Ptr<SimpleControlDesc<RawTexturesHandlerImpl>> mTextures;
};

// Registers the handler, the interface description and the class description together, each under
// its own id and name.
const SceneEditorClasses<RawShaderHandlerImpl, BasedInterfaceDesc<RawShader, ZRender::ShaderInstance>,
                         SceneClassDescOf<ZRender::CRawShader>>
    sRawShaderClasses(kRawShaderHandlerClass, RawShader::kIID, "ZRender::RawShader", ZRender::CRawShader::kCLSID,
                      "ZRender::CRawShader", "zsscene");

} // namespace

} // namespace ZStudio
