/*
 * Makes the Qt handlers for the page and value descriptions and keeps the data those handlers
 * consult. A value description passes its kind, itself and the value to the handler factory, or
 * asks for a handler of one component when rows are expanded. Range limits are held as private
 * copies, choice changes are announced to listeners, and the object filter serves both as a test
 * on single objects and as a query over entries.
 */
#include "HostDescriptions.h"

#include <cmath>

#include "EntryQueriesImpl.h"
#include "HelpCommands.h"
#include "HostHandlers.h"
#include "zsdescriptions/EntryListIterator.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

ZUtils::Result GroupDescImpl::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                            ZStudio::Control* control)
{
    return makeGroupHandler(control, ZStudio::parentWidgetOf(parent), out, ZStudio::handlerFlagsOf(parent));
}

ZUtils::Result GroupDescImpl::setHelpPath(const char* path)
{
    keep(mHelpPath, path);
    // Notes the stored string rather than the argument, since keep has already turned a null path
    // into an empty one.
    noteHelpPath(QString::fromStdString(mHelpPath));
    return ZUtils::kSuccess;
}

template <class I>
ZUtils::Result ValueDescBase<I>::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                               ZStudio::Control* control)
{
    ZUtils::Ptr<ZStudio::Value> value;
    *out = nullptr;
    // A control that is not a value gets kNoInterface, with `out` already cleared.
    if (!control || ZUtils::failed(value.query(control)))
        return ZUtils::kNoInterface;
    return makeValueHandler(mKind, value.get(), this, ZStudio::parentWidgetOf(parent), out);
}

template <class I>
int32_t ValueDescBase<I>::getValueKey(ZStudio::Value* value)
{
    // The number of components serves as the key: a value with three components answers 3.
    return static_cast<int32_t>(componentCount(value));
}

template <class I>
const char* ValueDescBase<I>::getValueText(ZStudio::Value* value, uint32_t index)
{
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    // A value with fewer than two components goes by the plain label, as does an index beyond the
    // four names. With the label "Position" and three components, index 1 gives "Position y".
    if (componentCount(value) < 2 || index >= 4)
        return this->mLabel.c_str();
    // Held in a member so that the returned pointer outlives the call. The next call for a
    // component overwrites it, so a caller that needs the text longer must copy it.
    mPartText = this->mLabel + " " + kNames[index];
    return mPartText.c_str();
}

template <class I>
ZUtils::Result ValueDescBase<I>::createValueHandler(ZStudio::Value* value, ZUtils::Unknown* parent, uint32_t index,
                                                    ZStudio::ControlHandler** out)
{
    const bool expanded = ZStudio::handlerFlagsOf(parent) & ZStudio::kExpandedRowsFlag;
    // With the expanded flag and three components, indices 0 to 2 each get a component handler.
    // Without the flag, or with a single component, the index is ignored and the handler covers
    // the whole value.
    if (expanded && componentCount(value) > 1 && index < componentCount(value))
        return makeComponentHandler(value, this, index, ZStudio::parentWidgetOf(parent), out);
    return makeValueHandler(mKind, value, this, ZStudio::parentWidgetOf(parent), out);
}

// The template bodies are in this source file only, so each interface used with ValueDescBase
// needs a line here or its users fail to link. Colours and matrices share the ValueDesc one.
template class ValueDescBase<ZStudio::TextValueDesc>;
template class ValueDescBase<ZStudio::PlainValueDesc>;
template class ValueDescBase<ZStudio::ValueDesc>;
template class ValueDescBase<ZStudio::ValueRangeDesc>;
template class ValueDescBase<ZStudio::ChoiceValueDesc>;
template class ValueDescBase<ZStudio::ObjectValueDesc>;

