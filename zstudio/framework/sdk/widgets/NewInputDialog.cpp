/*
 * Lets a person give the name and slot of a new node input, proposing the first free slot when it
 * opens. The base class lays out the widgets and connects their signals; the derived class fills
 * the name box, keeps mNames in the order of its rows and holds the chosen symbol id in mChosen,
 * where 0 means no id is known yet. Choices of name or slot end in validate, which asks taken
 * whether the node already has a source there and sets the OK button to match.
 */
#include "zsframework/NewInputDialog.h"

#include <algorithm>
#include <string>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "zscene/NodeInputs.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/Subscriptions.h"
#include "zutils/Collectors.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

constexpr int kMaximumSlot = 999999999;
// Slots tried for a free one when the dialog opens.
constexpr uint32_t kLastTriedSlot = 100;

// The input name's text: the scene object manager's name for it, else the symbol's.
std::string nameText(Entry* entry, uint32_t id)
{
    ZUtils::Ptr<SceneMgr> scenes(kSceneMgrClass);
    ZUtils::Ptr<AttrDesc> description;
    uint32_t asked = id;
    // A missing manager, a failed call, no description and a null or empty name all lead on to the
    // symbol's text.
    if (scenes && ZUtils::succeeded(scenes->getAttrDesc(entry, asked, description.put())) && description &&
        description->getName() && *description->getName())
        return description->getName();
    ZUtils::String text;
    return appendSymbolName(id, text);
}

} // namespace

