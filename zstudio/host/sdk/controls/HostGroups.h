// The control groups of property pages: the page the host hands to createControls
// and the interface groups the descriptions make by class id, both holding their
// controls in the order added and finding values by their descriptions; the host's
// value watcher and the source-value constraint.
#pragma once

#include <stdint.h>

#include <vector>

#include <QObject>

#include "zmessage/Receiver.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/ForwardingControlGroup.h"
#include "zsdescriptions/Watchers.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudioHost {

class ControlGroupImpl final
    : public ZStudio::ForwardingControlGroup<ZStudio::InterfaceControlGroup, ZStudio::ConstraintList> {
public:
    // The value (here or in a group below) whose description is the key.
    ZUtils::Result findValue(ZUtils::Unknown* key, ZStudio::Value** out) override;
    ZUtils::Result addControl(ZStudio::Control* control) override;
    ZUtils::Result addValue(ZUtils::Unknown* watcher) override;
    ZUtils::Result setInterfaceId(const ZUtils::UUID& id) override { return ZUtils::setMember(mInterfaceId, id); }
    ZUtils::Result addConstraint(ZUtils::Unknown* constraint) override;

    const ZUtils::UUID& interfaceId() const { return mInterfaceId; }
    uint32_t controlCount() { return mBase.getControlCount(); }
    ZUtils::Ptr<ZStudio::Control> control(uint32_t index);

private:
    ZUtils::UUID mInterfaceId = ZUtils::UUID::Null;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mKept;
};

// Watches values for the group that keeps it; the plug-ins' own watchers react.
class ValueWatcherImpl final : public ZUtils::Implement<ZStudio::ValueWatcher, ZMessage::Receiver> {
public:
    ZUtils::Result watchValue(ZStudio::Value* value) override { return mValues.watchValue(value); }
    ZUtils::Result unwatchValue(ZStudio::Value* value) override { return mValues.unwatchValue(value); }
    ZUtils::Result unwatchAll() override { return mValues.unwatchAll(); }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        return ZUtils::kSuccess;
    }

private:
    ZStudio::WatchedValues mValues{this};
};

// Keeps the constrained number at or below the source number (an upper bound; a
// lower bound keeps it at or above): when either changes past it, the constrained one
// is set to the source's (when the constrained one itself changed, as soon as the
// host's event loop runs again). When a bound the other way round ties the same two
// values (a front clip below a back clip, the back clip above the front one), a change
// of either moves only the value the user changed.
class SourceValueConstraintImpl : public ZUtils::Implement<ZStudio::SourceValueConstraint, ZMessage::Receiver> {
public:
    explicit SourceValueConstraintImpl(bool lower = false);
    ~SourceValueConstraintImpl() override;
    ZUtils::Result setValues(ZStudio::Value* source, ZStudio::Value* constrained) override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;

private:
    void enforce();
    // Whether another live bound keeps this one's source by this one's constrained value.
    bool reversed() const;
    static std::vector<SourceValueConstraintImpl*>& live();

    ZStudio::WatchedValues mValues{this};
    ZUtils::Ptr<ZStudio::Value> mSource, mConstrained;
    bool mLower;
    bool mEnforcing = false;
    bool mQueued = false;
    // The context of the queued check: the check is dropped with the bound.
    QObject mQueue;
};

class LowerBoundConstraintImpl final : public SourceValueConstraintImpl {
public:
    LowerBoundConstraintImpl() : SourceValueConstraintImpl(true) {}
};

// Keeps the target number within the first watched value less the others (a fade
// within the element's duration less the other fade). A change of the target past that
// limit is refused: logged as a failed write and set back to the number the target held
// once it has announced the change (a typed change then records no step). A change of the first value that leaves
// the target past the limit brings the target down to it (not below 0), in the step of
// that change. Changes of the other values are left to their own rules (the other
// fade's constraint refuses a fade that no longer fits).
class RemainderConstraintImpl final : public ZUtils::Implement<ZStudio::ValueConstraint, ZMessage::Receiver> {
public:
    ~RemainderConstraintImpl() override;
    ZUtils::Result watchValue(ZStudio::Value* value) override;
    ZUtils::Result unwatchValue(ZStudio::Value* value) override;
    ZUtils::Result unwatchAll() override;
    ZUtils::Result setTarget(ZStudio::Value* target) override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;

private:
    // The first value less the others; false while one of them cannot be read.
    bool limit(float* out) const;
    void keepTarget();
    void setTargetNumber(float number, bool follower);

    ZStudio::WatchedValues mValues{this};
    std::vector<ZUtils::Ptr<ZStudio::Value>> mSources;
    ZUtils::Ptr<ZStudio::Value> mTarget;
    float mKept = 0.0f;
    bool mEnforcing = false;
    bool mQueued = false;
};

} // namespace ZStudioHost
