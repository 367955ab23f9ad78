// The control group of one interface on a property page, made by the editor itself
// (not by the host): a ControlGroup whose interface id is always that of I (setting
// another fails with kFailure) and whose Control and ControlGroup operations go to
// the group base of ControlBases.h. Further interfaces of the group (a message
// Receiver ...) are listed as the template's further arguments.
//
//     class LampInterfaceGroup final : public ZStudio::InterfaceControlGroupBase<HV::Lamp> { ... };
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsframework/ControlGroups.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class I, class... Extra>
class InterfaceControlGroupBase : public ForwardingControlGroup<InterfaceControlGroup, Extra...> {
    using ForwardingControlGroup<InterfaceControlGroup, Extra...>::mBase;

public:
    // The child value whose description is the key; kFailure (out null) without one.
    ZUtils::Result findValue(ZUtils::Unknown* key, Value** out) override
    {
        *out = nullptr;
        for (uint32_t i = 0; i < mBase.getControlCount(); ++i) {
            ZUtils::Ptr<Control> control;
            ZUtils::Ptr<ControlDesc> description;
            ZUtils::Ptr<Value> value;
            mBase.getControl(i, control.put());
            if (ZUtils::succeeded(control->getDesc(description.put())) &&
                static_cast<ZUtils::Unknown*>(description.get()) == key &&
                ZUtils::succeeded(value.query(control.get()))) {
                *out = value.detach();
                return ZUtils::kSuccess;
            }
        }
        return ZUtils::kFailure;
    }
    // Kept as long as the group.
    ZUtils::Result addValue(ZUtils::Unknown* watcher) override
    {
        if (!watcher)
            return ZUtils::kInvalidData;
        mKept.emplace_back(watcher);
        return ZUtils::kSuccess;
    }
    uint32_t getChildCount() override { return mBase.getControlCount(); }
    ZUtils::Result getChild(uint32_t index, Control** out) override
    {
        *out = nullptr;
        if (index >= mBase.getControlCount())
            return ZUtils::kFailure;
        return mBase.getControl(index, out);
    }
    ZUtils::Result setInterfaceId(const ZUtils::UUID& id) override
    {
        return id == I::kIID ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    uint32_t getKeptCount() const { return static_cast<uint32_t>(mKept.size()); }

private:
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mKept;
};

} // namespace ZStudio
