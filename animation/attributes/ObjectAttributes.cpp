// The string, UUID and object attributes, and the mapped attribute.
#include "zattributes/TypedAttributes.h"

namespace ZShell {

// String

bool StringAttribute::getBool()
{
    return !value().empty();
}
const char* StringAttribute::getString()
{
    return value().utf8();
}
ZUtils::Result StringAttribute::setString(const char* text)
{
    return store(ZUtils::String(text ? text : ""));
}

bool StringAttribute::pull(ValueGenerator* generator)
{
    const char* text = generator->getString();
    ZUtils::String pulled(text ? text : "");
    if (pulled == value())
        return false;
    value() = pulled;
    return true;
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
    ZUtils::UUID pulled = ZUtils::UUID::Null;
    generator->getUUID(pulled);
    if (pulled == value())
        return false;
    value() = pulled;
    return true;
}

// Object

UnkAttribute::UnkAttribute(uint32_t id, uint32_t slot, ZUtils::Unknown* object, bool readOnly, AttributeOwner* owner)
    : AttributeBase(id, slot, kAttributeObject, readOnly, owner), mObject(object)
{}

UnkAttribute::~UnkAttribute()
{
    mObject = nullptr;
}

ZUtils::Result UnkAttribute::getUnknown(const ZUtils::UUID& iid, void** out)
{
    if (!mObject) {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    return mObject->queryInterface(iid, out);
}

ZUtils::Result UnkAttribute::setUnknown(ZUtils::Unknown* object)
{
    ZUtils::Result result = checkWritable();
    if (ZUtils::failed(result))
        return result;
    // The new object gains its reference before the old one loses its own.
    mObject.reset(object);
    return changed();
}

bool UnkAttribute::pull(ValueGenerator* generator)
{
    ZUtils::Ptr<ZUtils::Unknown> pulled;
    generator->getUnknown(ZUtils::Unknown::kIID, pulled.putVoid());
    if (pulled.get() == mObject.get())
        return false;
    mObject = pulled;
    return true;
}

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

void MappedAttribute::tell()
{
    if (mOwner)
        mOwner->attributeChanged(mId, mSlot, this);
}

ZUtils::Result MappedAttribute::setBool(bool v)
{
    tell();
    return mTarget->setBool(v);
}

ZUtils::Result MappedAttribute::setUInt(uint32_t v)
{
    tell();
    return mTarget->setUInt(v);
}

ZUtils::Result MappedAttribute::setInt(int32_t v)
{
    tell();
    return mTarget->setInt(v);
}

ZUtils::Result MappedAttribute::setFloat(float v)
{
    tell();
    return mTarget->setFloat(v);
}

ZUtils::Result MappedAttribute::setVec2f(const ZMath::Vec2<float>& v)
{
    tell();
    return mTarget->setVec2f(v);
}

ZUtils::Result MappedAttribute::setVec3f(const ZMath::Vec3<float>& v)
{
    tell();
    return mTarget->setVec3f(v);
}

ZUtils::Result MappedAttribute::setVec4f(const ZMath::Vec4f& v)
{
    tell();
    return mTarget->setVec4f(v);
}

ZUtils::Result MappedAttribute::setQuat4f(const ZMath::Quat4f& v)
{
    tell();
    return mTarget->setQuat4f(v);
}

ZUtils::Result MappedAttribute::setColor4b(const ZMath::Color4b& v)
{
    tell();
    return mTarget->setColor4b(v);
}

ZUtils::Result MappedAttribute::setMatrix4f(const ZMath::Matrix4f& v)
{
    tell();
    return mTarget->setMatrix4f(v);
}

ZUtils::Result MappedAttribute::setBox3f(const ZMath::Box3f& v)
{
    tell();
    return mTarget->setBox3f(v);
}

ZUtils::Result MappedAttribute::setBox2f(const ZMath::Box2f& v)
{
    tell();
    return mTarget->setBox2f(v);
}

ZUtils::Result MappedAttribute::setUUID(const ZUtils::UUID& v)
{
    tell();
    return mTarget->setUUID(v);
}

ZUtils::Result MappedAttribute::setString(const char* v)
{
    tell();
    return mTarget->setString(v);
}

ZUtils::Result MappedAttribute::setUnknown(ZUtils::Unknown* v)
{
    tell();
    return mTarget->setUnknown(v);
}

ZUtils::Result MappedAttribute::setGenerator(ValueGenerator* generator)
{
    tell();
    return mTarget->setGenerator(generator);
}

ZUtils::Result MappedAttribute::update()
{
    tell();
    return mTarget->update();
}

} // namespace ZShell