NewInputDlg::NewInputDlg(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setObjectName(name ? name : "NewInputDlg");
    setModal(modal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    cbName_ = new QComboBox(this);
    cbName_->setObjectName("cbName_");
    cbName_->setEditable(true);
    cbSlot_ = new QSpinBox(this);
    cbSlot_->setObjectName("cbSlot_");
    // A spin box ends at 99 by default, which would cut a proposed slot of 100 to 99.
    cbSlot_->setRange(0, kMaximumSlot);
    auto* nameLabel = new QLabel(this);
    nameLabel->setObjectName("textLabel1");
    auto* slotLabel = new QLabel(this);
    slotLabel->setObjectName("textLabel2");
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(cbName_, 0, 1);
    grid->addWidget(slotLabel, 1, 0);
    grid->addWidget(cbSlot_, 1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    btnOk_ = new QPushButton(this);
    btnOk_->setObjectName("btnOk_");
    btnCancel_ = new QPushButton(this);
    btnCancel_->setObjectName("btnCancel_");
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    layout->addLayout(buttons);
    languageChange();
    nameLabel->setText(tr("Name:"));
    slotLabel->setText(tr("Slot:"));
    resize(QSize(303, 109).expandedTo(minimumSizeHint()));
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbName_, &QComboBox::activated, this, &NewInputDlg::onName);
    connect(cbName_, &QComboBox::editTextChanged, this, &NewInputDlg::onNameText);
    connect(cbSlot_, &QSpinBox::valueChanged, this, &NewInputDlg::onSlot);
}

void NewInputDlg::languageChange()
{
    setWindowTitle(tr("New Input"));
    btnOk_->setText(tr("&OK"));
    btnOk_->setShortcut(QKeySequence(tr("Alt+O")));
    btnCancel_->setText(tr("&Cancel"));
    btnCancel_->setShortcut(QKeySequence(tr("Alt+C")));
}

NewInputDlgImpl::NewInputDlgImpl(Entry* entry, QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : NewInputDlg(parent, name, modal, flags), mEntry(entry)
{
    setWindowTitle(QString::fromUtf8(("New Input for " + entryDisplayName(entry)).c_str()));
    if (entry && ZUtils::succeeded(entry->getObject(ZScene::Node::kIID, mNode.putVoid()))) {
        // One name may be in use at several slots: A:0, A:1 and B:0 list A and B once each.
        for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(mNode.get())) {
            if (std::find(mNames.begin(), mNames.end(), input.symbol) == mNames.end())
                mNames.push_back(input.symbol);
        }
    }
    // The proposal below goes by this order, not by the sorted one.
    const std::vector<uint32_t> met = mNames;
    std::vector<std::pair<std::string, uint32_t>> named;
    for (uint32_t id : mNames)
        named.emplace_back(nameText(entry, id), id);
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Rebuilt in sorted order, so that row i of the box is mNames[i], as onName and onNameText
    // take it to be.
    mNames.clear();
    // Without this, adding rows and setting the index would reach onNameText through
    // editTextChanged. The block holds until the constructor ends, so mChosen is set by hand
    // below.
    const QSignalBlocker quiet(cbName_);
    for (const auto& [text, id] : named) {
        cbName_->addItem(QString::fromUtf8(text.c_str()));
        mNames.push_back(id);
    }
    // The first row added became current by itself; this undoes it, so no name is preselected when
    // no slot is free.
    cbName_->setCurrentIndex(-1);
    // The first name met with a free slot, and that slot.
    uint32_t freeSlot = met.empty() ? 0 : kLastTriedSlot;
    // With A at slots 0 and 1 the search stops at slot 2 of A and never comes to later names. When
    // slots 0 to 100 of every name are taken, mChosen is left alone and the slot box shows 100.
    for (uint32_t id : met) {
        uint32_t slot = 0;
        while (slot <= kLastTriedSlot && taken(id, slot))
            ++slot;
        if (slot <= kLastTriedSlot) {
            cbName_->setCurrentIndex(static_cast<int>(std::find(mNames.begin(), mNames.end(), id) - mNames.begin()));
            mChosen = id;
            freeSlot = slot;
            break;
        }
    }
    cbSlot_->setValue(static_cast<int>(freeSlot));
}

// A slot is taken only when the call succeeds and yields a source; without a node nothing is
// taken.
bool NewInputDlgImpl::taken(uint32_t id, uint32_t slot) const
{
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t sourceId = 0, sourceSlot = 0;
    return mNode && ZUtils::succeeded(mNode->getInput(id, slot, source.put(), &sourceId, &sourceSlot)) && source;
}

// Interns the typed text only when the id is asked for, so half-typed names make no symbols. The
// result stays 0 for an empty text or without a symbol manager.
uint32_t NewInputDlgImpl::nameId()
{
    const QString text = cbName_->currentText();
    if (mChosen == 0 && !text.isEmpty()) {
        ZUtils::CSymbolManager symbols;
        if (symbols)
            mChosen = symbols->intern(text.toUtf8().constData());
    }
    return mChosen;
}

void NewInputDlgImpl::onName(int row)
{
    // An editable box by default appends a text entered with Return as a new row. With 3 names
    // that is row 3, beyond mNames, so mChosen becomes 0 and nameId goes by the text.
    mChosen = row >= 0 && static_cast<size_t>(row) < mNames.size() ? mNames[static_cast<size_t>(row)] : 0;
    validate();
}

void NewInputDlgImpl::onNameText(const QString& text)
{
    if (cbName_->currentIndex() < 0)
        return;
    // The text of a listed name chooses it; another text names the symbol of that text
    // as far as there is one.
    const int listed = cbName_->findText(text, Qt::MatchExactly);
    if (listed >= 0 && static_cast<size_t>(listed) < mNames.size()) {
        mChosen = mNames[static_cast<size_t>(listed)];
    } else {
        ZUtils::CSymbolManager symbols;
        mChosen = symbols && !text.isEmpty() ? symbols->lookup(text.toUtf8().constData()) : 0;
    }
    validate();
}

void NewInputDlgImpl::onSlot(int)
{
    validate();
}

void NewInputDlgImpl::validate()
{
    const bool empty = cbName_->currentText().isEmpty();
    // A name without an id is not checked against the node. With A at slot 0, OK is off for A and
    // 0, and on for A and 1.
    btnOk_->setEnabled(!empty && !(mChosen != 0 && taken(mChosen, slot())));
}

} // namespace ZStudio
