/*
 * Ties watchers and constraints to the values of a page. Keys are gathered first, and attach()
 * later looks each one up on the page and hands the value found to the watcher. WatchedValues is
 * the list behind the watching: it holds the values and subscribes its receiver to each as it is
 * listed.
 */
#include "zsdescriptions/Watchers.h"

#include <algorithm>

#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

namespace {

// Matches by pointer, and gives end() when the value is not listed.
auto listedValue(std::vector<ZUtils::Ptr<Value>>& values, Value* value)
{
    return std::find_if(values.begin(), values.end(),
                        [value](const ZUtils::Ptr<Value>& listed) { return listed.get() == value; });
}

} // namespace

ZUtils::Result MultiValueWatcherImplBase::addKey(ZUtils::Unknown* key)
{
    mKeys.emplace_back(key);
    return ZUtils::kSuccess;
}

ZUtils::Result MultiValueWatcherImplBase::attach(ValueWatcher* watcher, ControlGroup* page)
{
    for (const ZUtils::Ptr<ZUtils::Unknown>& key : mKeys) {
        ZUtils::Ptr<Value> value;
        ZUtils::Result result = page->findValue(key.get(), value.put());
        // A value is watched only if its key was found. The first failure of either step ends the
        // loop, and values handed over before it stay with the watcher.
        if (ZUtils::succeeded(result))
            result = watcher->watchValue(value.get());
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ValueConstraintImplBase::setTargetKey(ZUtils::Unknown* key)
{
    mTargetKey = ZUtils::Ptr<ZUtils::Unknown>(key);
    return ZUtils::kSuccess;
}

ZUtils::Result ValueConstraintImplBase::attach(ValueConstraint* constraint, ControlGroup* page)
{
    // The target is set and kSuccess returned whatever this step gives.
    MultiValueWatcherImplBase::attach(constraint, page);
    ZUtils::Ptr<Value> target;
    page->findValue(mTargetKey.get(), target.put());
    constraint->setTarget(target.get());
    return ZUtils::kSuccess;
}

ZUtils::Result FromForeignValueConstraintImplBase::setForeignObject(ZUtils::Unknown* object)
{
    mForeign = ZUtils::Ptr<ZUtils::Unknown>(object);
    return ZUtils::kSuccess;
}

ZUtils::Result FromForeignValueConstraintImplBase::attach(FromForeignValueConstraint* constraint, ControlGroup* page)
{
    // Set first, so the constraint has its foreign object before it is given any value to watch.
    constraint->setForeignObject(mForeign.get());
    return ValueConstraintImplBase::attach(constraint, page);
}

ZUtils::Result WatchedValues::watchValue(Value* value)
{
    if (!value)
        return ZUtils::kFailure;
    // Watching a value twice succeeds without a second subscription, which keeps one unwatchValue
    // call enough to undo it.
    if (listedValue(mValues, value) != mValues.end())
        return ZUtils::kSuccess;
    mValues.emplace_back(value);
    if (ZUtils::Ptr<MessageService> messages = getMessageService())
        messages->subscribe(value, mReceiver);
    return ZUtils::kSuccess;
}

ZUtils::Result WatchedValues::unwatchValue(Value* value)
{
    auto found = listedValue(mValues, value);
    if (found == mValues.end())
        return ZUtils::kSuccess;
    // Unsubscribing comes before the erase, because the list may hold the last reference to the
    // value.
    if (ZUtils::Ptr<MessageService> messages = getMessageService())
        messages->unsubscribe(value, mReceiver);
    mValues.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result WatchedValues::unwatchAll()
{
    ZUtils::Ptr<MessageService> messages = getMessageService();
    for (const ZUtils::Ptr<Value>& value : mValues) {
        if (messages)
            messages->unsubscribe(value.get(), mReceiver);
    }
    // The list is emptied even without a message service, after the loop has used the values it
    // keeps alive.
    mValues.clear();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
