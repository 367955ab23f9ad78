/*
 * Holds the controls of property pages and ties numeric values together by limits. A group
 * forwards its controls to mBase, searches them by description, nested groups included, and keeps
 * references to watchers and constraints so that they live as long as it does. The constraints act
 * in receive, on value-changed messages: when the limiting value moves, the limited one is
 * corrected at once; when the limited one moves itself, the answer waits until its announcement is
 * over. Corrections join the causing change as followers in the action manager, while mEnforcing
 * and mQueued prevent re-entry and double queuing.
 */
#include "HostGroups.h"

#include <algorithm>

#include <QTimer>

#include "ActionManagerImpl.h"
#include "zmessage/Message.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Identity.h"

namespace ZStudioHost {

namespace {

// A null value, a failed read, an empty variant and a variant without a float form all end in
// false, so callers need one test.
bool numberOf(ZStudio::Value* value, float* out)
{
    ZUtils::Ptr<ZStudio::Variant> held;
    return value && ZUtils::succeeded(value->getValue(held.put())) && held && ZUtils::succeeded(held->getFloat(out));
}

// What a number may pass its limit by: the rounding of times kept in microseconds.
constexpr float kLimitSlack = 1e-6f;

} // namespace

// An index past the end gives a null pointer, so callers test the pointer.
ZUtils::Ptr<ZStudio::Control> ControlGroupImpl::control(uint32_t index)
{
    ZUtils::Ptr<ZStudio::Control> found;
    if (index < mBase.getControlCount())
        mBase.getControl(index, found.put());
    return found;
}

// Searches depth first in the order added: a child that is the value wins, else its own subtree is
// searched before the next sibling. The first match is handed out by detach, so the caller owns
// that reference.
ZUtils::Result ControlGroupImpl::findValue(ZUtils::Unknown* key, ZStudio::Value** out)
{
    *out = nullptr;
    // One object can be reached through different interface pointers, so identities are compared.
    // Without an identity for the key the loop does not run and the search fails.
    ZUtils::Unknown* wanted = ZUtils::identityOf(key);
    for (uint32_t i = 0; wanted && i < mBase.getControlCount(); ++i) {
        ZUtils::Ptr<ZStudio::Control> child = control(i);
        ZUtils::Ptr<ZStudio::Value> value;
        ZUtils::Ptr<ZStudio::ControlDesc> description;
        if (ZUtils::succeeded(value.query(child.get())) && ZUtils::succeeded(value->getDesc(description.put())) &&
            ZUtils::identityOf(description.get()) == wanted) {
            *out = value.detach();
            return ZUtils::kSuccess;
        }
        // Testing *out as well lets the search go on when a nested group reports success without
        // giving a value.
        ZUtils::Ptr<ZStudio::ControlGroup> group;
        if (ZUtils::succeeded(group.query(child.get())) && ZUtils::succeeded(group->findValue(key, out)) && *out)
            return ZUtils::kSuccess;
    }
    return ZUtils::kFailure;
}

ZUtils::Result ControlGroupImpl::addControl(ZStudio::Control* control)
{
    return control ? mBase.addControl(control) : ZUtils::kFailure;
}

// Nothing here calls the watcher; the reference alone keeps it alive until the group is destroyed.
// An object added twice is held twice.
ZUtils::Result ControlGroupImpl::addValue(ZUtils::Unknown* watcher)
{
    if (!watcher)
        return ZUtils::kFailure;
    mKept.emplace_back(watcher);
    return ZUtils::kSuccess;
}

// Constraints need only to be kept alive, like watchers, so they share mKept and its refusal of
// null.
ZUtils::Result ControlGroupImpl::addConstraint(ZUtils::Unknown* constraint)
{
    return addValue(constraint);
}

// The bounds now in existence, searched by reversed(). Being local, the list is made at the first
// call, whatever the order in which static objects are set up.
std::vector<SourceValueConstraintImpl*>& SourceValueConstraintImpl::live()
{
    static std::vector<SourceValueConstraintImpl*> constraints;
    return constraints;
}

SourceValueConstraintImpl::SourceValueConstraintImpl(bool lower) : mLower(lower)
{
    live().push_back(this);
}

// Once off the list, this bound no longer counts as another one's reverse.
SourceValueConstraintImpl::~SourceValueConstraintImpl()
{
    live().erase(std::remove(live().begin(), live().end(), this), live().end());
    mValues.unwatchAll();
}

// The old values are unwatched before the pointers change. Either value may be null, and the bound
// then does nothing. The numbers are not compared here: the bound first acts at the next change.
ZUtils::Result SourceValueConstraintImpl::setValues(ZStudio::Value* source, ZStudio::Value* constrained)
{
    mValues.unwatchAll();
    mSource = ZUtils::Ptr<ZStudio::Value>(source);
    mConstrained = ZUtils::Ptr<ZStudio::Value>(constrained);
    if (source)
        mValues.watchValue(source);
    if (constrained)
        mValues.watchValue(constrained);
    return ZUtils::kSuccess;
}

// True when another bound has the same two values swapped. Plain pointers are compared, so both
// bounds must have been given the same Value pointers.
bool SourceValueConstraintImpl::reversed() const
{
    return std::any_of(live().begin(), live().end(), [this](const SourceValueConstraintImpl* other) {
        return other != this && other->mSource.get() == mConstrained.get() &&
               other->mConstrained.get() == mSource.get();
    });
}

ZUtils::Result SourceValueConstraintImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                                  ZMessage::Message* message)
{
    if (message->getType() != ZStudio::kValueChangedMessage || !mConstrained)
        return ZUtils::kSuccess;
    if (!ZUtils::sameObject(sender, mConstrained.get())) {
        // The source moved: the constrained value follows, unless a bound the other way
        // round holds the source instead (the value the user changed stays in line).
        if (!reversed())
            enforce();
        return ZUtils::kSuccess;
    }
    // The value that announces its change takes no other value while it announces, so
    // its bound is enforced once the event loop is back.
    // The check does not keep the bound: a bound freed with its page (whose values may
    // read entries already gone) drops its queued check.
    if (!mQueued) {
        // Several changes before the event loop returns share one check, which reads the numbers
        // as they are by then.
        mQueued = true;
        QTimer::singleShot(0, &mQueue, [this] {
            mQueued = false;
            enforce();
        });
    }
    return ZUtils::kSuccess;
}

