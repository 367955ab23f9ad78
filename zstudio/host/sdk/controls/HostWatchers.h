// The watchers that descriptions tie a page's values together with: the multi-value
// watcher, whose watched values follow each other's changes, and the constraint that
// sets its target from a value of another object whenever that object changes. The
// page keeps them (its constraint list) as long as it lives.
#pragma once

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/Watchers.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

// A change of one watched value makes every other one read its object again (a
// position typed on a page shows in the matrices that follow from it).
class MultiValueWatcherImpl final : public ZUtils::Implement<ZStudio::MultiValueWatcher, ZMessage::Receiver> {
public:
    ZUtils::Result watchValue(ZStudio::Value* value) override { return mValues.watchValue(value); }
    ZUtils::Result unwatchValue(ZStudio::Value* value) override { return mValues.unwatchValue(value); }
    ZUtils::Result unwatchAll() override { return mValues.unwatchAll(); }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* source, ZMessage::Message* message) override;

private:
    ZStudio::WatchedValues mValues{this};
    bool mRefreshing = false;
};

// The watched values are the sources; when the target is given, when the foreign
// entry changes and when a source value does, the first source's value is set into
// the target, and the target reads its object again (a computed target, read-only,
// shows what follows from it).
class ForeignValueConstraintImpl final : public ZUtils::Implement<ZStudio::ForeignValueConstraint, ZMessage::Receiver> {
public:
    ForeignValueConstraintImpl();
    ~ForeignValueConstraintImpl() override;
    ZUtils::Result watchValue(ZStudio::Value* value) override { return mValues.watchValue(value); }
    ZUtils::Result unwatchValue(ZStudio::Value* value) override { return mValues.unwatchValue(value); }
    ZUtils::Result unwatchAll() override { return mValues.unwatchAll(); }
    ZUtils::Result setTarget(ZStudio::Value* target) override;
    // The entry whose changes are followed (held).
    ZUtils::Result setForeignObject(ZUtils::Unknown* object) override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* source, ZMessage::Message* message) override;

private:
    void enforce();

    ZStudio::WatchedValues mValues{this};
    ZUtils::Ptr<ZStudio::Value> mTarget;
    ZUtils::Ptr<ZStudio::Entry> mForeign;
    ZUtils::Ptr<ZStudio::EntryManager> mEntries;
    bool mEnforcing = false;
};

} // namespace ZStudioHost
