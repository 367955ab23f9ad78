// The base of an editor's own control group (a custom part of a page): a ControlGroup
// component whose Control and ControlGroup operations go to the group base of
// ControlBases.h (ForwardingControlGroup.h), plus the state of its own that its children read. Updating its
// handlers updates every child control and watched value, then the group's own
// handlers. Values added as watchers are watched values; other watchers are kept as
// long as the group.
//
//     class DimensionControlImpl final : public ZStudio::ControlGroupBase<> { ... };
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/ForwardingControlGroup.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class... Extra>
class ControlGroupBase : public ForwardingControlGroup<ControlGroup, Extra...> {
public:
    // The watched value whose description is the key; kFailure (out null) without one.
    ZUtils::Result findValue(ZUtils::Unknown* key, Value** out) override
    {
        *out = nullptr;
        for (uint32_t i = 0; i < mBase.getValueCount(); ++i) {
            ZUtils::Ptr<Value> value;
            ZUtils::Ptr<ControlDesc> description;
            mBase.getValue(i, value.put());
            if (ZUtils::succeeded(value->getDesc(description.put())) && description &&
                static_cast<ZUtils::Unknown*>(description.get()) == key) {
                *out = value.detach();
                return ZUtils::kSuccess;
            }
        }
        return ZUtils::kFailure;
    }
    ZUtils::Result addValue(ZUtils::Unknown* watcher) override
    {
        if (!watcher)
            return ZUtils::kInvalidData;
        ZUtils::Ptr<Value> value;
        if (ZUtils::succeeded(value.query(watcher)))
            return mBase.addValue(value.get());
        mWatchers.emplace_back(watcher);
        return ZUtils::kSuccess;
    }

    uint32_t getControlCount() const { return mBase.getControlCount(); }
    // 0x80000003 (raised) out of range.
    ZUtils::Result getControl(uint32_t index, Control** out) { return mBase.getControl(index, out); }
    uint32_t getValueCount() const { return mBase.getValueCount(); }
    ZUtils::Result getValue(uint32_t index, Value** out) { return mBase.getValue(index, out); }

private:
    using ForwardingControlGroup<ControlGroup, Extra...>::mBase;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mWatchers;
};

} // namespace ZStudio
