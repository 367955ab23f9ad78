/*
 * Small helpers between native members and the runtime: they look up a value's type, reach its
 * members, and open, create and fill arrays and mappings. The container functions build on each
 * other: newArray and newMapping set the kind and then go through arrayOf and mappingOf, and
 * storeNamed wraps its key for storePair. Failures of the container calls are not reported; they
 * show as a null pointer, a detached value or an entry that was not stored.
 */
#include "builtins/NativeCall.h"

#include "class/ClassImpl.h"
#include "runtime/ValueImpl.h"

namespace ZScripting {

const char* Call::programName() const
{
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    return program ? program->getName() : "";
}

ZUtils::Ptr<Class> typeOf(Value* value)
{
    ZUtils::Ptr<Class> type;
    if (value)
        value->getClass(type.put());
    return type;
}

int32_t typeCharOf(Value* value)
{
    ZUtils::Ptr<Class> type = typeOf(value);
    return type ? type->typeChar() : 0;
}

ZUtils::Result readOwnMember(Value* object, const char* name, Value* result)
{
    ZUtils::Ptr<Class> type = typeOf(object);
    // A ClassImpl has member calls with an extra flag, set to true here and in writeOwnMember;
    // other types take the plain call.
    if (auto* program = dynamic_cast<ClassImpl*>(type.get()))
        return program->getMember(object, name, true, result);
    return type ? type->getMember(object, name, result) : kNotFound;
}

ZUtils::Result writeOwnMember(Value* object, const char* name, Value* value)
{
    ZUtils::Ptr<Class> type = typeOf(object);
    if (auto* program = dynamic_cast<ClassImpl*>(type.get()))
        return program->setMember(object, name, true, value);
    return type ? type->setMember(object, name, value) : kNotFound;
}

ZUtils::Ptr<Value> freshValue()
{
    return ZUtils::make<ValueImpl>();
}

ZUtils::Ptr<Array> arrayOf(Value* value)
{
    ZUtils::Ptr<Array> array;
    const int32_t kind = typeCharOf(value);
    // The type character must be tested before the data word is read as an object pointer, since
    // for an int that word is no pointer.
    if ((kind == 'a' || kind == 'u') && value->getData())
        array.query(reinterpret_cast<ZUtils::Unknown*>(value->getData()));
    return array;
}

ZUtils::Ptr<Mapping> mappingOf(Value* value)
{
    ZUtils::Ptr<Mapping> mapping;
    if (typeCharOf(value) == 'm' && value->getData())
        mapping.query(reinterpret_cast<ZUtils::Unknown*>(value->getData()));
    return mapping;
}

ZUtils::Ptr<Array> newArray(Value* value)
{
    // The kind has to be set first, because arrayOf answers null for a value that is not an array.
    Value::initAs(value, 'a');
    return arrayOf(value);
}

ZUtils::Ptr<Mapping> newMapping(Value* value)
{
    Value::initAs(value, 'm');
    return mappingOf(value);
}

ZUtils::Ptr<Value> appendElement(Array* array, Value* source)
{
    ZUtils::Ptr<Value> element;
    // A failed append yields a value outside the array, so callers can use the pointer without a
    // test, but what they write is lost.
    if (ZUtils::failed(array->append(element.put())) || !element)
        return freshValue();
    if (source)
        Value::assign(element.get(), source);
    return element;
}

ZUtils::Ptr<Value> elementAt(Array* array, uint32_t index)
{
    ZUtils::Ptr<Value> element;
    array->get(index, element.put());
    return element;
}

void storePair(Mapping* mapping, Value* key, Value* value)
{
    // The mapping gets a cell of its own, so the caller may go on using its key value.
    ZUtils::Ptr<Value> copy = freshValue();
    Value::assign(copy.get(), key);
    ZUtils::Ptr<Value> cell;
    if (ZUtils::succeeded(mapping->lookupOrInsert(copy.get(), cell.put())) && cell)
        Value::assign(cell.get(), value);
}

void storeNamed(Mapping* mapping, const char* key, Value* value)
{
    ZUtils::Ptr<Value> name = freshValue();
    name->setString(key);
    storePair(mapping, name.get(), value);
}

} // namespace ZScripting