// Hands out the held variant itself with a reference added for the caller to release. A limit that
// was not set gives null and kFailure.
ZUtils::Result RangeDescImpl::give(const ZUtils::Ptr<ZStudio::Variant>& held, ZStudio::Variant** out)
{
    *out = held.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// Assigns into a new variant, so later changes to the caller's one don't reach the description.
// Null clears the held value and counts as success.
ZUtils::Result RangeDescImpl::copy(ZUtils::Ptr<ZStudio::Variant>& held, ZStudio::Variant* given)
{
    held.reset();
    if (!given)
        return ZUtils::kSuccess;
    held = ZStudio::newVariant();
    return held ? held->assign(given) : ZUtils::kFailure;
}

// A scale that is zero or not a finite number would lose the value; it is refused.
ZUtils::Result RangeDescImpl::setDisplayScale(float scale)
{
    // On refusal the earlier scale stays in force. A negative scale is accepted.
    if (!std::isfinite(scale) || scale == 0.0f)
        return ZUtils::kFailure;
    mScale = scale;
    return ZUtils::kSuccess;
}

ZUtils::Result ChoiceDescImpl::addChoice(const char* text)
{
    // A null text still adds an empty choice, so the positions of the choices after it match the
    // number of calls.
    mChoices.emplace_back(text ? text : "");
    choicesChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ChoiceDescImpl::clearChoices()
{
    mChoices.clear();
    // Clearing and each addition are announced separately: clearing and then adding three choices
    // calls every listener four times.
    choicesChanged();
    return ZUtils::kSuccess;
}

// The owner is only a key for removal and is never dereferenced. One owner may add several
// listeners; removeListener drops them all.
void ChoiceDescImpl::addListener(const void* owner, std::function<void()> listener)
{
    mListeners.emplace_back(owner, std::move(listener));
}

void ChoiceDescImpl::removeListener(const void* owner)
{
    std::erase_if(mListeners, [owner](const auto& listener) { return listener.first == owner; });
}

void ChoiceDescImpl::choicesChanged()
{
    // A copy: a listener may remove itself.
    const auto listeners = mListeners;
    // A listener added during this round is not in the copy and is first told at the next change.
    for (const auto& listener : listeners)
        listener.second();
}

ZUtils::Result ObjectFilterImpl::setOption(int32_t)
{
    return ZUtils::kSuccess;
}

bool ObjectFilterImpl::acceptsObject(ZUtils::Unknown* object) const
{
    ZUtils::Ptr<ZUtils::Unknown> answered;
    // The query serves only as a test; the reference it yields is dropped on return. Until
    // setInterfaceId is called, the interface asked for is Unknown.
    return object && ZUtils::succeeded(object->queryInterface(mInterface, answered.putVoid()));
}

ZUtils::Result ObjectFilterImpl::iterate(ZStudio::EntryRepository* source, ZStudio::EntryIterator** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZStudio::EntryIterator> all;
    std::vector<ZUtils::Ptr<ZStudio::Entry>> taken;
    // The accepted entries are collected before the iterator is made, so it walks a fixed list. A
    // null source gives an empty iterator, not an error.
    if (source && ZUtils::succeeded(source->iterate(nullptr, all.put())) && all) {
        ZUtils::Ptr<ZStudio::Entry> entry;
        while (all->next(entry.put()) == ZUtils::kSuccess) {
            if (accepts(entry.get()))
                taken.push_back(entry);
        }
    }
    *out = ZUtils::make<ZStudio::EntryListIterator>(std::move(taken)).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ObjectFilterImpl::clone(ZStudio::Query** out)
{
    ZUtils::Ptr<ObjectFilterImpl> copy = ZUtils::make<ObjectFilterImpl>();
    if (copy) {
        // The clone shares the reference object and does not duplicate it, so it compares equal to
        // this filter until one of them is changed.
        copy->mInterface = mInterface;
        copy->mFlags = mFlags;
        copy->mReference = mReference;
    }
    *out = copy.detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

bool ObjectFilterImpl::isEqual(ZStudio::Query* other)
{
    // A null query or one of another class fails the cast and is unequal. Reference objects are
    // compared by pointer, not by content.
    auto* filter = dynamic_cast<ObjectFilterImpl*>(other);
    return filter && filter->mInterface == mInterface && filter->mFlags == mFlags &&
           filter->mReference.get() == mReference.get();
}

bool ObjectFilterImpl::accepts(ZStudio::Entry* entry)
{
    // The flags and the reference object are tested first, and only an entry that passes is asked
    // for its object. An entry that can't give one is refused.
    if (!ZStudio::retrieves(entry, mFlags, mReference.get()))
        return false;
    ZUtils::Ptr<ZUtils::Unknown> object;
    return ZUtils::succeeded(entry->getObject(ZUtils::Unknown::kIID, object.putVoid())) && acceptsObject(object.get());
}

ZUtils::Result ObjectFilterImpl::getReference(ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(mReference).detach();
    // Having no reference object is a valid state, so this succeeds even when it hands out null.
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectFilterImpl::setReference(ZUtils::Unknown* object)
{
    mReference = ZUtils::Ptr<ZUtils::Unknown>(object);
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectDescImpl::setFilter(ZStudio::ObjectFilter* filter)
{
    // Only a filter of the host's own class is kept; any other casts to null and leaves the
    // description without an object filter.
    mFilter = ZUtils::Ptr<ObjectFilterImpl>(dynamic_cast<ObjectFilterImpl*>(filter));
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectDescImpl::setSettings(int32_t, bool, bool)
{
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
