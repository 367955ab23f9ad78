/*
 * Fills a new AttrDescImpl through its setters and returns null when none can be made.
 */
#include "AttrItem.h"

#include "AttrDescImpl.h"

namespace ZStudio {

ZUtils::Ptr<AttrDesc> makeAttrItem(uint32_t id, const char* name, ControlDesc* description, int32_t valueType)
{
    ZUtils::Ptr<AttrDesc> item(ZUtils::make<AttrDescImpl>());
    if (!item)
        return item;
    ZUtils::Ptr<ValueDesc> valueDesc;
    // A failed query leaves this null, and the item is still made.
    if (description)
        valueDesc.query(description);
    item->setId(id);
    item->setName(name);
    item->setValueDesc(valueDesc.get());
    item->setValueType(valueType);
    return item;
}

} // namespace ZStudio
