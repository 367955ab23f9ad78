#include "EnumOptionImpl.h"

#include "zutils/Collectors.h"

namespace ZShell {

void EnumOptionImpl::addValue(const char* name, uint32_t value)
{
    mValues.set(ZUtils::String(name), value);
}

ZUtils::Result EnumOptionImpl::getValueName(uint32_t value, const char** name)
{
    for (auto& binding : mValues) {
        if (binding.value == value) {
            *name = binding.key.utf8();
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::kInvalidData;
}

ZUtils::Result EnumOptionImpl::findValue(const char* name, uint32_t* value)
{
    const uint32_t* bound = mValues.find(ZUtils::String(name));
    if (!bound)
        return ZUtils::kInvalidData;
    *value = *bound;
    return ZUtils::kSuccess;
}

ZUtils::Result EnumOptionImpl::getValueNames(ZUtils::StringCollector** out)
{
    *out = nullptr;
    ZUtils::CStringCollector names;
    if (!names)
        return ZUtils::lastError();
    for (auto& binding : mValues) {
        const char* text = binding.key.utf8();
        ZUtils::Result result = names->add(1, &text);
        if (ZUtils::failed(result))
            return result;
    }
    *out = names.detach();
    return ZUtils::kSuccess;
}

void EnumOptionImpl::convert(Options* options, const char* value)
{
    if (const uint32_t* bound = mValues.find(ZUtils::String(value))) {
        mValue = *bound;
        return;
    }
    ZUtils::String message;
    message.printf("Invalid value '%s' for %s, ", value, mState.name.utf8());
    if (mValues.empty()) {
        message += "no valid values";
    } else {
        bool first = true;
        for (auto& binding : mValues) {
            message.printf(first ? "should be one of %s" : ", %s", binding.key.utf8());
            first = false;
        }
    }
    OptionBaseImpl::report(options, "%s", message.utf8());
}

} // namespace ZShell
