/*
 * Gives every typed attribute its fallback behaviour: getters that answer with zero, identity or
 * null, setters that refuse, and the shared handling of owner, generator and read-only state. The
 * constructor and destructor report to the owner, which hears about later changes as well, until
 * detach() cuts that link for good measure of order at the owner's end. update() pulls a value
 * from the generator through pull() of the derived type and calls changed() only when the member
 * really changed.
 */
#include "zattributes/TypedAttributes.h"

#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zutils/LogSite.h"

namespace ZShell {

namespace {

// Writes refused by a read-only attribute are raised here.
ZUtils::LogCategory& helperCategory()
{
    static ZUtils::LogCategory category("shellhelp");
    return category;
}

} // namespace

// The owner is called while only the base part exists, so attributeAdded() can use the id, the
// slot and the address but cannot reach overrides of the derived type.
AttributeBase::AttributeBase(uint32_t id, uint32_t slot, uint32_t type, bool readOnly, AttributeOwner* owner)
    : mId(id), mSlot(slot), mType(type), mOwner(owner), mReadOnly(readOnly)
{
    if (mOwner)
        mOwner->attributeAdded(mId, mSlot, this);
}

// The derived part is already gone when the owner hears of the removal. After detach() the owner
// is null and nothing is reported.
AttributeBase::~AttributeBase()
{
    if (mOwner)
        mOwner->attributeRemoved(mId, mSlot, this);
}

ZUtils::Result AttributeBase::getVec2f(ZMath::Vec2<float>& out)
{
    out = ZMath::Vec2<float>(0.0f, 0.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBase::getVec3f(ZMath::Vec3<float>& out)
{
    out = ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBase::getVec4f(ZMath::Vec4f& out)
{
    out = ZMath::Vec4f(0.0f);
    return ZUtils::kSuccess;
}

// Unlike the other defaults this is not all zeros: w = 1 makes it the identity rotation.
ZUtils::Result AttributeBase::getQuat4f(ZMath::Quat4f& out)
{
    out = ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBase::getColor4b(ZMath::Color4b& out)
{
    out = ZMath::Color4b(0u);
    return ZUtils::kSuccess;
}

// The pointer leads to the shared identity matrix, so the caller must not free it.
const ZMath::Matrix4f* AttributeBase::getMatrix4f()
{
    return &ZMath::Matrix4f::identity;
}

ZUtils::Result AttributeBase::getBox3f(ZMath::Box3f& out)
{
    const ZMath::Vec3<float> zero(0.0f, 0.0f, 0.0f);
    out = ZMath::Box3f(zero, zero);
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBase::getBox2f(ZMath::Box2f& out)
{
    out = ZMath::Box2f(0.0f, 0.0f, 0.0f, 0.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBase::getUUID(ZUtils::UUID& out)
{
    out = ZUtils::UUID::Null;
    return ZUtils::kSuccess;
}

// Fails without writing the output pointer, so the caller must not read it afterwards.
ZUtils::Result AttributeBase::getUnknown(const ZUtils::UUID&, void**)
{
    return ZUtils::kFailure;
}

// Id and slot form the key under which AttributeProviderCore files the attribute; a changed id
// would make dropAttribute() search under the wrong key.
ZUtils::Result AttributeBase::setId(uint32_t)
{
    return ZUtils::kFailure;
}
ZUtils::Result AttributeBase::setSlot(uint32_t)
{
    return ZUtils::kNotImplemented;
}

// This and the setters below serve the value kinds that a derived type does not override; nothing
// is stored and no change is reported.
ZUtils::Result AttributeBase::setBool(bool)
{
    return refuse();
}
ZUtils::Result AttributeBase::setUInt(uint32_t)
{
    return refuse();
}
ZUtils::Result AttributeBase::setInt(int32_t)
{
    return refuse();
}
ZUtils::Result AttributeBase::setFloat(float)
{
    return refuse();
}
ZUtils::Result AttributeBase::setVec2f(const ZMath::Vec2<float>&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setVec3f(const ZMath::Vec3<float>&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setVec4f(const ZMath::Vec4f&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setQuat4f(const ZMath::Quat4f&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setColor4b(const ZMath::Color4b&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setMatrix4f(const ZMath::Matrix4f&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setBox3f(const ZMath::Box3f&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setBox2f(const ZMath::Box2f&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setUUID(const ZUtils::UUID&)
{
    return refuse();
}
ZUtils::Result AttributeBase::setString(const char*)
{
    return refuse();
}
ZUtils::Result AttributeBase::setUnknown(ZUtils::Unknown*)
{
    return refuse();
}

// Setting the generator already in place succeeds without a notice. An attached state is not
// required, because the provider's destructor clears generators after detach().
ZUtils::Result AttributeBase::setGenerator(ValueGenerator* generator)
{
    if (mReadOnly)
        return ZUtils::raiseError(kAttributeReadOnly, nullptr, helperCategory().id());
    if (generator == mGenerator.get())
        return ZUtils::kSuccess;
    // The owner is told before the swap, so during this call the attribute still has its old
    // generator.
    if (mOwner)
        mOwner->attributeChanged(mId, mSlot, this);
    mGenerator.reset(generator);
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBase::getGenerator(ValueGenerator** out)
{
    if (!out)
        return ZUtils::kSuccess;
    return ZUtils::handOut(mGenerator, out);
}

// Succeeds whether or not a value was pulled; without a generator, or once detached, the member
// stays as it was.
ZUtils::Result AttributeBase::update()
{
    if (!mGenerator || !mAttached)
        return ZUtils::kSuccess;
    // The generator may drop its last outside reference while it is read.
    ZUtils::Ptr<ValueGenerator> generator = mGenerator;
    if (pull(generator.get()))
        changed();
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBase::setOwner(AttributeOwner* owner)
{
    mOwner = owner;
    return ZUtils::kSuccess;
}

// Afterwards writes fail in checkWritable(), update() does nothing and the destructor no longer
// calls the owner, so the attribute can outlive its provider.
void AttributeBase::detach()
{
    mOwner = nullptr;
    mAttached = false;
    forgetMember();
}

// Read-only is tested first: a detached read-only attribute still raises kAttributeReadOnly, while
// a detached writable one gives plain kFailure.
ZUtils::Result AttributeBase::checkWritable()
{
    if (mReadOnly)
        return ZUtils::raiseError(kAttributeReadOnly, nullptr, helperCategory().id());
    return mAttached ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Never succeeds: when checkWritable() finds no obstacle, the value kind itself is the reason and
// kFailure is returned.
ZUtils::Result AttributeBase::refuse()
{
    ZUtils::Result result = checkWritable();
    return ZUtils::failed(result) ? result : ZUtils::kFailure;
}

ZUtils::Result AttributeBase::changed()
{
    if (mOwner)
        mOwner->attributeChanged(mId, mSlot, this);
    return ZUtils::kSuccess;
}

} // namespace ZShell