// Equal numbers are in line. With a source of 5, an upper bound turns 7 into 5 and leaves 3; a
// lower bound turns 3 into 5 and leaves 7. A number that cannot be read changes nothing.
void SourceValueConstraintImpl::enforce()
{
    ZUtils::Ptr<ZStudio::Variant> limit, kept;
    float most = 0.0f, now = 0.0f;
    if (mEnforcing || !mSource || !mConstrained || ZUtils::failed(mSource->getValue(limit.put())) || !limit ||
        ZUtils::failed(mConstrained->getValue(kept.put())) || !kept || ZUtils::failed(limit->getFloat(&most)) ||
        ZUtils::failed(kept->getFloat(&now)) || (mLower ? now >= most : now <= most))
        return;
    mEnforcing = true;
    mConstrained->setValue(limit.get());
    // The move is part of the change that caused it: one undo step takes both back.
    ZUtils::Ptr<ZStudio::EntryValue> owned;
    // Stays null for a value that belongs to no entry; the action is then made with the value
    // alone.
    ZUtils::Ptr<ZStudio::Entry> entry;
    ZUtils::Ptr<ZStudio::Variant> moved;
    if (ZUtils::succeeded(owned.query(mConstrained.get())) && owned)
        owned->getEntry(entry.put());
    // The value is read back, so that the action records what it really holds after the write.
    if (ActionManagerImpl* actions = hostActions();
        actions && ZUtils::succeeded(mConstrained->getValue(moved.put())) && moved)
        actions->addFollower(
            ZUtils::make<ValueChangeAction>(entry.get(), mConstrained.get(), kept.get(), moved.get()).get());
    mEnforcing = false;
}

RemainderConstraintImpl::~RemainderConstraintImpl()
{
    mValues.unwatchAll();
}

// The order of calls matters: the first value is the whole, and later ones are subtracted from it
// in limit().
ZUtils::Result RemainderConstraintImpl::watchValue(ZStudio::Value* value)
{
    if (!value)
        return ZUtils::kFailure;
    mSources.emplace_back(value);
    return mValues.watchValue(value);
}

ZUtils::Result RemainderConstraintImpl::unwatchValue(ZStudio::Value* value)
{
    std::erase_if(mSources, [value](const ZUtils::Ptr<ZStudio::Value>& held) { return held.get() == value; });
    return mValues.unwatchValue(value);
}

