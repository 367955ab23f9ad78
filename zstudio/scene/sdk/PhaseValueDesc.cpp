/*
 * Provides the control for a render phase: a description that any page can use as a row, and the
 * widget handler it creates for a value. The stored number and the combo box meet in the
 * kRenderPhases table, where phaseRow turns a number into a row and committed turns the chosen row
 * back into a number. Showing a value never writes it, so a number that is not in the table
 * survives until the user picks a phase. makePhaseValueDesc is the way in for other code.
 */
#include "zsscene/PhaseValueDesc.h"

#include <map>
#include <string>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

#include "PhaseDesc.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandImplBase.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

struct RenderPhaseName {
    const char* name;
    uint32_t value;
};

// The phases in the combo box's order, their numbers rising; ended by a null name.
const RenderPhaseName kRenderPhases[] = {
    {"PhaseQueue", 0x00000000},
    {"PhaseDepth", 0x00010000},
    {"PhaseOcclusionQuery", 0x00020000},
    {"PhaseBackground", 0x00030000},
    {"PhaseSimpleLighting", 0x00040000},
    {"PhaseAmbientLighting", 0x00050000},
    {"PhaseShadowCastPrepare", 0x00060000},
    {"PhaseShadowCast", 0x00070000},
    {"PhaseShadowReceivePrepare", 0x000A0000},
    {"PhaseShadowReceive", 0x000B0000},
    {"PhaseShadowFinish", 0x06060000},
    {"PhaseDepthSort", 0x06070000},
    {"PhaseForeground", 0x06080000},
    {nullptr, 0},
};

// The row shown for a stored number: the first whose number is not below it (as
// signed numbers), else row 0.
int phaseRow(uint32_t stored)
{
    // Takes 0x00080000 to row 8, PhaseShadowReceivePrepare, whose 0x000A0000 is the first number
    // not below it. 0xFFFFFFFF is -1 as a signed number and gives row 0. The search relies on the
    // rising order of the table.
    for (int row = 0; kRenderPhases[row].name; ++row) {
        if (static_cast<int32_t>(kRenderPhases[row].value) >= static_cast<int32_t>(stored))
            return row;
    }
    // Reached by numbers above PhaseForeground, such as 0x06090000.
    return 0;
}

// The combo box of the phases, the "SortKey" label and the spin box beside it.
class PhaseSelectHandlerImpl final : public ValueHandlerImpl {
public:
    PhaseSelectHandlerImpl(Value* value, QWidget* parent) : ValueHandlerImpl(value)
    {
        // The box owns the layout and the widgets made below, so deleting it removes them all.
        mBox = new QWidget(parent);
        auto* layout = new QHBoxLayout(mBox);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        mCombo = new QComboBox(mBox);
        // Adds the names in table order without sorting, because committed uses the combo box's
        // index directly as a table index.
        for (int row = 0; kRenderPhases[row].name; ++row)
            mCombo->addItem(kRenderPhases[row].name);
        layout->addWidget(mCombo);
        // activated is sent for a choice by the user, not for setCurrentIndex. With mCombo as the
        // context, the connection ends when the combo box is destroyed.
        QObject::connect(mCombo, &QComboBox::activated, mCombo, [this](int) { committed(); });
        installPopupHelp(mCombo);
        layout->addWidget(new QLabel("SortKey", mBox));
        mSortKey = new QSpinBox(mBox);
        mSortKey->setSingleStep(1);
        mSortKey->setEnabled(false);
        layout->addWidget(mSortKey);
        QObject::connect(mSortKey, &QSpinBox::valueChanged, mSortKey, [this](int) { committed(); });
        installPopupHelp(mSortKey);
        auto* spacer = new QWidget(mBox);
        spacer->setMinimumSize(0, 0);
        spacer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        layout->addWidget(spacer);
        mCombo->setEnabled(!mValue || mValue->isEnabled());
        // Comes last, when the widgets that showValue and showState touch exist.
        update();
    }
    // The lambdas hold this, so the widgets must not outlive the handler. If the parent widget has
    // already deleted the box, the QPointer is null and the delete does nothing.
    ~PhaseSelectHandlerImpl() override { delete mBox.data(); }

    void* getWidget() override { return mBox.data(); }

