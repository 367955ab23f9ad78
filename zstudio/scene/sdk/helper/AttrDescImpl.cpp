#include "AttrDescImpl.h"

namespace ZStudio {

ZUtils::Result AttrDescImpl::setId(uint32_t id)
{
    mId = id;
    return ZUtils::kSuccess;
}

ZUtils::Result AttrDescImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result AttrDescImpl::getValueDesc(ValueDesc** out)
{
    return ZUtils::handOut(mValueDesc, out);
}

ZUtils::Result AttrDescImpl::setValueDesc(ValueDesc* description)
{
    mValueDesc = ZUtils::Ptr<ValueDesc>(description);
    return ZUtils::kSuccess;
}

ZUtils::Result AttrDescImpl::setValueType(int32_t code)
{
    mValueType = code;
    return ZUtils::kSuccess;
}

} // namespace ZStudio
