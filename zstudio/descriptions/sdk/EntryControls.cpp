/*
 * Holds the entry and the context of a control as two independent references. Each setter replaces
 * what was held, and the getters pass it on through ZUtils::handOut.
 */
#include "zsdescriptions/EntryControls.h"

namespace ZStudio {

ZUtils::Result EntryControlImpl::setEntry(Entry* entry)
{
    mEntry = ZUtils::Ptr<Entry>(entry);
    return ZUtils::kSuccess;
}

ZUtils::Result EntryControlImpl::getEntry(Entry** out)
{
    return ZUtils::handOut(mEntry, out);
}

ZUtils::Result EntryControlImpl::setContext(ZUtils::Unknown* context)
{
    mContext = ZUtils::Ptr<ZUtils::Unknown>(context);
    return ZUtils::kSuccess;
}

ZUtils::Result EntryControlImpl::getContext(ZUtils::Unknown** out)
{
    return ZUtils::handOut(mContext, out);
}

} // namespace ZStudio
