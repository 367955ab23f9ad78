// Reading animation state machines from ZAM text: the listener that hears the messages
// about a text (with the line they concern) and the markup names its bindings use.
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace ZAnimation {

class ZAMReporter : public ZUtils::Unknown {
public:
    Z_INTERFACE(ZAMReporter, ZUtils::Unknown, "{5C0B9A31-7E2D-4F1B-9A63-2D7E8F4B1C05}");

    // One message about the text, at a line counted from 1.
    virtual ZUtils::Result error(const char* message, uint32_t line) = 0;
    // A markup name met in a binding.
    virtual ZUtils::Result markupUsed(const char* name) = 0;
};

} // namespace ZAnimation
