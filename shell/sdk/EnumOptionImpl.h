// The enumeration option: a value chosen by name from a table of bindings.
#pragma once

#include "OptionBase.h"
#include "zutils/AVLTree.h"

namespace ZShell {

class EnumOptionImpl final : public SimpleOptionBase<EnumOption, uint32_t> {
public:
    void addValue(const char* name, uint32_t value) override;
    ZUtils::Result getValueName(uint32_t value, const char** name) override;
    ZUtils::Result findValue(const char* name, uint32_t* value) override;
    ZUtils::Result getValueNames(ZUtils::StringCollector** out) override;

protected:
    // An unbound name leaves the value as it was and reports the valid names.
    void convert(Options* options, const char* value) override;

private:
    // Names in the foundation's string order, compared exactly.
    ZUtils::AVLMap<ZUtils::String, uint32_t> mValues;
};

} // namespace ZShell
