// The state every option shares, whatever its type, and the steps of giving a value
// that do not depend on the type.
#pragma once

#include "zutils/String.h"

namespace ZShell {

class Options;

class OptionBaseImpl {
public:
    // Stores the description; "=name:text" (longer than two characters) makes name the
    // argument name and text the description.
    void describe(const char* text);
    // Reports a repeat (unless repeats are accepted), marks the option given and
    // reports a missing value (when one is required).
    void noteGiven(Options* options, const char* value);
    // Records a printf-style message on the option set (nothing without a set).
    static void report(Options* options, const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool given = false;
    bool enabled = true;
    bool acceptsRepeats = false;
    bool requiresValue = true;
    ZUtils::String names;
    ZUtils::String name;
    ZUtils::String description;
    ZUtils::String argumentName;
    ZUtils::String group;
};

} // namespace ZShell
