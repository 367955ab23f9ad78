#include "ValueImpl.h"

#include <stdlib.h>
#include <string.h>

#include "RunningContext.h"
#include "class/ClassImpl.h"
#include "types/PrimitiveTypes.h"

namespace ZScripting {

ValueImpl::ValueImpl() : mType(primitiveType('0')), mData(nullDatum())
{
    mType->addRef();
}

ValueImpl::ValueImpl(int32_t value) : mPayload{value}, mType(primitiveType('i')), mData(payloadAddress())
{
    mType->addRef();
}

ValueImpl::~ValueImpl()
{
    // The type may run a native member on this cell while it lets the data go; the
    // references that member takes and drops must not end the cell a second time.
    addRef();
    mType->releaseData(this);
    mType->release();
}

void* ValueImpl::operator new(size_t size, ZUtils::Allocator* allocator) noexcept
{
#if Z_SANITIZE_ADDRESS
    return ComponentMemory::operator new(size, allocator);
#else
    (void)allocator;
    return CellPool::take(size);
#endif
}

void ValueImpl::operator delete(void* block) noexcept
{
#if Z_SANITIZE_ADDRESS
    ComponentMemory::operator delete(block);
#else
    CellPool::give(block);
#endif
}

void ValueImpl::operator delete(void* block, ZUtils::Allocator* allocator) noexcept
{
#if Z_SANITIZE_ADDRESS
    ComponentMemory::operator delete(block, allocator);
#else
    (void)allocator;
    CellPool::give(block);
#endif
}

ZUtils::Result ValueImpl::getClass(Class** out)
{
    *out = mType;
    mType->addRef();
    return ZUtils::kSuccess;
}

Class* ValueImpl::typeOfOther(Value* value)
{
    return heldTypeOf(value).get();
}

ZUtils::Ptr<Class> ValueImpl::heldTypeOf(Value* value)
{
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    return type;
}

int32_t ValueImpl::typeChar()
{
    return mType->typeChar();
}

ZUtils::Result ValueImpl::setNull()
{
    return set(primitiveType('0'), nullDatum());
}

ZUtils::Result ValueImpl::set(Class* type, DataWord data)
{
    return setPair(type, data, false);
}

ZUtils::Result ValueImpl::copy(ValueImpl* source)
{
    return setPair(source->mType, source->mData, true);
}

ZUtils::Result ValueImpl::setPair(Class* type, DataWord data, bool copied)
{
    if (type == mType && data == mData)
        return ZUtils::kSuccess;
    if (type == mType) {
        // A cell of the stock null, int or float type keeps its own payload: the new one
        // replaces it in place, as a new copy and the release of the old one would.
        switch (PrimitiveTypes::stockPayloadType(type)) {
        case '0':
            mData = nullDatum();
            return ZUtils::kSuccess;
        case 'i':
            *reinterpret_cast<int32_t*>(mData) = *reinterpret_cast<const int32_t*>(data);
            return ZUtils::kSuccess;
        case 'f':
            *reinterpret_cast<float*>(mData) = *reinterpret_cast<const float*>(data);
            return ZUtils::kSuccess;
        default:
            break;
        }
    }
    // Into the stock null, int or float type: the number goes into the cell itself at
    // once, as the type's own copy of the datum would put it. Its bits are read before
    // anything of the old datum is let go; the old type lets its datum go while the
    // cell still holds it (null and a number in the cell have nothing to let go).
    if (const int32_t to = PrimitiveTypes::stockPayloadType(type)) {
        int32_t bits = 0;
        if (to != '0')
            memcpy(&bits, reinterpret_cast<const void*>(data), sizeof bits);
        const int32_t from = PrimitiveTypes::stockPayloadType(mType);
        type->addRef();
        Class* oldType = mType;
        if (from != '0' && !(from && mData == payloadAddress()))
            oldType->releaseData(this);
        if (to == '0') {
            mData = nullDatum();
        } else {
            mPayload.i = bits;
            mData = payloadAddress();
        }
        mType = type;
        oldType->release();
        return ZUtils::kSuccess;
    }
    Class* oldType = mType;
    DataWord oldData = mData;
    // A new datum of the same type: the cell's own reference holds the type throughout.
    const bool sameType = type == oldType;
    if (!sameType)
        type->addRef();
    mType = type;
    mData = data;
    // A copied text of the string type is held once more by its entry, without a look-up.
    ClassImpl* strings = copied ? PrimitiveTypes::of('s') : nullptr;
    if (!strings || type != static_cast<Class*>(strings) || !strings->acquireCopiedText(data))
        type->acquireData(this);
    Class* newType = mType;
    DataWord newData = mData;
    // The old type object sees its own pair while it lets the old data go.
    mType = oldType;
    mData = oldData;
    oldType->releaseData(this);
    mType = newType;
    mData = newData;
    if (!sameType)
        oldType->release();
    return ZUtils::kSuccess;
}

ZUtils::Result ValueImpl::setString(const char* text)
{
    return set(primitiveType('s'), reinterpret_cast<DataWord>(text ? text : ""));
}

ZUtils::Result ValueImpl::setFloat(float value)
{
    return set(primitiveType('f'), reinterpret_cast<DataWord>(&value));
}

ZUtils::Result ValueImpl::setInt(int32_t value)
{
    return set(primitiveType('i'), reinterpret_cast<DataWord>(&value));
}

int32_t ValueImpl::toInt()
{
    switch (typeChar()) {
    case 'i':
        return *reinterpret_cast<const int32_t*>(mData);
    case 'f': {
        float f = *reinterpret_cast<const float*>(mData);
        // Out-of-range floats (and NaN) saturate instead of being undefined.
        if (!(f == f))
            return 0;
        if (f >= 2147483648.0f)
            return INT32_MAX;
        if (f <= -2147483648.0f)
            return INT32_MIN;
        return static_cast<int32_t>(f);
    }
    case 's':
        return static_cast<int32_t>(strtol(reinterpret_cast<const char*>(mData), nullptr, 10));
    default:
        return 0;
    }
}

float ValueImpl::toFloat()
{
    switch (typeChar()) {
    case 'f':
        return *reinterpret_cast<const float*>(mData);
    case 'i':
        return static_cast<float>(*reinterpret_cast<const int32_t*>(mData));
    case 's':
        return static_cast<float>(strtod(reinterpret_cast<const char*>(mData), nullptr));
    default:
        return 0.0f;
    }
}

const char* ValueImpl::toString()
{
    return typeChar() == 's' ? reinterpret_cast<const char*>(mData) : nullptr;
}

ZUtils::Ptr<Value> newValue()
{
    return ZUtils::make<ValueImpl>();
}

} // namespace ZScripting
