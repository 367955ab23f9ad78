/*
 * Keeps a message's fields in the order they were added, holding a reference to each, and finds
 * them by id with a linear search from the oldest.
 */
#include "MessageImpl.h"

#include <algorithm>

#include "MessageCategory.h"

namespace ZMessage {

ZUtils::Result MessageImpl::addField(Field* field)
{
    if (!field)
        return ZUtils::raiseError(ZUtils::kFailure, "Message::addField without a field", gMessageCategory.id());
    // Ids are not compared here, so several fields may share one: getField then finds the first
    // added, and removeField takes out all of them.
    mFields.emplace_back(field);
    return ZUtils::kSuccess;
}

ZUtils::Result MessageImpl::removeField(uint32_t id)
{
    // Released only after the list is consistent again: a field's release may run
    // code that reads this message.
    std::vector<ZUtils::Ptr<Field>> removed;
    auto kept = std::stable_partition(mFields.begin(), mFields.end(),
                                      [id](const ZUtils::Ptr<Field>& field) { return field->getId() != id; });
    removed.assign(std::make_move_iterator(kept), std::make_move_iterator(mFields.end()));
    mFields.erase(kept, mFields.end());
    return removed.empty() ? ZUtils::kFailure : ZUtils::kSuccess;
}

ZUtils::Result MessageImpl::getField(uint32_t id, Field** out)
{
    for (const ZUtils::Ptr<Field>& field : mFields) {
        if (field->getId() == id) {
            *out = field.get();
            // The caller receives a plain pointer that carries its own reference, and has to
            // release it.
            field->addRef();
            return ZUtils::kSuccess;
        }
    }
    *out = nullptr;
    return ZUtils::kFailure;
}

} // namespace ZMessage
