// The preferences an editor plug-in offers: a Preference carries its default, its id and
// a scope number the host is given unchanged; a PreferencePlugin hands the host the
// objects it offers, among them PreferenceGroups, under whose headings the host's
// Preferences dialog shows the preferences they hold. The host makes one instance of every class registered with
// PreferencePlugin when it starts, so their preferences are in its Preferences dialog
// from the start (zsframework's PreferenceBases.h builds both).
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostControls.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Preference : public ZUtils::Unknown {
public:
    Z_INTERFACE(Preference, ZUtils::Unknown, "{548ADE1A-4090-11D8-B8B8-000BDB994A6C}");
    // The default (counted; null when none is set), result 0.
    virtual ZUtils::Result getDefault(Variant** out) = 0;
    virtual ZUtils::Result getId(ZUtils::UUID* out) = 0;
    virtual uint32_t getScope() = 0;
};

// Preferences shown together under a name, a section and a title ("Scene", "Shaders",
// "Profile"): the group holds the controls of its preferences (a preference's Control
// part, or the host's registered preference itself), in order. The host's
// kPreferenceGroupClass makes one.
//
//     ZUtils::Ptr<ZStudio::PreferenceGroup> group(ZStudio::kPreferenceGroupClass);
//     group->setNames("Scene", "Shaders");
//     group->setTitle("Profile", nullptr, nullptr, 0);
//     group->addControl(preferenceControl);
class PreferenceGroup : public ZUtils::Unknown {
public:
    Z_INTERFACE(PreferenceGroup, ZUtils::Unknown, "{548ADE18-4090-11D8-B8B8-000BDB994A6C}");
    // Null texts are empty; the group keeps copies.
    virtual ZUtils::Result setNames(const char* name, const char* section) = 0;
    virtual ZUtils::Result setTitle(const char* title, const char* tip, const char* help, int32_t option) = 0;
    virtual const char* getName() = 0;
    virtual const char* getSection() = 0;
    virtual const char* getTitle() = 0;
    virtual const char* getTip() = 0;
    // The control is held; kInvalidData for none.
    virtual ZUtils::Result addControl(Control* control) = 0;
    virtual uint32_t getControlCount() = 0;
    // With a reference; kFailure (null) out of range.
    virtual ZUtils::Result getControl(uint32_t index, Control** out) = 0;
};
inline constexpr ZUtils::UUID kPreferenceGroupClass = ZUtils::UUID::literal("{161C9BAD-4745-11D8-80D0-000D6104A52E}");

class PreferencePlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(PreferencePlugin, ZUtils::Unknown, "{548ADE1B-4090-11D8-B8B8-000BDB994A6C}");
    // Hands every offered object to the collector, in order; 0.
    virtual ZUtils::Result getPreferences(ZUtils::UnknownCollector* collector) = 0;
};

} // namespace ZStudio
