#include "RenameEntryAction.h"

#include <utility>

#include "EntryManagerImpl.h"

namespace ZStudioHost {

RenameEntryAction::RenameEntryAction(uint32_t oid, std::string before, std::string after)
    : mOid(oid), mBefore(std::move(before)), mAfter(std::move(after)),
      mText("Rename " + (mBefore.empty() ? mAfter : mBefore))
{}

ZUtils::Result RenameEntryAction::apply(const std::string& name)
{
    EntryManagerImpl* entries = hostEntries();
    std::string problem;
    // An object that had no name gets none again.
    return entries && entries->renameEntry(mOid, name, &problem, true) ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
