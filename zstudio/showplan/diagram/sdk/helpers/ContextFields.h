// Reading a command context's fields by id, as the diagram's commands and tools take
// their diagram, viewport, entry or owner from it.
#pragma once

#include <stdint.h>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zutils/Ptr.h"

namespace ZStudio::TimelineDiagramHelpers {

// The object of the context's field as I; null without the context, the field or such
// an object.
template <class I>
ZUtils::Ptr<I> fieldObject(ZMessage::Message* context, uint32_t id)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<I> object;
    if (context && ZUtils::succeeded(context->getField(id, field.put())) && field)
        field->getObject(I::kIID, object.putVoid());
    return object;
}

} // namespace ZStudio::TimelineDiagramHelpers
