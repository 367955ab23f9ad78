// Watchers and constraints tie the values of a page together. A description keeps the
// key objects of the values a rule reads (and of the value it keeps in line) in one
// of the attach bases, and attaches a watcher or constraint object to a page:
//
//     ZStudio::ValueConstraintImplBase rule;           // kept by the description
//     rule.addKey(kGlareRadiusKey);
//     rule.setTargetKey(kBloomRadiusKey);
//     ...
//     rule.attach(constraint.get(), page);             // in createConstraints
//
// The watcher object keeps the watched values in a WatchedValues list, which
// subscribes its receiver to each of them.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class MultiValueWatcherImplBase {
public:
    virtual ~MultiValueWatcherImplBase() = default;
    ZUtils::Result addKey(ZUtils::Unknown* key);
    int32_t getInteger() const { return mInteger; }
    void setInteger(int32_t value) { mInteger = value; }
    // Hands the page's value of every key, in order, to the watcher; the first
    // negative result ends it.
    ZUtils::Result attach(ValueWatcher* watcher, ControlGroup* page);

private:
    int32_t mInteger = 0;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mKeys;
};

class ValueConstraintImplBase : public MultiValueWatcherImplBase {
public:
    ZUtils::Result setTargetKey(ZUtils::Unknown* key);
    // Attaches the keyed values, then hands the target value to the constraint.
    ZUtils::Result attach(ValueConstraint* constraint, ControlGroup* page);

private:
    ZUtils::Ptr<ZUtils::Unknown> mTargetKey;
};

class FromForeignValueConstraintImplBase : public ValueConstraintImplBase {
public:
    ZUtils::Result setForeignObject(ZUtils::Unknown* object);
    // Hands the foreign object to the constraint first, then attaches as above.
    ZUtils::Result attach(FromForeignValueConstraint* constraint, ControlGroup* page);

private:
    ZUtils::Ptr<ZUtils::Unknown> mForeign;
};

// A watcher's list of watched values, each subscribed to with the watcher's receiver.
class WatchedValues {
public:
    // `receiver`: the watcher's receiver (not held).
    explicit WatchedValues(ZMessage::Receiver* receiver) : mReceiver(receiver) {}
    ~WatchedValues() { unwatchAll(); }
    WatchedValues(const WatchedValues&) = delete;
    WatchedValues& operator=(const WatchedValues&) = delete;

    // kFailure for null; 0 without change when the value is listed already.
    ZUtils::Result watchValue(Value* value);
    ZUtils::Result unwatchValue(Value* value);
    ZUtils::Result unwatchAll();
    const std::vector<ZUtils::Ptr<Value>>& values() const { return mValues; }

private:
    ZMessage::Receiver* mReceiver;
    std::vector<ZUtils::Ptr<Value>> mValues;
};

} // namespace ZStudio
