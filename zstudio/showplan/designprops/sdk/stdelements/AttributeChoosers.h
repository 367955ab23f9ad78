// The rows of the change-attribute page that follow the chosen attribute: the Slot and
// Attribute choosers (AttrIdValueDescImpl, mode 1 and 0: combo boxes of the object's
// writable attributes' slots, and of the writable attributes in the chosen slot, each
// with a placeholder first that stands for a value not listed), and the Target Value
// (AttrTargetValueImpl), read and written in the chosen attribute's type and edited
// with the host's editor for that type (AttrTargetHandlerImpl rebuilds it when the
// object, slot or attribute changes).
//
// The page tells its later rows of a change of an earlier one by messages sent from
// the later row's value (interface ChangeAttributeElement): kObjectChosen,
// kSlotChosen, kAttributeChosen.
#pragma once

#include <stdint.h>

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZShell {
class Attribute;
class AttributeProvider;
} // namespace ZShell

namespace ZShowPlan {

class ChangeAttributeElement;

namespace ChangeAttributeElementHelpers {

inline constexpr uint32_t kObjectChosen = 0x8000;
inline constexpr uint32_t kSlotChosen = 0x8001;
inline constexpr uint32_t kAttributeChosen = 0x8002;

// The chooser's description: mode kAttributeMode or kSlotMode.
class AttrIdValueDesc : public ZStudio::ValueDesc {
public:
    Z_INTERFACE(AttrIdValueDesc, ZStudio::ValueDesc, "{74DF55D6-7EA8-11DA-8CCC-00FFC29517CE}");
    static constexpr int32_t kAttributeMode = 0;
    static constexpr int32_t kSlotMode = 1;
    virtual int32_t getMode() = 0;
    virtual ZUtils::Result setMode(int32_t mode) = 0;
};

// The key, label, option, tip and help of a description of the page's own rows, set
// through Named, ControlDesc and PopupHelp; the host reads the texts back
// (PopupHelpSource). `Face` is the description's own interface.
template <class Face>
class RowDescBase
    : public ZUtils::ImplementAggregatable<Face, ZStudio::Named, ZStudio::PopupHelp, ZStudio::PopupHelpSource> {
public:
    explicit RowDescBase(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<Face, ZStudio::Named, ZStudio::PopupHelp, ZStudio::PopupHelpSource>(outer)
    {}
    // Key, label, tip and help at once.
    void describe(const char* key, const char* label, const char* tip, const char* help)
    {
        setName(key);
        setLabel(label);
        setTip(tip);
        setHelp(help);
    }
    const char* getLabel() override { return mDesc.getLabel(); }
    ZUtils::Result setLabel(const char* label) override { return mDesc.setLabel(label); }
    ZUtils::Result setOption(int32_t option) override { return mDesc.setOption(option); }
    ZUtils::Result setName(const char* name) override
    {
        mKey = ZUtils::String(name ? name : "");
        return ZUtils::kSuccess;
    }
    const char* getName() { return mKey.utf8(); }
    ZUtils::Result setTip(const char* tip) override
    {
        mTip = ZUtils::String(tip ? tip : "");
        return ZUtils::kSuccess;
    }
    ZUtils::Result setHelp(const char* help) override
    {
        mHelp = ZUtils::String(help ? help : "");
        return ZUtils::kSuccess;
    }
    const char* getTip() override { return mTip.utf8(); }
    const char* getHelpText() override { return mHelp.utf8(); }
    const char* getValueText(ZStudio::Value*, uint32_t) override { return getLabel(); }
    ZUtils::Result createValueHandler(ZStudio::Value* value, ZUtils::Unknown* parent, uint32_t,
                                      ZStudio::ControlHandler** out) override
    {
        return this->createHandler(parent, out, value);
    }

private:
    ZStudio::ControlDescImplBase mDesc;
    ZUtils::String mKey;
    ZUtils::String mTip;
    ZUtils::String mHelp;
};

class AttrIdValueDescImpl final : public RowDescBase<AttrIdValueDesc> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{74DF55DF-7EA8-11DA-8CCC-00FFC29517CE}");
    static constexpr int32_t kAttributeMode = AttrIdValueDesc::kAttributeMode;
    static constexpr int32_t kSlotMode = AttrIdValueDesc::kSlotMode;
    explicit AttrIdValueDescImpl(ZUtils::Unknown* outer) : RowDescBase(outer) {}
    int32_t getValueKey(ZStudio::Value*) override { return 1; }
    // A combo box for the value; none in another mode (0 in every case).
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                 ZStudio::Control* control) override;
    int32_t getMode() override { return mMode; }
    ZUtils::Result setMode(int32_t mode) override
    {
        mMode = mode;
        return ZUtils::kSuccess;
    }

private:
    int32_t mMode = kAttributeMode;
};

// A combo box of ids (item i is the id i - 1; item 0 the placeholder).
class IdHandlerImpl : public ZStudio::ValueHandlerImpl {
public:
    IdHandlerImpl(ZStudio::Value* value, QWidget* parent, const char* key, const char* placeholder);
    ~IdHandlerImpl() override;
    void* getWidget() override { return mBox.data(); }
    ZUtils::Result showValue(ZStudio::Variant* value) override;
    ZUtils::Result showState() override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

protected:
    // Whether the box must be filled anew for the element's object and key.
    virtual bool stale(ZShell::AttributeProvider* object, uint32_t slot) = 0;
    // The texts and ids of the items after the placeholder.
    virtual void list(ZShell::AttributeProvider* object, uint32_t slot, std::vector<QString>* texts,
                      std::vector<uint32_t>* ids) = 0;
    // Whether the page's message makes the box show anew.
    virtual bool followsMessage(uint32_t type) = 0;

private:
    void onActivated(int index);
    void selectId(uint32_t id);
    QPointer<QComboBox> mBox;
    QString mPlaceholder;
    std::vector<uint32_t> mIds;
    bool mShowing = false;
};

class AttrTargetValueDescImpl final : public RowDescBase<ZStudio::ValueDesc> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{74DF55D8-7EA8-11DA-8CCC-00FFC29517CE}");
    explicit AttrTargetValueDescImpl(ZUtils::Unknown* outer) : RowDescBase(outer) {}
    int32_t getValueKey(ZStudio::Value*) override { return 0; }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                 ZStudio::Control* control) override;
};

