// User preferences an editor plug-in offers, as the editor host shows, stores and
// changes them:
//
//     PreferenceBase        a preference whose value and description objects answer the
//                           value and description interfaces through its queryInterface,
//                           so the host treats it as a value with a label, tip and help;
//                           a change asked of it (ValueChanger) goes to the host's
//                           preference manager
//     UnboundedPreference   a preference over a variable of the plug-in, with no limits
//     PreferencePluginBase  the objects a plug-in offers the host, each once, in order
//     createPreferenceGroup a heading of the host's Preferences dialog ("Scene",
//                           "Shaders", "Profile") that holds preferences' controls; a
//                           plug-in offers it among its objects
//
// Published in the host's preference registry (publish, done by addPreference), a
// preference shows in the host's Preferences dialog under its key and title; the host
// keeps its value across runs, the plug-in's variable takes the stored value and
// follows every change made there:
//
//     bool autostart = false;
//     ZUtils::Ptr<ZStudio::BoolPreference> preference = ZUtils::make<ZStudio::BoolPreference>(
//         id, &autostart, "zstudio:animation:autostart", "Always start ...", "If ...", nullptr, 0, false, 2);
//     addPreference(preference.get());
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/PreferencePlugins.h"
#include "zsframework/HeldValues.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

class PreferenceBase : public ZUtils::Implement<Preference, ValueChanger> {
public:
    PreferenceBase() : mFollower(ZUtils::make<Follower>(this)) {}
    ~PreferenceBase() override;

    // Preference and Unknown: the preference; ValueChanger: its changer; any other id
    // is asked of the value object, then of the description; else 0x80000004.
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;

    ZUtils::Result getDefault(Variant** out) override;
    ZUtils::Result setDefault(Variant* value);
    ZUtils::Result getId(ZUtils::UUID* out) override;
    void setId(const ZUtils::UUID& id) { mId = id; }
    uint32_t getScope() override { return mScope; }
    void setScope(uint32_t scope) { mScope = scope; }

    // Published: the host's preference registered under the id; else the host's
    // preference manager changes this preference. The manager's result.
    ZUtils::Result changeValue(Variant* value) override;

    // Registers the preference in the host's preference registry under its id, key
    // (the description's name), title and default, takes the value the host holds and
    // follows its changes. kFailure without a registry, or when the host refuses it.
    ZUtils::Result publish();
    bool isPublished() const { return static_cast<bool>(mPublished); }

protected:
    // Called once each, while the derived preference is made. The value object lives
    // inside the preference (its Unknown operations are the preference's); the derived
    // preference owns it and takes it away (null) before it goes.
    void setValueObject(ZUtils::NDUnknown* inner, Value* value)
    {
        mInner = inner;
        mValue = value;
    }
    void setValueDescObject(ControlDesc* description) { mDescription = description; }
    Value* valueObject() const { return mValue; }

private:
    // Hears the host's preference and writes what it holds through the value object.
    class Follower final : public ZUtils::Implement<ZMessage::Receiver> {
    public:
        explicit Follower(PreferenceBase* owner) : mOwner(owner) {}
        ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                               ZMessage::Message* message) override;
        void leave() { mOwner = nullptr; }

    private:
        PreferenceBase* mOwner;
    };
    void takePublished();

    ZUtils::Ptr<Variant> mDefault;
    ZUtils::UUID mId{};
    uint32_t mScope = 0;
    ZUtils::NDUnknown* mInner = nullptr;
    Value* mValue = nullptr;
    ZUtils::Ptr<ControlDesc> mDescription;
    ZUtils::Ptr<Value> mPublished;
    ZUtils::Ptr<Follower> mFollower;
    // Held from publishing on: the preference may outlive the host (a plug-in's
    // singleton), and then leaves the service it subscribed with.
    ZUtils::Ptr<MessageService> mMessages;
};

// The description every unbounded preference gets (a new plain value description).
ZUtils::Ptr<ControlDesc> describePreference(const char* key, const char* title, const char* tip, const char* help,
                                            int32_t option);

// A preference whose value is the plug-in's variable (float, unsigned, integer or
// flag), which must outlive it.
template <class T>
class UnboundedPreference : public PreferenceBase {
public:
    // The description is the host's plain value description with the title as its
    // label, the key as its name, the tip, the help text and the option; the default
    // is `defaultValue`.
    UnboundedPreference(const ZUtils::UUID& id, T* variable, const char* key, const char* title, const char* tip,
                        const char* help, int32_t option, T defaultValue, uint32_t scope)
    {
        setId(id);
        ZUtils::Ptr<Variant> initial = newVariant();
        if (initial) {
            putInto(initial.get(), defaultValue);
            setDefault(initial.get());
        }
        setScope(scope);
        ZUtils::Ptr<ControlDesc> description = describePreference(key, title, tip, help, option);
        setValueDescObject(description.get());
        mHeld = new (ZUtils::CAllocator::theAllocator()) VarValueImpl<T>(static_cast<Preference*>(this), variable);
        mHeld->setDesc(description.get());
        setValueObject(mHeld, mHeld);
    }
    ~UnboundedPreference() override
    {
        setValueObject(nullptr, nullptr);
        mHeld->ndRelease();
    }

private:
    VarValueImpl<T>* mHeld;
};

using BoolPreference = UnboundedPreference<bool>;

// A new group of the host (null without a host that makes them) with the name and
// section, its title, tip, help text and option.
ZUtils::Ptr<PreferenceGroup> createPreferenceGroup(const char* name, const char* section, const char* title,
                                                   const char* tip, const char* help, int32_t option);

class PreferencePluginBase : public ZUtils::Implement<PreferencePlugin> {
public:
    ZUtils::Result getPreferences(ZUtils::UnknownCollector* collector) override;

protected:
    // Appends the object unless it is offered already.
    void addPreference(ZUtils::Unknown* object);
    // Publishes the preference in the host's registry (when there is one) and offers it.
    void addPreference(PreferenceBase* preference);

private:
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mPreferences;
};

} // namespace ZStudio
