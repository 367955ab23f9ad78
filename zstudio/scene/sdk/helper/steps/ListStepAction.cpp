/*
 * Runs a list step in either direction: run resolves both entry keys, lets the derived change do
 * the work and settles the outcome. The same field order serves storing and reading.
 */
#include "ListStepAction.h"

#include <stdio.h>

#include "EntryChanges.h"
#include "zio/Persistent.h"
#include "zsdescriptions/HostQueries.h"
#include "zsframework/Subscriptions.h"

namespace ZStudio {

ListStepAction::ListStepAction(const ZUtils::UUID& classId, uint32_t version) : StoredActionBase(classId, version, "")
{}

ListStepAction::ListStepAction(const ZUtils::UUID& classId, uint32_t version, bool add, Entry* container, Entry* item)
    : StoredActionBase(classId, version, ""), mAdd(add), mContainer(container), mItem(item),
      mDescription(listStepDescription(add, container, item).c_str())
{}

ZUtils::Result ListStepAction::persistFields(ZIO::Codec* archive, uint32_t)
{
    ZUtils::Result result = archive->codeBool("add", &mAdd);
    if (ZUtils::succeeded(result))
        result = mContainer.persist("container", archive);
    if (ZUtils::succeeded(result))
        result = mItem.persist("item", archive);
    // The text is stored rather than rebuilt, so a step read back can be described without its
    // entries.
    if (ZUtils::succeeded(result))
        result = persistString(archive, "description", mDescription);
    if (ZUtils::succeeded(result))
        result = persistOwnFields(archive);
    return result;
}

std::string listStepDescription(bool add, Entry* container, Entry* item)
{
    const std::string itemName = entryDisplayName(item), containerName = entryDisplayName(container);
    // The longer pattern adds 13 characters ("Remove " and " from ") and a terminator, 14 in all,
    // so 16 spare suffice. snprintf returns the length without the terminator, and the resize
    // trims to it.
    std::string text(itemName.size() + containerName.size() + 16, '\0');
    text.resize(static_cast<size_t>(snprintf(text.data(), text.size(), add ? "Add %s to %s" : "Remove %s from %s",
                                             itemName.c_str(), containerName.c_str())));
    return text;
}

ZUtils::Result ListStepAction::run(bool forward)
{
    ZUtils::Ptr<Entry> containerEntry, itemEntry;
    if (ZUtils::failed(mContainer.getEntry(kCreateMissingEntry, containerEntry.put())) ||
        ZUtils::failed(mItem.getEntry(kCreateMissingEntry, itemEntry.put())))
        return ZUtils::kSuccess;
    // Equal flags mean add: undoing a removal compares false with false and adds the item again.
    const Outcome outcome = change(containerEntry.get(), itemEntry.get(), mAdd == forward);
    if (!outcome.changed)
        return outcome.result;
    return settleChange(outcome.result, {containerEntry.get(), itemEntry.get()});
}

} // namespace ZStudio
