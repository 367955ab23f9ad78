// The host's preferences by id. A plug-in registers a preference with its settings key
// ("zstudio:animation:autostart"), the label the Preferences dialog shows and a default
// whose kind is the preference's (bool, int, unsigned, float or text), or as an
// object-valued preference the interface of the objects it takes. The host keeps
// each value across runs in the user's settings and hands the preference out as a
// Value; the value sends kValueChangedMessage from itself (its Value interface) when it
// changes, and a change the user asks for goes through
// PreferenceManager::changePreference. The host's preference manager
// (kPreferenceManagerClass) answers this interface.
//
//     ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
//     ZUtils::Ptr<ZStudio::Variant> off = ZStudio::newVariant();
//     off->setBool(false);
//     ZUtils::Ptr<ZStudio::Value> autostart;
//     registry->registerPreference(id, "zstudio:animation:autostart", "Always start ...",
//                                  off.get(), autostart.put());
#pragma once

#include <stdint.h>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class PreferenceRegistry : public ZUtils::Unknown {
public:
    Z_INTERFACE(PreferenceRegistry, ZUtils::Unknown, "{134B8E53-5B30-4F7D-9090-E087F475B11D}");
    // The preference of the id, with a reference, holding the value stored under the key
    // (the default when none is stored or the stored one cannot be read as the kind).
    // An id registered before gives the preference made first. kFailure for an empty
    // key, a missing default or a default of another kind.
    virtual ZUtils::Result registerPreference(const ZUtils::UUID& id, const char* key, const char* label,
                                              Variant* defaultValue, Value** out) = 0;
    // An object-valued preference: it holds one object of the open database that
    // answers `interfaceId`, or none (its default), and its description is an object
    // value description offering those objects. The host keeps it across runs as the
    // object's id in its database, so it holds its object again only while that
    // database is open. Registered before, or refused, as registerPreference.
    virtual ZUtils::Result registerObjectPreference(const ZUtils::UUID& id, const char* key, const char* label,
                                                    const ZUtils::UUID& interfaceId, Value** out) = 0;
    // The preference registered under the id, with a reference; kFailure when none is.
    virtual ZUtils::Result findPreference(const ZUtils::UUID& id, Value** out) = 0;
    virtual uint32_t getPreferenceCount() = 0;
    // The preferences in the order they were registered; 0x80000003 out of range.
    virtual ZUtils::Result getPreference(uint32_t index, Value** out) = 0;
};

// The host's own preference: the edge of the box a new region with an empty box gets
// (a float, 1 unless the user changes it).
inline constexpr ZUtils::UUID kNewRegionSizePreference =
    ZUtils::UUID::literal("{262D2574-CA0A-11D8-8001-000EA6B57523}");
// The host's simulation: while the switch (a bool) is on, the engine's objects do not
// move in the editor; the speed (a float, 1 at start) scales the seconds they move by.
// The switch is on whenever the host starts.
inline constexpr ZUtils::UUID kSimulationPausedPreference =
    ZUtils::UUID::literal("{C2A378BD-E171-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kSimulationSpeedPreference =
    ZUtils::UUID::literal("{C2A378BE-E171-11D9-8001-000EA6B57523}");

} // namespace ZStudio
