// What is where: the reflected call (arguments in, invoke, out parameters and result
// back), the conversions by indirection (direct, pointer, pointer to pointer, arrays,
// enumerators, text lists), one datum by base type, object wrapping, attributes.
#include "reflection/Marshaller.h"

#include <string.h>

#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ValueImpl.h"
#include "zio/Persistent.h"
#include "zshell/Attribute.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"

namespace ZScripting {

namespace {

// Carries values between scripts and reflected engine calls. invoke walks the arguments twice,
// before the call to fill one slot each and after it to read results back and free what was
// allocated. Both walks go through convert, which picks a conversion by pointer level while
// mToEngine tells the direction. setType loads the current type into shared fields, so it has to
// run before each argument or result is converted. accessAttribute stands apart from calls and
// uses the same flag to tell reading from writing.
int32_t typeCharOf(Value* value)
{
    ZUtils::Ptr<Class> type;
    if (!value || ZUtils::failed(value->getClass(type.put())) || !type)
        return 0;
    return type->typeChar();
}

// Gives an empty pointer unless the type character is 'a', so callers use it both as a test and as
// access.
ZUtils::Ptr<Array> arrayOf(Value* value)
{
    ZUtils::Ptr<Array> array;
    if (typeCharOf(value) == 'a')
        array.query(reinterpret_cast<ZUtils::Unknown*>(value->getData()));
    return array;
}

// The conversions back from the engine write into the returned value, relying on it being the
// array's own element.
ZUtils::Ptr<Value> elementOf(Array* array, uint32_t index)
{
    ZUtils::Ptr<Value> element;
    array->get(index, element.put());
    return element;
}

// Returns the new last element for the caller to fill.
ZUtils::Ptr<Value> appendTo(Array* array)
{
    ZUtils::Ptr<Value> element;
    array->append(element.put());
    return element;
}

ReflectionRegistry& registry()
{
    return theBinding()->reflection();
}

// Hands every item of an enumerator of interface Enum to `take`, one at a time, until
// the enumerator reports no more.
template <class Enum, class Take>
void drainEnumerator(ZUtils::Unknown* enumerator, Take take)
{
    // An object that does not offer this enumerator interface is passed over without an error.
    ZUtils::Ptr<Enum> items;
    if (ZUtils::succeeded(items.query(enumerator)))
        ZUtils::forEachItem(items.get(), take);
}

} // namespace

// invoke sets the direction itself, so `toEngine` matters for accessAttribute, where true means
// reading the attribute.
Marshaller::Marshaller(Frame* frame, bool toEngine)
    : mFrame(frame), mAllocator(ZUtils::CAllocator::theAllocator()), mToEngine(toEngine)
{}

Marshaller::~Marshaller()
{
    // invoke clears mArguments once it has freed the block, and release accepts null, so after a
    // finished call nothing happens here.
    release(mArguments);
}

// Hands out at least two pointers' worth of zeroed memory: with 8-byte pointers a request for 1
// byte gets 16. The zeros matter, because an out parameter the engine never writes then reads back
// as 0 or null. Returns null when the allocator fails.
void* Marshaller::allocate(uint32_t size)
{
    const uint32_t bytes = size < sizeof(void*) * 2 ? sizeof(void*) * 2 : size;
    void* block = mAllocator->allocate(bytes);
    if (block)
        memset(block, 0, bytes);
    return block;
}

void Marshaller::release(void* block)
{
    if (block)
        mAllocator->free(block);
}

void Marshaller::setType(ZReflection::Type* type)
{
    mType = type;
    mKind = type ? type->getKind() : ZReflection::kKindVoid;
    mIndirection = type ? type->getPointerCount() : 0;
    mFlags = type ? type->getFlags() : 0;
    // Program and enumerator kind belong to one type only. Without this reset, those of the
    // previous argument would decide how the next object is wrapped.
    mExpected = nullptr;
    mEnumerator = EnumeratorKind::None;
    ZUtils::Ptr<ZReflection::Interface> interface;
    // Only named types can stand for an interface. Records have none, so mExpected stays empty for
    // them.
    if (mKind == ZReflection::kKindNamed && ZUtils::succeeded(type->getInterface(interface.put())) && interface) {
        mExpected = registry().interfaceProgram(interface.get(), nullptr);
        mEnumerator = enumeratorKind(interface.get());
    }
}

// The frame's lookup is preferred over the binding's. An unknown name gives an empty pointer, with
// kFailure suppressed, so callers must test the answer.
ZUtils::Ptr<Class> Marshaller::findProgram(const char* name)
{
    ZUtils::Ptr<Class> program;
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    if (mFrame)
        mFrame->findProgram(name, program.put());
    else
        theBinding()->findProgram(name, program.put());
    return program;
}

// True for derived programs too, and false when the value, its type or the program is missing.
bool Marshaller::holdsProgram(Value* value, Class* program)
{
    ZUtils::Ptr<Class> type;
    return program && value && ZUtils::succeeded(value->getClass(type.put())) && Class::inherits(type.get(), program);
}

// The data word is read as an object pointer only for a type that inherits ZUtils.Unknown or has a
// reflection hook. Other values give null, the same answer as a wrapped null.
ZUtils::Unknown* Marshaller::engineObject(Value* value)
{
    ZUtils::Ptr<Class> type;
    if (!value || ZUtils::failed(value->getClass(type.put())) || !type || type->typeChar() != 'x')
        return nullptr;
    ZUtils::Ptr<Class> unknown = findProgram("ZUtils.Unknown");
    const bool engine = (unknown && Class::inherits(type.get(), unknown.get())) || registry().findHook(type.get());
    return engine ? reinterpret_cast<ZUtils::Unknown*>(value->getData()) : nullptr;
}

int32_t Marshaller::readInteger(Value* value)
{
    // A symbol keeps a pointer to its id, so the id must be read through it; toInt serves the
    // other types.
    if (typeCharOf(value) == 'S' && value->getData())
        return *reinterpret_cast<int32_t*>(value->getData());
    return value->toInt();
}

void Marshaller::writeInteger(Value* value, int32_t number)
{
    // A symbol stays a symbol. Its storage may be shared with other values holding the
    // same symbol, so it gets storage of its own rather than a write in place.
    if (typeCharOf(value) == 'S')
        Value::setTyped(value, 'S', reinterpret_cast<DataWord>(&number));
    else
        value->setInt(number);
}

// The returned code is that of the last conversion that ran, not an answer of the engine method.
// Output arguments are changed in the values of `argv` themselves.
ZUtils::Result Marshaller::invoke(ZReflection::Method* method, void* object, uint32_t argc, Value** argv, Value* result)
{
    // A result is received even if the caller wants none, because convert would otherwise pass the
    // method a null result slot.
    ZUtils::Ptr<Value> ownResult;
    if (!result) {
        ownResult = newValue();
        result = ownResult.get();
    }
    const uint32_t count = method->getArgumentCount();
    ZUtils::Result answer = ZUtils::kSuccess;
    mToEngine = true;
    // Without arguments there is no block, and the loops below do not run.
    if (count > 0)
        mArguments = static_cast<void**>(allocate(count * sizeof(void*)));
    auto forEachArgument = [&](auto step) {
        // The type is set anew for each slot in both passes. A parameter beyond argc gets a null
        // value, which convert turns into a null slot.
        for (uint32_t i = 0; i < count && mArguments; ++i) {
            ZUtils::Ptr<ZReflection::Type> type;
            const char* name = nullptr;
            method->getArgument(i, &name, type.put());
            setType(type.get());
            step(i, i < argc ? argv[i] : nullptr);
        }
    };
    // Raises the pointer level by one: an int result goes from 0 to 1 and is written into the
    // value's own cell, while an interface pointer goes from 1 to 2 and is received like an object
    // out parameter.
    auto resultType = [&] {
        ZUtils::Ptr<ZReflection::Type> type;
        method->getReturnType(type.put());
        setType(type.get());
        ++mIndirection; // the result is received through a pointer
    };
    forEachArgument([&](uint32_t i, Value* value) { answer = convert(value, &mArguments[i]); });
    resultType();
    answer = convert(result, &mResultSlot);

    method->invoke(object, mArguments, mResultSlot);

    // From here on the same conversions run in the opposite direction, copying back and freeing
    // what the first pass prepared.
    mToEngine = false;
    forEachArgument([&](uint32_t i, Value* value) {
        // A null slot has nothing to read back, and the conversions below rely on the slot being
        // set.
        if (mArguments[i])
            answer = convert(value, &mArguments[i]);
    });
    // Only the array of slots is left to free; the conversions have already dealt with the blocks
    // the slots pointed to.
    release(mArguments);
    mArguments = nullptr;
    resultType();
    if (mResultSlot)
        answer = convert(result, &mResultSlot);
    mResultSlot = nullptr;
    return answer;
}

ZUtils::Result Marshaller::convert(Value* value, void** entry)
{
    if (!value) {
        *entry = nullptr;
        return ZUtils::kSuccess;
    }
    // The level counts the stars of the declared type: int is 0, int* is 1, char** is 2. Three or
    // more are not converted, and the engine gets null.
    switch (mIndirection) {
    case 0:
        return convertDirect(value, entry);
    case 1:
        return convertPointer(value, entry);
    case 2:
        return convertPointerPointer(value, entry);
    default:
        *entry = nullptr;
        return ZUtils::kSuccess;
    }
}

// By value only the plain number kinds from char to double pass; others get a null slot. The slot
// points to a block holding the datum, not to the datum itself.
ZUtils::Result Marshaller::convertDirect(Value* value, void** entry)
{
    if (mKind < ZReflection::kKindChar || mKind > ZReflection::kKindDouble) {
        *entry = nullptr;
        return ZUtils::kSuccess;
    }
    if (mToEngine) {
        *entry = allocate(mType->getSize());
        return *entry ? convertValue(value, *entry) : ZUtils::kFailure;
    }
    // An argument passed by value cannot bring anything back, so its block is only freed.
    release(*entry);
    *entry = nullptr;
    return ZUtils::kSuccess;
}

// Moves one datum between a value and raw memory. `data` must have room for mType->getSize()
// bytes. Named types go through the switches untouched and are handled after them, as a record, an
// array or an object pointer.
ZUtils::Result Marshaller::convertValue(Value* value, void* data)
{
    const bool isSigned = mFlags & ZReflection::kTypeSigned;
    if (mToEngine) {
        switch (mKind) {
        case ZReflection::kKindChar:
            *static_cast<uint8_t*>(data) = static_cast<uint8_t>(readInteger(value));
            break;
        case ZReflection::kKindShort:
            *static_cast<uint16_t*>(data) = static_cast<uint16_t>(readInteger(value));
            break;
        case ZReflection::kKindInt:
        case ZReflection::kKindLong:
            *static_cast<int32_t*>(data) = readInteger(value);
            break;
        // Widened from 32 bits, with the sign kept.
        case ZReflection::kKindLongLong:
            *static_cast<int64_t*>(data) = readInteger(value);
            break;
        case ZReflection::kKindBool:
            *static_cast<uint8_t*>(data) = Value::isFalse(value) ? 0 : 1;
            break;
        case ZReflection::kKindFloat:
            *static_cast<float*>(data) = value->toFloat();
            break;
        case ZReflection::kKindDouble:
            *static_cast<double*>(data) = value->toFloat();
            break;
        default:
            break;
        }
    } else {
        switch (mKind) {
        case ZReflection::kKindVoid:
            // A void** parameter gets here with mExpected filled in by convertPointerPointer, so
            // its datum is read as an object pointer.
            if (mExpected)
                return wrapObject(value, *static_cast<ZUtils::Unknown**>(data), mExpected.get(), nullptr);
            return value->setNull();
        case ZReflection::kKindChar: {
            const uint8_t byte = *static_cast<uint8_t*>(data);
            // The byte 0xFF becomes -1 for a signed type and 255 for an unsigned one; shorts work
            // the same way.
            writeInteger(value, isSigned ? static_cast<int8_t>(byte) : byte);
            break;
        }
        case ZReflection::kKindShort: {
            const uint16_t half = *static_cast<uint16_t*>(data);
            writeInteger(value, isSigned ? static_cast<int16_t>(half) : half);
            break;
        }
        case ZReflection::kKindInt:
        case ZReflection::kKindLong:
            writeInteger(value, *static_cast<int32_t*>(data));
            break;
        case ZReflection::kKindLongLong:
            // Script integers have 32 bits, so the upper half is dropped: 4294967301 arrives as 5.
            writeInteger(value, static_cast<int32_t>(*static_cast<int64_t*>(data)));
            break;
        case ZReflection::kKindBool:
            value->setInt(*static_cast<uint8_t*>(data) ? 1 : 0);
            break;
        case ZReflection::kKindFloat:
            value->setFloat(*static_cast<float*>(data));
            break;
        case ZReflection::kKindDouble:
            value->setFloat(static_cast<float>(*static_cast<double*>(data)));
            break;
        default:
            break;
        }
    }
    // The number kinds are finished here; what follows is for named types only.
    if (mKind != ZReflection::kKindNamed)
        return ZUtils::kSuccess;

    // A type name marks a record, which is copied byte by byte with the size of the declared type.
    // Its script program is found under the dotted form of that name, with mExpected as the
    // fallback.
    if (const char* declared = mType->getTypeName()) {
        ZUtils::Ptr<Class> program = findProgram(dottedName(declared).c_str());
        if (!program)
            program = mExpected;
        // A record is copied only between values that really hold one of its type.
        if (mToEngine && program && ZUtils::succeeded(program->cast(value)) && holdsProgram(value, program.get()))
            memcpy(data, reinterpret_cast<void*>(value->getData()), mType->getSize());
        else if (!mToEngine && holdsProgram(value, program.get()) && value->getData())
            memcpy(reinterpret_cast<void*>(value->getData()), data, mType->getSize());
        return ZUtils::kSuccess;
    }
    // The datum of an array type is itself a pointer, so it is converted one level down, for
    // example with 1 instead of 2. The level is put back because the next element still needs it.
    if ((mFlags & ZReflection::kTypeArray) && mIndirection > 0) {
        --mIndirection;
        ZUtils::Result answer = convert(value, static_cast<void**>(data));
        ++mIndirection;
        return answer;
    }
    // An object out parameter has no input; its slot stays null from the zeroed block.
    if (mToEngine)
        return ZUtils::kSuccess;
    auto* object = *static_cast<ZUtils::Unknown**>(data);
    // The engine hands over a reference with the object. The value is set first and the reference
    // released afterwards, so the object stays alive in between.
    ZUtils::Result answer = wrapObject(value, object, mExpected.get(), nullptr);
    if (object)
        object->release();
    return answer;
}

// Plain int, float, text and record parameters point straight into the value and need no copying
// back. Fixed text buffers and the remaining kinds use a block that is freed after the call, and
// objects pass a counted interface pointer.
ZUtils::Result Marshaller::convertPointer(Value* value, void** entry)
{
    // A script array for a pointer parameter means a C array of elements, whatever the kind.
    if (typeCharOf(value) == 'a')
        return convertArray(value, entry);
    const bool constant = mFlags & ZReflection::kTypeConst;
    switch (mKind) {
    case ZReflection::kKindVoid:
        // An untyped pointer receives the value's data word as it is, and nothing is read back.
        if (mToEngine)
            *entry = reinterpret_cast<void*>(value->getData());
        return ZUtils::kSuccess;
    case ZReflection::kKindChar:
        // The engine borrows the value's own text, so there is nothing to free later.
        if (constant) {
            if (mToEngine)
                *entry = const_cast<char*>(value->toString());
            return ZUtils::kSuccess;
        }
        // A text buffer of fixed length is output only: the engine gets a zeroed block, not the
        // script's text. For length 32 there are 33 bytes, and setting the last to 0 ends the text
        // even if the engine fills the buffer.
        if ((mFlags & ZReflection::kTypeArray) && mType->getArraySize() > 0) {
            const uint32_t length = mType->getArraySize();
            if (mToEngine) {
                *entry = allocate(length + 1);
                return ZUtils::kSuccess;
            }
            char* text = static_cast<char*>(*entry);
            text[length] = 0;
            value->setString(text);
            release(text);
            *entry = nullptr;
            return ZUtils::kSuccess;
        }
        // Other char pointers are treated as a pointer to a single character.
        break;
    case ZReflection::kKindInt:
    case ZReflection::kKindFloat:
        // Read and written in place in the value's own cell.
        if (mToEngine) {
            const int32_t wanted = mKind == ZReflection::kKindInt ? 'i' : 'f';
            // The engine writes through the pointer, so the cell must already be of the right
            // type. A value of another type is reset rather than converted: the text "12" passed
            // to an int* arrives as 0.
            if (typeCharOf(value) != wanted) {
                if (wanted == 'i')
                    value->setInt(0);
                else
                    value->setFloat(0.0f);
            }
            *entry = reinterpret_cast<void*>(value->getData());
        }
        return ZUtils::kSuccess;
    case ZReflection::kKindNamed:
        if (const char* declared = mType->getTypeName()) {
            if (!mToEngine)
                return ZUtils::kSuccess;
            *entry = nullptr;
            // Unless the type carries kConvertFalseValues, a false value stands for a null pointer
            // instead of being cast to the record.
            if (!(mFlags & kConvertFalseValues) && Value::isFalse(value))
                return ZUtils::kSuccess;
            // The cast may change the value itself, so the record lives in the value for the
            // length of the call.
            ZUtils::Ptr<Class> program = findProgram(dottedName(declared).c_str());
            // The engine reads the record in place: only a value that holds one gets through.
            if (program && ZUtils::succeeded(program->cast(value)) && holdsProgram(value, program.get()))
                *entry = reinterpret_cast<void*>(value->getData());
            return ZUtils::kSuccess;
        }
        if (mToEngine) {
            *entry = nullptr;
            // Anything that is not an engine object, including a wrapped null, is passed as null.
            ZUtils::Unknown* object = engineObject(value);
            ZUtils::UUID iid;
            ZUtils::Ptr<ZReflection::Interface> interface;
            if (!object)
                return ZUtils::kSuccess;
            if (ZUtils::succeeded(mType->getInterface(interface.put())) && interface &&
                ZUtils::succeeded(interface->getIID(iid))) {
                // Both branches leave one counted reference in the slot: the query adds it by
                // itself, the other branch through addRef. The second pass releases it.
                object->queryInterface(iid, entry);
            } else {
                object->addRef();
                *entry = object;
            }
        } else if (*entry) {
            static_cast<ZUtils::Unknown*>(*entry)->release();
            *entry = nullptr;
        }
        return ZUtils::kSuccess;
    default:
        // Kinds past the named ones have no conversion and are passed as null.
        if (mKind > ZReflection::kKindNamed) {
            *entry = nullptr;
            return ZUtils::kSuccess;
        }
        break;
    }
    return convertBlock(value, entry);
}

// One block serves input and output: it is filled before the call, then read back and freed after
// it. The way back needs a non-null slot, which invoke checks.
ZUtils::Result Marshaller::convertBlock(Value* value, void** entry)
{
    if (mToEngine) {
        *entry = allocate(mType->getSize());
        return *entry ? convertValue(value, *entry) : ZUtils::kFailure;
    }
    ZUtils::Result answer = convertValue(value, *entry);
    release(*entry);
    *entry = nullptr;
    return answer;
}

// Lays the elements out one after another: three elements of size 4 sit at offsets 0, 4 and 8. An
// empty array still gets a non-null block, because allocate has a minimum size.
ZUtils::Result Marshaller::convertArray(Value* value, void** entry)
{
    ZUtils::Ptr<Array> array = arrayOf(value);
    const uint32_t count = array->size();
    const uint32_t size = mType->getSize();
    // Without an element size there are no offsets to compute, so the engine gets null.
    if (size == 0) {
        *entry = nullptr;
        return ZUtils::kSuccess;
    }
    if (mToEngine) {
        auto* block = static_cast<uint8_t*>(allocate(count * size));
        *entry = block;
        for (uint32_t i = 0; i < count && block; ++i)
            convertValue(elementOf(array.get(), i).get(), block + i * size);
        return block ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    auto* block = static_cast<uint8_t*>(*entry);
    // Const elements cannot have been changed by the engine, so the script array is left alone and
    // only the block is freed.
    if (!(mFlags & ZReflection::kTypeConst))
        for (uint32_t i = 0; i < count; ++i)
            convertValue(elementOf(array.get(), i).get(), block + i * size);
    release(block);
    *entry = nullptr;
    return ZUtils::kSuccess;
}

// Sorts out four uses of a double pointer: a text list, an enumerator to unpack into an array, an
// array of object pointers, and a single object out parameter. The script's value decides between
// the last three, so a caller wanting the items must pass an array.
ZUtils::Result Marshaller::convertPointerPointer(Value* value, void** entry)
{
    if (mKind == ZReflection::kKindChar)
        return convertTextList(value, entry);
    if (mKind != ZReflection::kKindVoid && mKind != ZReflection::kKindNamed) {
        *entry = nullptr;
        return ZUtils::kSuccess;
    }
    // Without a known interface the objects are wrapped at least as ZUtils.Unknown.
    if (!mExpected)
        mExpected = findProgram("ZUtils.Unknown");
    ZUtils::Ptr<Array> array = arrayOf(value);
    if (array && mEnumerator != EnumeratorKind::None)
        return convertEnumerator(value, entry);
    if (array) {
        const uint32_t count = array->size();
        if (mToEngine) {
            auto** block = static_cast<void**>(allocate(count * sizeof(void*)));
            *entry = block;
            // The elements are single pointers, so they are converted at level 1 and the level is
            // restored afterwards.
            --mIndirection;
            for (uint32_t i = 0; i < count && block; ++i)
                convert(elementOf(array.get(), i).get(), &block[i]);
            ++mIndirection;
            return ZUtils::kSuccess;
        }
        auto** block = static_cast<void**>(*entry);
        for (uint32_t i = 0; i < count; ++i) {
            auto* object = static_cast<ZUtils::Unknown*>(block[i]);
            // The script element takes the object before the reference left in the slot is
            // released.
            wrapObject(elementOf(array.get(), i).get(), object, mExpected.get(), nullptr);
            if (object)
                object->release();
        }
        release(block);
        *entry = nullptr;
        return ZUtils::kSuccess;
    }
    return convertBlock(value, entry);
}

// The engine fills a single pointer with an enumerator, whose items are then appended to the
// script array. Elements already in the array are kept.
ZUtils::Result Marshaller::convertEnumerator(Value* value, void** entry)
{
    if (mToEngine) {
        *entry = allocate(sizeof(void*));
        return *entry ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    auto* slot = static_cast<ZUtils::Unknown**>(*entry);
    ZUtils::Ptr<ZUtils::Unknown> enumerator;
    // attach takes over the reference the engine returned without adding another, so it is given
    // back when `enumerator` goes out of scope. The pointer must be read before its slot is freed.
    enumerator.attach(*slot);
    release(slot);
    *entry = nullptr;
    ZUtils::Ptr<Array> array = arrayOf(value);
    // A null enumerator leaves the array as it was.
    if (!enumerator || !array)
        return ZUtils::kSuccess;
    Array* items = array.get();
    switch (mEnumerator) {
    case EnumeratorKind::Unknown:
        drainEnumerator<ZUtils::EnumUnknown>(enumerator.get(), [&](ZUtils::Unknown* item) {
            wrapObject(appendTo(items).get(), item, mExpected.get(), nullptr);
        });
        break;
    case EnumeratorKind::String:
        drainEnumerator<ZUtils::EnumString>(enumerator.get(),
                                            [&](const char* item) { appendTo(items)->setString(item ? item : ""); });
        break;
    case EnumeratorKind::UInt32:
        // Items above 2147483647 turn negative in the script: 4294967295 becomes -1.
        drainEnumerator<ZUtils::EnumUInt32>(
            enumerator.get(), [&](uint32_t item) { appendTo(items)->setInt(static_cast<int32_t>(item)); });
        break;
    case EnumeratorKind::UUID:
        drainEnumerator<ZUtils::EnumUUID>(enumerator.get(), [&](ZUtils::UUID item) {
            Value::setNamed(appendTo(items).get(), "ZUtils.UUID", reinterpret_cast<DataWord>(&item));
        });
        break;
    case EnumeratorKind::SymbolID:
        drainEnumerator<ZUtils::EnumSymbolID>(enumerator.get(), [&](uint32_t item) {
            Value::setTyped(appendTo(items).get(), 'S', reinterpret_cast<DataWord>(&item));
        });
        break;
    case EnumeratorKind::SymbolPlusSlot:
        drainEnumerator<ZUtils::EnumSymbolPlusSlot>(enumerator.get(), [&](ZUtils::SymbolPlusSlot item) {
            Value::setNamed(appendTo(items).get(), "ZUtils.SymbolPlusSlot", reinterpret_cast<DataWord>(&item));
        });
        break;
    case EnumeratorKind::None:
        break;
    }
    return ZUtils::kSuccess;
}

// Only a const list given an array is handled element by element; otherwise the value itself is
// the one text.
ZUtils::Result Marshaller::convertTextList(Value* value, void** entry)
{
    ZUtils::Ptr<Array> array = arrayOf(value);
    const bool elementWise = array && (mFlags & ZReflection::kTypeConst);
    const uint32_t count = elementWise ? array->size() : 1;
    if (mToEngine) {
        // The extra slot stays null from the zeroed block and ends the list: ["a", "b"] becomes
        // "a", "b", null. The texts still belong to the values.
        auto** list = static_cast<const char**>(allocate((count + 1) * sizeof(char*)));
        *entry = list;
        for (uint32_t i = 0; i < count && list; ++i)
            list[i] = elementWise ? elementOf(array.get(), i)->toString() : value->toString();
        return list ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    auto** list = static_cast<const char**>(*entry);
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<Value> target = elementWise ? elementOf(array.get(), i) : ZUtils::Ptr<Value>(value);
        // A null entry becomes a null value, which keeps it apart from an empty text.
        if (list[i])
            target->setString(list[i]);
        else
            target->setNull();
    }
    // Frees the list only, not the texts it points to.
    release(list);
    *entry = nullptr;
    return ZUtils::kSuccess;
}

// Picks the most telling program for an object. The program of its own persistent class comes
// first, then the one asked for, then the one called `name`, and last ZUtils.Unknown. A null
// object makes the value null whatever was chosen.
ZUtils::Result Marshaller::wrapObject(Value* value, ZUtils::Unknown* object, Class* program, const char* name)
{
    Class* candidate = nullptr;
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ZIO::PersistentInfo info{};
    if (object && ZUtils::succeeded(persistent.query(object)) &&
        ZUtils::succeeded(persistent->getPersistentInfo(&info))) {
        candidate = registry().findComponentProgram(info.clsid);
        ZUtils::CFactoryManager manager;
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        if (!candidate && manager) {
            // Many classes may have no factory to describe them, so kClassNotAvailable is expected
            // here and the object is wrapped by its interface instead.
            ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
            if (ZUtils::succeeded(manager->getFactoryExt(info.clsid, factory.put())) && factory)
                candidate = registry().componentProgram(factory.get(), nullptr);
        }
    }
    // An object that cannot name its class is judged by the declared type of the current argument.
    if (!candidate)
        candidate = mExpected.get();
    Class* chosen = program;
    // The object's own program replaces the requested one only if it inherits from it, so the
    // value always satisfies the type that was asked for.
    if (candidate && (!program || Class::inherits(candidate, program)))
        chosen = candidate;
    ZUtils::Ptr<Class> named;
    // `chosen` is a bare pointer, and `named` keeps the program that was looked up alive until the
    // value is set.
    if (!chosen && name)
        chosen = (named = findProgram(name)).get();
    if (!chosen)
        chosen = (named = findProgram("ZUtils.Unknown")).get();
    if (!chosen || !object)
        return value->setNull();
    return value->set(chosen, reinterpret_cast<DataWord>(object));
}

// Casts a copy, so the script's own value keeps its type when it is assigned to an attribute. When
// `outcome` reports failure the data of the copy must not be read as the wanted type. A null
// program counts as failure.
ZUtils::Ptr<Value> Marshaller::castCopy(Value* value, Class* program, ZUtils::Result* outcome)
{
    ZUtils::Ptr<Value> copy;
    ZUtils::Result answer = copy.create(kValueClassId);
    if (ZUtils::succeeded(answer)) {
        Value::assign(copy.get(), value);
        answer = program ? program->cast(copy.get()) : ZUtils::kFailure;
        // A cast that reports success is still checked, because callers go on to read the copy's
        // data as the raw record.
        if (ZUtils::succeeded(answer) && !holdsProgram(copy.get(), program))
            answer = ZUtils::kFailure;
    }
    *outcome = answer;
    return copy;
}

namespace {

// Attribute kinds held as an engine record, with the script program of the record.
template <class T>
struct RecordAccess {
    // The data of this program's values is read as a T, so the two must have the same layout.
    const char* program;
    // The getter is declared on ValueGenerator but called on an Attribute, which therefore has to
    // derive from it.
    ZUtils::Result (ZShell::ValueGenerator::*get)(T&);
    ZUtils::Result (ZShell::Attribute::*set)(const T&);
};

} // namespace

// Reading stores the attribute in `value`; writing casts a copy of `value` to the attribute's type
// and hands that over. An attribute type without a case gives kFailure, which index turns into an
// error message.
ZUtils::Result Marshaller::accessAttribute(Value* value, ZShell::Attribute* attribute)
{
    using ZShell::Attribute;
    using ZShell::ValueGenerator;
    // Here the flag means that the value is to be filled, which is why index passes the negation
    // of `assign`.
    const bool read = mToEngine;
    auto primitive = [&](int32_t typeChar) {
        ZUtils::Ptr<Class> type;
        theBinding()->getPrimitiveType(typeChar, type.put());
        return type;
    };
    auto castTo = [&](Class* program, ZUtils::Result* outcome) {
        // Noted before the cast, so that castProgram can name the expected type after a failure.
        mCastProgram = program;
        return castCopy(value, program, outcome);
    };
    auto recordAccess = [&]<class T>(RecordAccess<T> access) -> ZUtils::Result {
        if (read) {
            T local{};
            (attribute->*access.get)(local);
            return Value::setNamed(value, access.program, reinterpret_cast<DataWord>(&local));
        }
        ZUtils::Result outcome = ZUtils::kFailure;
        ZUtils::Ptr<Value> copy = castTo(findProgram(access.program).get(), &outcome);
        if (ZUtils::failed(outcome))
            return outcome;
        // Reached only after castCopy has confirmed the program, which is what allows the data to
        // be read as a T.
        return (attribute->*access.set)(*reinterpret_cast<const T*>(copy->getData()));
    };
    auto scalar = [&](int32_t typeChar, ZUtils::Result* outcome) {
        ZUtils::Ptr<Class> type = primitive(typeChar);
        return castTo(type.get(), outcome);
    };
    ZUtils::Result outcome = ZUtils::kFailure;
    switch (attribute->getType()) {
    case ZShell::kAttributeBool:
        // Every value is either true or false, so a bool attribute needs no cast.
        return read ? value->setInt(attribute->getBool() ? 1 : 0) : attribute->setBool(!Value::isFalse(value));
    case ZShell::kAttributeInt:
    case ZShell::kAttributeUInt: {
        // The bits are kept in both directions: 4000000000 reads as -294967296, and writing that
        // number back gives 4000000000 again.
        const bool isUnsigned = attribute->getType() == ZShell::kAttributeUInt;
        if (read)
            return value->setInt(isUnsigned ? static_cast<int32_t>(attribute->getUInt()) : attribute->getInt());
        ZUtils::Ptr<Value> copy = scalar('i', &outcome);
        if (ZUtils::failed(outcome))
            return outcome;
        return isUnsigned ? attribute->setUInt(static_cast<uint32_t>(copy->toInt())) : attribute->setInt(copy->toInt());
    }
    case ZShell::kAttributeFloat: {
        if (read)
            return value->setFloat(attribute->getFloat());
        ZUtils::Ptr<Value> copy = scalar('f', &outcome);
        return ZUtils::failed(outcome) ? outcome : attribute->setFloat(copy->toFloat());
    }
    case ZShell::kAttributeString: {
        if (read)
            return value->setString(attribute->getString());
        ZUtils::Ptr<Value> copy = scalar('s', &outcome);
        return ZUtils::failed(outcome) ? outcome : attribute->setString(copy->toString());
    }
    case ZShell::kAttributeVec2f:
        return recordAccess(
            RecordAccess<ZMath::Vec2<float>>{"ZMath.Vec2f", &ValueGenerator::getVec2f, &Attribute::setVec2f});
    case ZShell::kAttributeVec3f:
        return recordAccess(
            RecordAccess<ZMath::Vec3<float>>{"ZMath.Vec3f", &ValueGenerator::getVec3f, &Attribute::setVec3f});
    case ZShell::kAttributeVec4f:
        return recordAccess(RecordAccess<ZMath::Vec4f>{"ZMath.Vec4f", &ValueGenerator::getVec4f, &Attribute::setVec4f});
    case ZShell::kAttributeQuat4f:
        return recordAccess(
            RecordAccess<ZMath::Quat4f>{"ZMath.Quat4f", &ValueGenerator::getQuat4f, &Attribute::setQuat4f});
    case ZShell::kAttributeColor4b:
        return recordAccess(
            RecordAccess<ZMath::Color4b>{"ZMath.Color4b", &ValueGenerator::getColor4b, &Attribute::setColor4b});
    case ZShell::kAttributeBox3f:
        return recordAccess(RecordAccess<ZMath::Box3f>{"ZMath.Box3f", &ValueGenerator::getBox3f, &Attribute::setBox3f});
    case ZShell::kAttributeBox2f:
        return recordAccess(RecordAccess<ZMath::Box2f>{"ZMath.Box2f", &ValueGenerator::getBox2f, &Attribute::setBox2f});
    case ZShell::kAttributeUUID:
        return recordAccess(RecordAccess<ZUtils::UUID>{"ZUtils.UUID", &ValueGenerator::getUUID, &Attribute::setUUID});
    case ZShell::kAttributeMatrix4f: {
        if (read) {
            // The matrix comes as a pointer that may be null, so it does not fit recordAccess and
            // has a null case of its own.
            const ZMath::Matrix4f* matrix = attribute->getMatrix4f();
            return matrix ? Value::setNamed(value, "ZMath.Matrix4f", reinterpret_cast<DataWord>(matrix))
                          : value->setNull();
        }
        ZUtils::Ptr<Value> copy = castTo(findProgram("ZMath.Matrix4f").get(), &outcome);
        return ZUtils::failed(outcome)
                   ? outcome
                   : attribute->setMatrix4f(*reinterpret_cast<const ZMath::Matrix4f*>(copy->getData()));
    }
    case ZShell::kAttributeObject: {
        if (read) {
            ZUtils::Ptr<ZUtils::Unknown> object;
            attribute->getUnknown(ZUtils::Unknown::kIID, object.putVoid());
            // No program is asked for, so the object's own class decides and ZUtils.Unknown is the
            // fallback.
            return wrapObject(value, object.get(), nullptr, nullptr);
        }
        ZUtils::Ptr<Value> copy = castTo(findProgram("ZUtils.Unknown").get(), &outcome);
        // A value that cannot be cast sets the attribute to null instead of failing, so the
        // outcome is that of setUnknown.
        return attribute->setUnknown(ZUtils::succeeded(outcome) ? engineObject(copy.get()) : nullptr);
    }
    default:
        return ZUtils::kFailure;
    }
}

} // namespace ZScripting
