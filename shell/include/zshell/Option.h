// Command-line options: one small component per option, carrying its names, its help
// texts and its value.
//
//     ZShell::CIntegerOption width;                     // a new option by class id
//     width->setDefault(640);
//     ZShell::declareOption(options, width.get(), "w-width", "=pixels:Width of the window");
//     ...                                               // parse and apply arguments
//     int32_t w = width->getValue();                    // the default unless given
//
// A names text lists the short names (one character each) first, then
// every long name after a dash: "hH?-help" answers to -h, -H, -? and --help. A
// description may begin with "=name:" to name the argument's placeholder in the
// usage text. An option converts its value text itself and reports problems to the
// option set it is given (Options::setError); the first recorded problem wins.
// Options are used by one task at a time and take no lock.
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zshell/Options.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZShell {

class Option : public ZUtils::Unknown {
public:
    Z_INTERFACE(Option, ZUtils::Unknown, "{7B0EB091-2056-11DA-8B96-00508DE9C8BC}");

    // Whether the option was given since its last reset.
    virtual bool isSet() = 0;
    // A disabled option is refused by a strict application of the arguments.
    virtual bool isEnabled() = 0;
    virtual void setEnabled(bool enabled) = 0;
    // The names text ("hH?-help").
    virtual void setNames(const char* nameText) = 0;
    virtual const char* getNames() = 0;
    // The display name used in messages; the option set gives it the first long name,
    // else the first short name.
    virtual void setName(const char* name) = 0;
    virtual const char* getName() = 0;
    // A leading "=name:" becomes the argument name and the rest the description.
    virtual void setDescription(const char* text) = 0;
    virtual const char* getDescription() = 0;
    virtual void setArgumentName(const char* name) = 0;
    virtual const char* getArgumentName() = 0;
    // The section of the usage text the option is listed in.
    virtual void setGroup(const char* name) = 0;
    virtual const char* getGroup() = 0;
    // Whether an empty value is reported (true for all but the boolean option).
    virtual void setRequiresValue(bool required) = 0;
    virtual bool requiresValue() = 0;
    // Marks the option given and converts the value text; problems are recorded on
    // `options` (may be null: then they are not reported).
    virtual void setValue(Options* options, const char* value) = 0;
    // The option counts as not given; a list of texts also drops its entries.
    virtual void reset() = 0;
};

// Each typed option answers getValue with its value when given, else its default.

// Empty value, "true", "yes", "y", "t", "on": true; "false", "no", "n", "f", "off":
// false; anything else: whether its leading decimal integer is not 0.
class BoolOption : public Option {
public:
    Z_INTERFACE(BoolOption, Option, "{7B0EB092-2056-11DA-8B96-00508DE9C8BC}");

    virtual void setDefault(bool value) = 0;
    virtual bool getValue() = 0;
};

// The value's leading decimal integer (0 when it has none); a number outside the
// signed 32-bit range is reported and not taken.
class IntegerOption : public Option {
public:
    Z_INTERFACE(IntegerOption, Option, "{7B0EB09E-2056-11DA-8B96-00508DE9C8BC}");

    virtual void setDefault(int32_t value) = 0;
    virtual int32_t getValue() = 0;
};

// The value's leading decimal floating-point number (0 when it has none); a number
// beyond the float range is reported and not taken.
class FloatOption : public Option {
public:
    Z_INTERFACE(FloatOption, Option, "{51CFCEB4-25FF-11DA-8B96-00508DE9C8BC}");

    virtual void setDefault(float value) = 0;
    virtual float getValue() = 0;
};

// A value chosen by name from a table of (name, value) bindings.
class EnumOption : public Option {
public:
    Z_INTERFACE(EnumOption, Option, "{7B80C916-4501-11DC-9900-0019D1030FFD}");

    virtual void setDefault(uint32_t value) = 0;
    virtual uint32_t getValue() = 0;
    // Binds a name to a value (replacing the value of a name bound before).
    virtual void addValue(const char* name, uint32_t value) = 0;
    // The first name, in name order, bound to the value; kInvalidData when none
    // (nothing is written then).
    virtual ZUtils::Result getValueName(uint32_t value, const char** name) = 0;
    // The value bound to the name; kInvalidData when none.
    virtual ZUtils::Result findValue(const char* name, uint32_t* value) = 0;
    // A new collector of every bound name in name order.
    virtual ZUtils::Result getValueNames(ZUtils::StringCollector** out) = 0;
};

class StringOption : public Option {
public:
    Z_INTERFACE(StringOption, Option, "{7B0EB095-2056-11DA-8B96-00508DE9C8BC}");

    virtual void setDefault(const char* value) = 0;
    virtual const char* getValue() = 0;
};

// Gathers texts: every value given is split at the separator characters (",;" at
// first) and each non-empty piece appended. It may be given any number of times.
class StringListOption : public Option {
public:
    Z_INTERFACE(StringListOption, Option, "{7B0EB096-2056-11DA-8B96-00508DE9C8BC}");

    virtual uint32_t getCount() = 0;
    // The entry at an index below getCount() ("" past the entries).
    virtual const char* getEntry(uint32_t index) = 0;
    // An empty text keeps every value whole.
    virtual void setSeparators(const char* separators) = 0;
    virtual const char* getSeparators() = 0;
};

// "x,y,z,w" (separators ",", ":", "\" and "/"); a missing or empty piece keeps the
// default's component. The default is (0, 0, 0, 1).
class Vec4fOption : public Option {
public:
    Z_INTERFACE(Vec4fOption, Option, "{87A7E782-051D-11DB-8F00-000FEA25C2F5}");

    virtual void setDefault(const ZMath::Vec4f& value) = 0;
    virtual ZMath::Vec4f getValue() = 0;
};

// "x,y" of unsigned numbers (the same separators); a missing or empty piece keeps
// that component as it was, a piece without a number is reported.
class Vec2uiOption : public Option {
public:
    Z_INTERFACE(Vec2uiOption, Option, "{87A7E783-051D-11DB-8F00-000FEA25C2F5}");

    virtual void setDefault(const ZMath::Vec2<uint32_t>& value) = 0;
    virtual ZMath::Vec2<uint32_t> getValue() = 0;
};

// Handles that create a new option of their class when constructed (null, with the
// failure raised, when that fails).
class CBoolOption : public ZUtils::Ptr<BoolOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7B0EB09A-2056-11DA-8B96-00508DE9C8BC}");
    CBoolOption() : Ptr(kCLSID) {}
};
class CIntegerOption : public ZUtils::Ptr<IntegerOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7B0EB09D-2056-11DA-8B96-00508DE9C8BC}");
    CIntegerOption() : Ptr(kCLSID) {}
};
class CFloatOption : public ZUtils::Ptr<FloatOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{527450F6-25FF-11DA-8B96-00508DE9C8BC}");
    CFloatOption() : Ptr(kCLSID) {}
};
class CEnumOption : public ZUtils::Ptr<EnumOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8B68F98E-4501-11DC-9900-0019D1030FFD}");
    CEnumOption() : Ptr(kCLSID) {}
};
class CStringOption : public ZUtils::Ptr<StringOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7B0EB08E-2056-11DA-8B96-00508DE9C8BC}");
    CStringOption() : Ptr(kCLSID) {}
};
class CStringListOption : public ZUtils::Ptr<StringListOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7B0EB08F-2056-11DA-8B96-00508DE9C8BC}");
    CStringListOption() : Ptr(kCLSID) {}
};
class CVec4fOption : public ZUtils::Ptr<Vec4fOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{87A7E781-051D-11DB-8F00-000FEA25C2F5}");
    CVec4fOption() : Ptr(kCLSID) {}
};
class CVec2uiOption : public ZUtils::Ptr<Vec2uiOption> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{87A7E780-051D-11DB-8F00-000FEA25C2F5}");
    CVec2uiOption() : Ptr(kCLSID) {}
};

// Gives the option its names ("w-width": short w, long width) and description, then
// adds it to the options (which keep a reference).
inline void declareOption(Options* options, Option* option, const char* names, const char* description)
{
    option->setNames(names);
    option->setDescription(description);
    options->addOption(option);
}

} // namespace ZShell
