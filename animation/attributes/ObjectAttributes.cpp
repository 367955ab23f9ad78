// The string, UUID and object attributes, and the mapped attribute.
#include "PulledValue.h"
#include "zattributes/TypedAttributes.h"

namespace ZShell {

// String

bool StringAttribute::getBool()
{
    // Only empty text is false; "0" and "false" both count as true.
    return !value().empty();
}
const char* StringAttribute::getString()
{
    return value().utf8();
}
ZUtils::Result StringAttribute::setString(const char* text)
{
    // Null is stored as empty text, so the two cannot be told apart later.
    return store(ZUtils::String(text ? text : ""));
}

bool StringAttribute::pull(ValueGenerator* generator)
{
    const char* text = generator->getString();
    return takePulled(value(), ZUtils::String(text ? text : ""));
}

// UUID

bool UUIDAttribute::getBool()
{
    return !value().isNull();
}

ZUtils::Result UUIDAttribute::getUUID(ZUtils::UUID& out)
{
    out = value();
    return ZUtils::kSuccess;
}

bool UUIDAttribute::pull(ValueGenerator* generator)
{
    // Starts as the null UUID, so a generator that writes nothing leads to a null value and not to
    // an undefined one.
    ZUtils::UUID pulled = ZUtils::UUID::Null;
    generator->getUUID(pulled);
    return takePulled(value(), pulled);
}

// Object

UnkAttribute::UnkAttribute(uint32_t id, uint32_t slot, ZUtils::Unknown* object, bool readOnly, AttributeOwner* owner)
    : AttributeBase(id, slot, kAttributeObject, readOnly, owner), mObject(object)
{}

UnkAttribute::~UnkAttribute()
{
    mObject = nullptr;
}

// Having no object is a success with a null output, so callers must test the pointer as well as
// the result.
ZUtils::Result UnkAttribute::getUnknown(const ZUtils::UUID& iid, void** out)
{
    if (!mObject) {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    return mObject->queryInterface(iid, out);
}

// The objects are not compared: setting the same one again still reports a change.
ZUtils::Result UnkAttribute::setUnknown(ZUtils::Unknown* object)
{
    ZUtils::Result result = checkWritable();
    if (ZUtils::failed(result))
        return result;
    // The new object gains its reference before the old one loses its own.
    mObject.reset(object);
    return changed();
}

// Sameness goes by address; a different object with equal contents counts as a change.
bool UnkAttribute::pull(ValueGenerator* generator)
{
    ZUtils::Ptr<ZUtils::Unknown> pulled;
    generator->getUnknown(ZUtils::Unknown::kIID, pulled.putVoid());
    return takePulled(mObject, pulled, pulled.get() == mObject.get());
}

// Called by detach(), so an attribute that outlives its provider does not keep the object alive.
void UnkAttribute::forgetMember()
{
    mObject = nullptr;
}

// Mapped

MappedAttribute::MappedAttribute(uint32_t id, uint32_t slot, Attribute* target, AttributeOwner* owner)
    : mId(id), mSlot(slot), mTarget(target), mOwner(owner)
{
    if (mOwner)
        mOwner->attributeAdded(mId, mSlot, this);
}

MappedAttribute::~MappedAttribute()
{
    if (mOwner)
        mOwner->attributeRemoved(mId, mSlot, this);
}

// Accepted here, unlike in AttributeBase, and the owner is not told of the new id.
ZUtils::Result MappedAttribute::setId(uint32_t id)
{
    mId = id;
    return ZUtils::kSuccess;
}

ZUtils::Result MappedAttribute::setSlot(uint32_t slot)
{
    mSlot = slot;
    return ZUtils::kSuccess;
}

ZUtils::Result MappedAttribute::setOwner(AttributeOwner* owner)
{
    mOwner = owner;
    return ZUtils::kSuccess;
}

// Reports the change under the mapped id and slot, not those of the target. The notice comes
// before the target is returned, so it precedes whatever the caller does with it. The returned
// pointer carries no added reference.
Attribute* MappedAttribute::tellOwner()
{
    if (mOwner)
        mOwner->attributeChanged(mId, mSlot, this);
    return mTarget.get();
}

} // namespace ZShell
