/*
 * Ties a preference object to the value the host's registry keeps for it. publish() registers the
 * preference, subscribes a follower to the registered value and copies that value in; later change
 * messages reach the follower, which has it copied again. Changes go the other way through the
 * preference manager. The plug-in base publishes a PreferenceBase when it is added and hands the
 * gathered objects to a collector.
 */
#include "zsframework/PreferenceBases.h"

#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"

namespace ZStudio {

PreferenceBase::~PreferenceBase()
{
    // Undoing the subscription takes the same sender and follower pointers that publish() passed.
    if (mPublished && mMessages)
        mMessages->unsubscribe(static_cast<Control*>(mPublished.get()), mFollower.get());
    mFollower->leave();
}

// Asked in order: this object's own interfaces, the inner object, the description. The first to
// succeed wins, so an interface found here hides the description's.
ZUtils::Result PreferenceBase::queryInterface(const ZUtils::UUID& id, void** out)
{
    if (ZUtils::succeeded(Implement::queryInterface(id, out)))
        return ZUtils::kSuccess;
    if (mInner && ZUtils::succeeded(mInner->ndQueryInterface(id, out)))
        return ZUtils::kSuccess;
    if (mDescription && ZUtils::succeeded(mDescription->queryInterface(id, out)))
        return ZUtils::kSuccess;
    *out = nullptr;
    return ZUtils::kNoInterface;
}

// Detaching a temporary pointer gives the caller a reference of its own while mDefault keeps its
// one.
ZUtils::Result PreferenceBase::getDefault(Variant** out)
{
    *out = ZUtils::Ptr<Variant>(mDefault).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceBase::setDefault(Variant* value)
{
    mDefault = value;
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceBase::getId(ZUtils::UUID* out)
{
    *out = mId;
    return ZUtils::kSuccess;
}

ZUtils::Result PreferenceBase::changeValue(Variant* value)
{
    ZUtils::Ptr<PreferenceManager> manager = createHostService<PreferenceManager>(kPreferenceManagerClass);
    if (!manager)
        return ZUtils::kFailure;
    // Once published, the change is aimed at the registered value, the one the follower listens
    // to.
    if (mPublished)
        return manager->changePreference(static_cast<Control*>(mPublished.get()), value);
    return manager->changePreference(static_cast<Preference*>(this), value);
}

ZUtils::Result PreferenceBase::publish()
{
    if (mPublished)
        return ZUtils::kSuccess;
    ZUtils::Ptr<PreferenceRegistry> registry = createHostService<PreferenceRegistry>(kPreferenceManagerClass);
    if (!registry || !mDescription)
        return ZUtils::kFailure;
    const char* key = "";
    ZUtils::Ptr<Named> named;
    if (ZUtils::succeeded(named.query(mDescription.get())) && named)
        key = named->getName();
    ZUtils::Ptr<Value> published;
    const ZUtils::Result registered =
        registry->registerPreference(mId, key, mDescription->getLabel(), mDefault.get(), published.put());
    if (ZUtils::failed(registered) || !published)
        return ZUtils::failed(registered) ? registered : ZUtils::kFailure;
    // Set before takePublished(), which reads it; it also makes a second publish() return at once.
    mPublished = published;
    mMessages = getMessageService();
    // Without a message service the preference still counts as published but does not follow later
    // changes.
    if (mMessages)
        mMessages->subscribe(static_cast<Control*>(mPublished.get()), mFollower.get());
    takePublished();
    return ZUtils::kSuccess;
}

// Writes to mValue directly; going through changeValue() would send the value back to the manager.
void PreferenceBase::takePublished()
{
    ZUtils::Ptr<Variant> held;
    if (mValue && mPublished && ZUtils::succeeded(mPublished->getValue(held.put())) && held)
        mValue->setValue(held.get());
}

ZUtils::Result PreferenceBase::Follower::receive(ZMessage::MessageManager*, ZUtils::Unknown*,
                                                 ZMessage::Message* message)
{
    if (mOwner && message && message->getType() == kValueChangedMessage)
        mOwner->takePublished();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<ControlDesc> describePreference(const char* key, const char* title, const char* tip, const char* help,
                                            int32_t option)
{
    return ZUtils::Ptr<ControlDesc>(createValueDesc(key, title, tip, help, option).get());
}

ZUtils::Ptr<PreferenceGroup> createPreferenceGroup(const char* name, const char* section, const char* title,
                                                   const char* tip, const char* help, int32_t option)
{
    ZUtils::Ptr<PreferenceGroup> group;
    if (ZUtils::failed(group.create(kPreferenceGroupClass)) || !group)
        return {};
    group->setNames(name, section);
    group->setTitle(title, tip, help, option);
    return group;
}

ZUtils::Result PreferencePluginBase::getPreferences(ZUtils::UnknownCollector* collector)
{
    if (!collector)
        return ZUtils::kInvalidData;
    for (const ZUtils::Ptr<ZUtils::Unknown>& object : mPreferences) {
        ZUtils::Unknown* item = object.get();
        collector->add(1, &item);
    }
    return ZUtils::kSuccess;
}

void PreferencePluginBase::addPreference(ZUtils::Unknown* object)
{
    if (!object)
        return;
    // Duplicates are found by pointer, so an object must be offered through the same interface
    // pointer to be recognised.
    for (const ZUtils::Ptr<ZUtils::Unknown>& offered : mPreferences) {
        if (offered.get() == object)
            return;
    }
    mPreferences.emplace_back(object);
}

void PreferencePluginBase::addPreference(PreferenceBase* preference)
{
    if (!preference)
        return;
    // A failed publish() does not keep the preference out of the list.
    preference->publish();
    // The cast picks the overload for plain objects; without it this method would call itself
    // without end.
    addPreference(static_cast<Preference*>(preference));
}

} // namespace ZStudio
