// The preferences an editor plug-in offers: a Preference carries its default, its id and
// a scope number the host is given unchanged; a PreferencePlugin hands the host the
// objects it offers. The host makes one instance of every class registered with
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

class PreferencePlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(PreferencePlugin, ZUtils::Unknown, "{548ADE1B-4090-11D8-B8B8-000BDB994A6C}");
    // Hands every offered object to the collector, in order; 0.
    virtual ZUtils::Result getPreferences(ZUtils::UnknownCollector* collector) = 0;
};

} // namespace ZStudio