// The element's target in the chosen attribute's type: no variant without an
// attribute; a missing target reads as the type's default (true, 0, identity).
class AttrTargetValueImpl final : public ZStudio::FnValueImplBase {
public:
    AttrTargetValueImpl(ZStudio::Entry* entry, ZStudio::ControlDesc* description);
    ~AttrTargetValueImpl() override;
    ZUtils::Result getValue(ZStudio::Variant** out) override;
    ZUtils::Result setValue(ZStudio::Variant* value) override;
    ZUtils::Result updateHandlers() override;
    // The chosen attribute of the element's object; null when there is none.
    ZUtils::Ptr<ZShell::Attribute> attribute();

private:
    ZUtils::Ptr<ZStudio::Variant> read();
    bool same(ZStudio::Variant* value);
    ZUtils::Ptr<ZStudio::Variant> mCached;
};

// Holds the host's editor for the value's current kind, made anew when the page's
// object, slot or attribute changes.
class AttrTargetHandlerImpl final : public ZStudio::ValueHandlerImpl {
public:
    AttrTargetHandlerImpl(ZStudio::Value* value, QWidget* parent, const char* key);
    ~AttrTargetHandlerImpl() override;
    void* getWidget() override { return mBox.data(); }
    ZUtils::Result showValue(ZStudio::Variant* value) override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    QPointer<QWidget> mBox;
    ZUtils::Ptr<ZStudio::ControlHandler> mEditor;
    ZUtils::String mKey;
};

// The variant kind (ZStudio::ValueKind) of an attribute type; 0 for one without.
uint32_t kindOfAttributeType(uint32_t type);

} // namespace ChangeAttributeElementHelpers

} // namespace ZShowPlan