ZUtils::Result RemainderConstraintImpl::unwatchAll()
{
    mSources.clear();
    mTarget.reset();
    return mValues.unwatchAll();
}

// The target's number is remembered but not checked, so one already past the limit stays until a
// watched change arrives.
ZUtils::Result RemainderConstraintImpl::setTarget(ZStudio::Value* target)
{
    if (mTarget)
        mValues.unwatchValue(mTarget.get());
    mTarget = ZUtils::Ptr<ZStudio::Value>(target);
    if (!target)
        return ZUtils::kSuccess;
    keepTarget();
    return mValues.watchValue(target);
}

// A first value of 10 with others of 3 and 2 gives 5. The result can be negative (2 less 3 gives
// -1). After false, out may hold a partial sum and must not be used.
bool RemainderConstraintImpl::limit(float* out) const
{
    if (mSources.empty() || !numberOf(mSources.front().get(), out))
        return false;
    for (size_t i = 1; i < mSources.size(); ++i) {
        float taken = 0.0f;
        if (!numberOf(mSources[i].get(), &taken))
            return false;
        *out -= taken;
    }
    return true;
}

void RemainderConstraintImpl::keepTarget()
{
    float now = 0.0f;
    if (numberOf(mTarget.get(), &now))
        mKept = now;
}

// mEnforcing makes receive ignore the announcement of this write, so mKept is refreshed by hand
// afterwards. With follower true the move joins the causing change's undo step; setting back a
// refused change passes false and adds none.
void RemainderConstraintImpl::setTargetNumber(float number, bool follower)
{
    ZUtils::Ptr<ZStudio::Variant> before, wanted(ZStudio::kVariantClass), after;
    if (!mTarget || !wanted || ZUtils::failed(mTarget->getValue(before.put())) || !before)
        return;
    wanted->setFloat(number);
    mEnforcing = true;
    mTarget->setValue(wanted.get());
    mEnforcing = false;
    keepTarget();
    // The move is part of the change that caused it: one undo step takes both back.
    ZUtils::Ptr<ZStudio::EntryValue> owned;
    ZUtils::Ptr<ZStudio::Entry> entry;
    if (ZUtils::succeeded(owned.query(mTarget.get())) && owned)
        owned->getEntry(entry.put());
    if (ActionManagerImpl* actions = hostActions();
        follower && actions && ZUtils::succeeded(mTarget->getValue(after.put())) && after)
        actions->addFollower(
            ZUtils::make<ValueChangeAction>(entry.get(), mTarget.get(), before.get(), after.get()).get());
}

ZUtils::Result RemainderConstraintImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                                ZMessage::Message* message)
{
    float most = 0.0f, now = 0.0f;
    if (mEnforcing || message->getType() != ZStudio::kValueChangedMessage || !mTarget || !limit(&most) ||
        !numberOf(mTarget.get(), &now))
        return ZUtils::kSuccess;
    ActionManagerImpl* actions = hostActions();
    if (ZUtils::sameObject(sender, mTarget.get())) {
        // Undo and redo set the numbers as they were together.
        if (now <= most + kLimitSlack || (actions && actions->replaying())) {
            mKept = now;
            return ZUtils::kSuccess;
        }
        ZStudio::logSetValueFailure(ZUtils::kInvalidData);
        // The value that announces its change takes no other value while it announces:
        // it is set back once it has.
        if (!mQueued) {
            mQueued = true;
            // The closure holds a reference, so the constraint outlives its group if need be until
            // the restore has run.
            ZUtils::Ptr<RemainderConstraintImpl> self(this);
            auto restore = [self] {
                self->mQueued = false;
                self->setTargetNumber(self->mKept, false);
            };
            // The action manager, where there is one, takes over the restore; otherwise it runs
            // when the event loop returns.
            if (actions)
                actions->refuseValueChange(restore);
            else
                QTimer::singleShot(0, restore);
        }
        return ZUtils::kSuccess;
    }
    // With a first value cut to 3 and another of 4 the limit is -1, so the target becomes 0.
    // During undo or redo nothing is corrected, since both numbers are being put back.
    if (!mSources.empty() && ZUtils::sameObject(sender, mSources.front().get()) && now > most + kLimitSlack &&
        !(actions && actions->replaying()))
        setTargetNumber(std::max(most, 0.0f), true);
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
