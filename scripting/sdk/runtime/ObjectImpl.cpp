/*
 * Builds script objects and passes member reads and method calls on to their program, which works
 * on values: the object is first wrapped by asValue(), and of() turns such a value back into the
 * object.
 */
#include "ObjectImpl.h"

#include <typeinfo>

#include "ValueImpl.h"

namespace ZScripting {

ObjectImpl::ObjectImpl(ObjectImpl* outer, Class* program, size_t variables, size_t parents)
    : mOuter(outer), mProgram(program)
{
    // Every slot gets its own value here, so variable() and parentPart() give null only for an
    // index out of range.
    for (size_t i = 0; i < parents; ++i)
        mParents.push_back(ZUtils::make<ValueImpl>());
    for (size_t i = 0; i < variables; ++i)
        mVariables.push_back(ZUtils::make<ValueImpl>());
}

ObjectImpl* ObjectImpl::of(Value* value)
{
    // The type is checked first: the data word is an object pointer only for type 'o'.
    if (!value || ValueImpl::typeOf(value)->typeChar() != 'o')
        return nullptr;
    // The class is final: its exact type is all there is to check.
    auto* object = reinterpret_cast<Object*>(value->getData());
    return object && typeid(*object) == typeid(ObjectImpl) ? static_cast<ObjectImpl*>(object) : nullptr;
}

ZUtils::Ptr<Value> ObjectImpl::asValue()
{
    ZUtils::Ptr<Value> value = ZUtils::make<ValueImpl>();
    // The cast to Object comes first because of() reads the word back as an Object pointer.
    value->set(mProgram.get(), reinterpret_cast<DataWord>(static_cast<Object*>(this)));
    return value;
}

ZUtils::Result ObjectImpl::getClass(Class** out)
{
    *out = mProgram.get();
    mProgram->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectImpl::getMember(const char* name, Value** out)
{
    *out = nullptr;
    ZUtils::Ptr<Value> self = asValue();
    ZUtils::Ptr<Value> member = ZUtils::make<ValueImpl>();
    ZUtils::Result read = mProgram->getMember(self.get(), name, member.get());
    if (ZUtils::failed(read))
        return read;
    *out = member.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectImpl::callMethod(const char* name, uint32_t argc, Value** argv, Value* result)
{
    ZUtils::Ptr<Value> self = asValue();
    return mProgram->invoke(self.get(), name, 0, argc, argv, result);
}

} // namespace ZScripting