    ZUtils::Result showValue(Variant* value) override
    {
        uint32_t stored = 0;
        // Without a readable number the combo box keeps the row it has, and the call still
        // succeeds.
        if (!value || !mBox || ZUtils::failed(value->getUInt(&stored)))
            return ZUtils::kSuccess;
        // Keeps the combo box silent while the row is set, so that showing a value can't come back
        // as an edit.
        const QSignalBlocker quiet(mCombo);
        mCombo->setCurrentIndex(phaseRow(stored));
        return ZUtils::kSuccess;
    }
    ZUtils::Result showLimit(bool, Variant*) override { return ZUtils::kSuccess; }
    ZUtils::Result showState() override
    {
        if (mBox) {
            const bool enabled = mValue && mValue->isEnabled();
            mCombo->setEnabled(enabled);
            mSortKey->setEnabled(enabled);
        }
        return ZUtils::kSuccess;
    }

private:
    // The phase of the current row, through the value (unchanged values are dropped).
    void committed()
    {
        // With no current row the index is -1, which would read in front of the table. The test of
        // mBox also protects mCombo, which dangles once the box is gone.
        if (mBusy || !mBox || mCombo->currentIndex() < 0)
            return;
        ZUtils::Ptr<Variant> variant = newVariant();
        if (!variant)
            return;
        variant->setUInt(kRenderPhases[mCombo->currentIndex()].value);
        commitValue(variant.get());
    }

    // Becomes null when Qt deletes the widget. The raw pointers below are its children and may be
    // used only while it is set.
    QPointer<QWidget> mBox;
    QComboBox* mCombo = nullptr;
    QSpinBox* mSortKey = nullptr;
};

// Leaves the label and option to mDesc and the help texts to mHelp; only the handler, the key and
// the text are specific to phases.
class PhaseValueDescImpl final : public ZUtils::Implement<ValueDesc, PopupHelp> {
public:
    const char* getLabel() override { return mDesc.getLabel(); }
    ZUtils::Result setLabel(const char* label) override { return mDesc.setLabel(label); }
    ZUtils::Result setOption(int32_t option) override { return mDesc.setOption(option); }
    ZUtils::Result setTip(const char* tip) override { return mHelp.setTip(tip); }
    ZUtils::Result setHelp(const char* help) override { return mHelp.setHelpText(help); }

    // A handler without a value when the control is none.
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out, Control* control) override
    {
        ZUtils::Ptr<Value> value;
        if (control)
            value.query(control);
        return createValueHandler(value.get(), parent, 0, out);
    }
    // The key is the stored number itself. A missing or unreadable value gives 0, the number of
    // PhaseQueue.
    int32_t getValueKey(Value* value) override
    {
        ZUtils::Ptr<Variant> current;
        uint32_t stored = 0;
        if (value && ZUtils::succeeded(value->getValue(current.put())) && current)
            current->getUInt(&stored);
        return static_cast<int32_t>(stored);
    }
    // The label, a blank and the phase's name, valid until the text of the same value
    // is asked again (a sort compares the texts of two values side by side).
    const char* getValueText(Value* value, uint32_t) override
    {
        // A std::map never moves its entries, so storing the text of one value leaves the pointer
        // returned for another intact. The Value pointer serves only as a key.
        std::string& text = mTexts[value];
        // With the label "Phase" and 0x00010000 stored, the text is "Phase PhaseDepth".
        text = std::string(mDesc.getLabel()) + " " +
               kRenderPhases[phaseRow(static_cast<uint32_t>(getValueKey(value)))].name;
        return text.c_str();
    }
    ZUtils::Result createValueHandler(Value* value, ZUtils::Unknown* parent, uint32_t, ControlHandler** out) override
    {
        *out = new (ZUtils::CAllocator::theAllocator()) PhaseSelectHandlerImpl(value, parentWidgetOf(parent));
        return ZUtils::kSuccess;
    }

private:
    ControlDescImplBase mDesc;
    PopupHelpImplBase mHelp;
    std::map<Value*, std::string> mTexts;
};

// A fresh object for each creation is needed because makePhaseValueDesc writes the key, help and
// label into it; a shared one would show the texts of the row made last.
const PluginNewEachTime<PhaseValueDescImpl> sPhaseValueDesc(kPhaseValueDescClass, "ZStudio::CPhaseValueDesc",
                                                            "A render phase value", "zsscene");

} // namespace

// Returns an empty pointer when the description can't be created. The title serves both as the
// name and as the label.
ZUtils::Ptr<ControlDesc> makePhaseValueDesc(const char* key, const char* title, const char* help)
{
    ZUtils::Ptr<ValueDesc> description;
    if (ZUtils::failed(description.create(kPhaseValueDescClass)) || !description)
        return {};
    setNameAndHelp(description.get(), key, title, help, nullptr);
    description->setLabel(title);
    return ZUtils::Ptr<ControlDesc>(description.get());
}

} // namespace ZStudio
