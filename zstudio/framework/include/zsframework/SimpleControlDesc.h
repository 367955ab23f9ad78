// The description of a control whose handler is an editor's own class H: a label, an
// option word, a tip and help text, and a handler option handed to every handler it
// makes. H is a ControlHandler made as H(parent widget, control, handler option).
//
//     auto zones = ZStudio::createSimpleControlDesc<ZonesHandler>("Zones");
#pragma once

#include <stdint.h>

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

template <class H>
class SimpleControlDesc final : public ZUtils::Implement<ControlDesc, PopupHelp> {
public:
    explicit SimpleControlDesc(int32_t handlerOption) : mHandlerOption(handlerOption) {}

    const char* getLabel() override { return mDesc.getLabel(); }
    ZUtils::Result setLabel(const char* label) override { return mDesc.setLabel(label); }
    int32_t getOption() const { return mDesc.getOption(); }
    ZUtils::Result setOption(int32_t option) override { return mDesc.setOption(option); }
    const char* getTip() const { return mTip.utf8(); }
    ZUtils::Result setTip(const char* tip) override
    {
        mTip = tip ? tip : "";
        return ZUtils::kSuccess;
    }
    const char* getHelp() const { return mHelp.utf8(); }
    ZUtils::Result setHelp(const char* help) override
    {
        mHelp = help ? help : "";
        return ZUtils::kSuccess;
    }
    int32_t getHandlerOption() const { return mHandlerOption; }

    // A new H for the parent and the control; null (with success) when it cannot be
    // allocated.
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out, Control* control) override
    {
        *out = nullptr;
        H* handler = new (ZUtils::CAllocator::theAllocator()) H(parent, control, mHandlerOption);
        if (handler)
            *out = static_cast<ControlHandler*>(handler);
        return ZUtils::kSuccess;
    }

    // A new description with the same label, tip, help and handler option.
    ZUtils::Ptr<SimpleControlDesc> clone()
    {
        ZUtils::Ptr<SimpleControlDesc> copy = ZUtils::make<SimpleControlDesc>(mHandlerOption);
        if (copy) {
            copy->setLabel(getLabel());
            copy->setTip(getTip());
            copy->setHelp(getHelp());
        }
        return copy;
    }

private:
    ControlDescImplBase mDesc;
    ZUtils::String mTip;
    ZUtils::String mHelp;
    int32_t mHandlerOption;
};

// A new description of an H control with the label, no tip, no help and handler
// option 0.
template <class H>
ZUtils::Ptr<SimpleControlDesc<H>> createSimpleControlDesc(const char* label)
{
    ZUtils::Ptr<SimpleControlDesc<H>> desc = ZUtils::make<SimpleControlDesc<H>>(0);
    if (desc)
        desc->setLabel(label);
    return desc;
}

} // namespace ZStudio
