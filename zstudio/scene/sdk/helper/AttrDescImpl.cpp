/*
 * Keeps null out of the stored name and holds its own reference to the value description.
 */
#include "AttrDescImpl.h"

namespace ZStudio {

ZUtils::Result AttrDescImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result AttrDescImpl::setValueDesc(ValueDesc* description)
{
    mValueDesc = ZUtils::Ptr<ValueDesc>(description);
    return ZUtils::kSuccess;
}

} // namespace ZStudio
