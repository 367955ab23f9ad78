// The editor host's text value: a counted text that the host and the plug-ins pass in
// messages and command contexts (a connector's new name, a path). The host makes it;
// in a process without the host its class does not exist.
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class TextValue : public ZUtils::Unknown {
public:
    Z_INTERFACE(TextValue, ZUtils::Unknown, "{CEEE8B7C-3AB1-11D8-9096-000272401E4F}");

    // The text is copied; null is kept as an empty text.
    virtual ZUtils::Result setText(const char* text) = 0;
    // The value's own copy, valid while it holds it; never null.
    virtual const char* getText() = 0;
};

inline constexpr ZUtils::UUID kTextValueClass = ZUtils::UUID::literal("{CEEE8B7D-3AB1-11D8-9096-000272401E4F}");

} // namespace ZStudio
