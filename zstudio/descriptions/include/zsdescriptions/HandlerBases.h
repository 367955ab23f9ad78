// The widget-side handler bases. A handler holds its control (the control only points
// back) and takes itself off the control's list when it goes. A value handler also
// follows its value's messages and shows what they carry; a handler commits what the
// user typed with commitValue, which goes through the host so that it can be undone:
//
//     class SliderHandler final : public ZStudio::ValueHandlerImpl {
//     public:
//         using ValueHandlerImpl::ValueHandlerImpl;
//         void* getWidget() override { return mSlider; }
//         ZUtils::Result showValue(ZStudio::Variant* value) override { ... move the slider ... }
//     };
//     ...  on a slider move: handler->commitValue(variant);
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// Hands the control description's popup help for the widget to the host's main window.
void installControlPopupHelp(Control* control, void* widget);

template <class Impl>
class ControlHandlerBase : public Impl {
public:
    explicit ControlHandlerBase(Control* control) : mControl(control) {}
    ~ControlHandlerBase() override
    {
        if (mControl)
            mControl->removeHandler(static_cast<ControlHandler*>(this));
    }

    ZUtils::Result getControl(Control** out) override
    {
        *out = mControl.get();
        if (*out)
            (*out)->addRef();
        return ZUtils::kSuccess;
    }
    void installPopupHelp(void* widget) { installControlPopupHelp(mControl.get(), widget); }

protected:
    ZUtils::Ptr<Control> mControl;
    // Set while the handler commits a value, so that it does not redraw it meanwhile.
    bool mBusy = false;
};

class ValueHandlerImpl : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    explicit ValueHandlerImpl(Value* value);
    ~ValueHandlerImpl() override;

    // Shows the value's current variant (not while committing).
    ZUtils::Result update() override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    // Shows a variant in the widget.
    virtual ZUtils::Result showValue(Variant* value) = 0;
    virtual ZUtils::Result showLimit(bool maximum, Variant* limit);
    virtual ZUtils::Result showState();

    // Asks the value to change to the edited variant: 0 when it holds it already,
    // kFailure without a value that can be changed, else the change's result (after
    // which a refused or adjusted change shows what the value really holds).
    ZUtils::Result commitValue(Variant* edited);

protected:
    ZUtils::Ptr<Value> mValue;
    uint32_t mType = Variant::kEmpty;
};

class ControlGroupHandlerBase : public ControlHandlerBase<ZUtils::Implement<ControlGroupHandler>> {
public:
    using ControlHandlerBase::ControlHandlerBase;

    uint32_t getHandlerCount() override { return static_cast<uint32_t>(mChildren.size()); }
    // 0x80000003 (raised) out of range.
    ZUtils::Result getHandler(uint32_t index, ControlHandler** out) override;
    // The widest of its own width and its group children's.
    int32_t getLabelWidth() override;
    // Passes the width to the group children.
    ZUtils::Result setLabelWidth(int32_t width) override;
    void setOwnLabelWidth(int32_t width) { mLabelWidth = width; }
    ZUtils::Result addHandler(ControlHandler* handler);
    void updateChildren();

private:
    std::vector<ZUtils::Ptr<ControlHandler>> mChildren;
    int32_t mLabelWidth = 0;
};

} // namespace ZStudio
