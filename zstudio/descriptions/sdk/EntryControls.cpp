#include "zsdescriptions/EntryControls.h"

namespace ZStudio {

ZUtils::Result EntryControlImpl::setEntry(Entry* entry)
{
    mEntry = ZUtils::Ptr<Entry>(entry);
    return ZUtils::kSuccess;
}

ZUtils::Result EntryControlImpl::getEntry(Entry** out)
{
    *out = ZUtils::Ptr<Entry>(mEntry).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result EntryControlImpl::setContext(ZUtils::Unknown* context)
{
    mContext = ZUtils::Ptr<ZUtils::Unknown>(context);
    return ZUtils::kSuccess;
}

ZUtils::Result EntryControlImpl::getContext(ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(mContext).detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
