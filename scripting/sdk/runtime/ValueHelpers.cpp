// The helpers every part of the runtime uses on values: assignment, truth, typed sets,
// member calls through a value's type object, and inheritance tests.
#include <vector>

#include "BindingImpl.h"
#include "RunningContext.h"
#include "ValueImpl.h"
#include "zscripting/Runtime.h"
#include "zutils/EnumWalk.h"

namespace ZScripting {

// Fails on a null source before the destination is touched; the destination itself must not be
// null.
ZUtils::Result Value::assign(Value* destination, Value* source)
{
    if (!source)
        return ZUtils::kFailure;
    if (destination == source)
        return ZUtils::kSuccess;
    // The source keeps its type while the destination takes its own reference. Between
    // two cells of ours, without calls through the interface table.
    ValueImpl* from = ValueImpl::of(source);
    ValueImpl* to = ValueImpl::of(destination);
    // Both routes end in setPair, but copy also tells it that another value already holds the
    // data, so a string can be held once more without a look-up.
    if (from && to)
        return to->copy(from);
    return destination->set(ValueImpl::typeOf(source), source->getData());
}

bool Value::isFalse(Value* value)
{
    int32_t type = ValueImpl::typeOf(value)->typeChar();
    // Only null and the int 0 are false. The type is tested before toInt because a float 0.5 also
    // converts to 0, yet counts as true here.
    return type == '0' || (type == 'i' && value->toInt() == 0);
}

DataWord Value::initAs(Value* value, int32_t typeChar)
{
    ZUtils::Ptr<Class> type;
    if (ZUtils::failed(theBinding()->getPrimitiveType(typeChar, type.put())))
        return 0;
    type->initObject(nullptr, 0, nullptr, value);
    return value->getData();
}

ZUtils::Result Value::setTyped(Value* value, int32_t typeChar, DataWord data)
{
    Class* type = primitiveType(typeChar);
    // For 'i' and 'f' the data word is the address of the number, as in setInt, not the number
    // itself.
    return type ? value->set(type, data) : kNotFound;
}

ZUtils::Result Value::setNamed(Value* value, const char* programName, DataWord data)
{
    ZUtils::Ptr<Class> program;
    ZUtils::Result found = theBinding()->findProgram(programName, program.put());
    if (ZUtils::failed(found))
        return found;
    return value->set(program.get(), data);
}

ZUtils::Result Value::invoke(Value* value, const char* member, uint32_t argc, Value** argv, Value* result)
{
    // The counted type lives until the call returns, so a member that gives the value another type
    // cannot end the type object it runs in.
    return ValueImpl::heldTypeOf(value)->invoke(value, member, 0, argc, argv, result);
}

ZUtils::Result Value::invokeNoArguments(Value* value, const char* member, Value* result)
{
    return ValueImpl::heldTypeOf(value)->invoke(value, member, 0, 0, nullptr, result);
}

ZUtils::Result Object::invoke(Value* value, const char* member, uint32_t flags, uint32_t argc, Value** argv,
                              Value* result)
{
    return ValueImpl::heldTypeOf(value)->invoke(value, member, flags, argc, argv, result);
}

ZUtils::Result Object::invokeWithArgument(Value* value, const char* member, Value* result, Value* argument)
{
    Value* arguments[] = {argument};
    return ValueImpl::heldTypeOf(value)->invoke(value, member, 0, 1, arguments, result);
}

const char* Object::typeName(Value* value)
{
    return ValueImpl::heldTypeOf(value)->describe(value, 0, nullptr);
}

// Searches depth first through the parents. A type inherits from itself, while a null on either
// side gives false.
bool Class::inherits(Class* type, Class* base)
{
    if (!type || !base)
        return false;
    if (type == base)
        return true;
    ZUtils::Ptr<ZUtils::UnknownCollector> parents;
    if (ZUtils::failed(type->getParents(parents.put())))
        return false;
    bool found = false;
    ZUtils::forEachOffering<Class>(parents.get(), [&](Class* parent) {
        found = inherits(parent, base);
        // Stops the walk at the first match; otherwise the next parent's result would overwrite a
        // true with false.
        return !found;
    });
    return found;
}

} // namespace ZScripting
