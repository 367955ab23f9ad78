// The primitive type objects and the members that box their data: null, int and float
// copy their payload on every acquisition (int and float into the value cell's own room,
// or an owned heap cell for a value of another implementation); strings share one
// text per distinct content; symbols box their id.
#include "PrimitiveTypes.h"

#include <string.h>

#include <type_traits>
#include <vector>

#include "builtins/ContainerMembers.h"
#include "builtins/NumberMembers.h"
#include "builtins/ObjectMembers.h"
#include "builtins/ProgramMembers.h"
#include "builtins/StringMembers.h"
#include "class/ClassImpl.h"
#include "runtime/Containers.h"
#include "runtime/ObjectImpl.h"
#include "runtime/ValueImpl.h"
#include "types/SharedStrings.h"
#include "zutils/String.h"

namespace ZScripting {

namespace {

const int32_t kNullCell = 0;

Value* objectOf(Frame* frame)
{
    ZUtils::Ptr<Value> object;
    frame->objectContext(object.put());
    return object.get(); // the frame's caller holds the value
}

void nullPayload(Value* value)
{
    value->setData(nullDatum());
}

template <class T>
void boxedPayload(Value* value)
{
    value->setData(reinterpret_cast<DataWord>(new T(*reinterpret_cast<const T*>(value->getData()))));
}

// The stock number payload: in the cell's own room when the value is a cell of ours.
template <class T>
void numberPayload(Value* value)
{
    ValueImpl* cell = ValueImpl::of(value);
    if (!cell) {
        boxedPayload<T>(value);
        return;
    }
    T number;
    memcpy(&number, reinterpret_cast<const void*>(cell->getData()), sizeof number);
    memcpy(reinterpret_cast<void*>(cell->payloadAddress()), &number, sizeof number);
    cell->setData(cell->payloadAddress());
}

void wrapNull(Frame* frame)
{
    if (Value* value = objectOf(frame))
        nullPayload(value);
}

template <class T>
void wrapBoxed(Frame* frame)
{
    if (Value* value = objectOf(frame))
        boxedPayload<T>(value);
}

template <class T>
void wrapNumber(Frame* frame)
{
    if (Value* value = objectOf(frame))
        numberPayload<T>(value);
}

template <class T>
void unwrapBoxed(Frame* frame)
{
    if (Value* value = objectOf(frame))
        delete reinterpret_cast<T*>(value->getData());
}

void sharedTextPayload(Value* value)
{
    value->setData(reinterpret_cast<DataWord>(SharedStrings::share(reinterpret_cast<const char*>(value->getData()))));
}

void unsharePayload(Value* value)
{
    SharedStrings::unshare(reinterpret_cast<const char*>(value->getData()));
}

void wrapString(Frame* frame)
{
    if (Value* value = objectOf(frame))
        sharedTextPayload(value);
}

void unwrapString(Frame* frame)
{
    if (Value* value = objectOf(frame))
        unsharePayload(value);
}

// The call operator of function values.
void callFunction(Frame* frame)
{
    Value* value = objectOf(frame);
    if (!value)
        return;
    // The operator's own frame is plumbing: the called function's caller is the caller.
    frame->hide();
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    auto* function = reinterpret_cast<Function*>(value->getData());
    // The call instruction's chosen overload reaches the function as its selector.
    if (function->call(frame->memberIndex(), frame->argumentCount(), frame->arguments(), result.get()) ==
        ZUtils::kFailure)
        result->setNull();
}

// Builds an empty container of the frame's type in the result.
template <class Container, bool kMultiset = false>
void initContainer(Frame* frame)
{
    ZUtils::Ptr<Class> type;
    ZUtils::Ptr<Value> result;
    frame->program(type.put());
    frame->result(result.put());
    ZUtils::Ptr<Container> container;
    if constexpr (std::is_same_v<Container, ArrayImpl>)
        container = ZUtils::make<ArrayImpl>(kMultiset);
    else
        container = ZUtils::make<Container>();
    result->set(type.get(), reinterpret_cast<DataWord>(static_cast<ZUtils::Unknown*>(container.get())));
}

// Numbers hash by value, so that equal numbers find the same mapping entry.
void hashInt(Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    if (Value* value = objectOf(frame))
        result->setInt(value->toInt());
}

void hashFloat(Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    if (Value* value = objectOf(frame)) {
        float f = value->toFloat();
        int32_t bits = 0;
        static_assert(sizeof bits == sizeof f);
        memcpy(&bits, &f, sizeof bits);
        result->setInt(f == 0.0f ? 0 : bits);
    }
}

const MemberDefinition kArrayMembers[] = {{"__INIT", nullptr, nullptr, initContainer<ArrayImpl>}, {}};
const MemberDefinition kMultisetMembers[] = {{"__INIT", nullptr, nullptr, initContainer<ArrayImpl, true>}, {}};
const MemberDefinition kMappingMembers[] = {{"__INIT", nullptr, nullptr, initContainer<MappingImpl>}, {}};
const MemberDefinition kFunctionMembers[] = {{"`()", nullptr, "(...:mixed)", callFunction}, {}};
const MemberDefinition kNullMembers[] = {{"__WRAP", nullptr, nullptr, wrapNull}, {}};
const MemberDefinition kIntMembers[] = {
    {"__WRAP", nullptr, nullptr, wrapNumber<int32_t>}, {"__hash", nullptr, "(:int)", hashInt}, {}};
const MemberDefinition kFloatMembers[] = {
    {"__WRAP", nullptr, nullptr, wrapNumber<float>}, {"__hash", nullptr, "(:int)", hashFloat}, {}};
const MemberDefinition kStringMembers[] = {
    {"__WRAP", nullptr, nullptr, wrapString}, {"__UNWRAP", nullptr, nullptr, unwrapString}, {}};
const MemberDefinition kSymbolMembers[] = {
    {"__WRAP", nullptr, nullptr, wrapBoxed<uint32_t>}, {"__UNWRAP", nullptr, nullptr, unwrapBoxed<uint32_t>}, {}};

struct TypeEntry {
    const char* name;
    int32_t typeChar;
    uint32_t flags;
    const MemberDefinition* members;
    const MemberDefinition* builtIns = nullptr; // the built-in members after the wrapping ones
};

const TypeEntry kTypes[] = {
    {"null", '0', 0, kNullMembers, kNullBuiltIns},
    {"int", 'i', 0, kIntMembers, kIntOperatorMembers},
    {"float", 'f', 0, kFloatMembers, kFloatOperatorMembers},
    {"string", 's', kUncountedData, kStringMembers, kStringBuiltIns},
    {"array", 'a', 0, kArrayMembers, kArrayBuiltIns},
    {"mapping", 'm', 0, kMappingMembers, kMappingBuiltIns},
    {"multiset", 'u', 0, kMultisetMembers, kMultisetBuiltIns},
    {"program", 'p', 0, nullptr, kProgramBuiltIns},
    {"function", 'F', 0, kFunctionMembers, kFunctionBuiltIns},
    {"object", 'o', 0, nullptr, kObjectBuiltIns},
    {"symbol", 'S', kUncountedData, kSymbolMembers, kSymbolBuiltIns},
};
constexpr size_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

struct SharedTypes {
    uint32_t bindings = 0;
    ZUtils::Ptr<ClassImpl> types[kTypeCount];
    std::vector<MemberDefinition> tables[kTypeCount];
};

// The members of a type entry as one table ending with an empty entry.
std::vector<MemberDefinition> memberTable(const TypeEntry& entry)
{
    std::vector<MemberDefinition> table;
    for (const MemberDefinition* part : {entry.members, entry.builtIns})
        for (const MemberDefinition* member = part; member && member->name; ++member)
            table.push_back(*member);
    table.push_back({});
    return table;
}

SharedTypes& shared()
{
    // Bindings may be released while the process ends: the table outlives them.
    static auto* types = new SharedTypes;
    return *types;
}

} // namespace

constinit ClassImpl* PrimitiveTypes::sByChar[128] = {};
constinit uint32_t PrimitiveTypes::sStockGeneration[128] = {};
constinit bool PrimitiveTypes::sPlainCall = false;

DataWord nullDatum()
{
    return reinterpret_cast<DataWord>(&kNullCell);
}

void PrimitiveTypes::acquire()
{
    SharedTypes& types = shared();
    if (types.bindings++ > 0)
        return;
    for (size_t i = 0; i < kTypeCount; ++i) {
        const TypeEntry& entry = kTypes[i];
        ZUtils::String description;
        description.printf("the %s primitive type", entry.name);
        ClassDefinition definition;
        definition.name = entry.name;
        definition.description = description.utf8();
        definition.flags = entry.flags;
        types.tables[i] = memberTable(entry);
        definition.members = types.tables[i].data();
        types.types[i] = ZUtils::make<ClassImpl>();
        types.types[i]->setTypeChar(entry.typeChar);
        types.types[i]->define(&definition);
        const auto slot = static_cast<unsigned char>(entry.typeChar);
        sByChar[slot] = types.types[i].get();
        sStockGeneration[slot] = types.types[i]->generation();
    }
    const Member* call = of('F')->ownMember("`()");
    sPlainCall = call && call->isMethod() && !call->isScript() && !(call->flags & Member::kAccessMarks) &&
                 call->alternatives.empty() && call->function == callFunction;
}

void PrimitiveTypes::release()
{
    SharedTypes& types = shared();
    if (types.bindings == 0 || --types.bindings > 0)
        return;
    for (ClassImpl*& type : sByChar)
        type = nullptr;
    for (auto& type : types.types)
        type = nullptr;
}

ClassImpl* PrimitiveTypes::objectBuiltIns(Value* object, const Class* program)
{
    const ObjectImpl* whole = ObjectImpl::of(object);
    if (!whole || whole->outer() || whole->program() != program)
        return nullptr;
    return of('o');
}

Function* PrimitiveTypes::plainCallee(Value* value)
{
    if (!callsFunctionsPlainly() || ValueImpl::typeOf(value) != static_cast<Class*>(of('F')))
        return nullptr;
    return reinterpret_cast<Function*>(value->getData());
}

bool PrimitiveTypes::wrapPayload(int32_t typeChar, NativeFunction wrap, Value* value)
{
    struct Stock {
        int32_t typeChar;
        NativeFunction wrap;
        void (*payload)(Value*);
    };
    static const Stock kStock[] = {{'0', wrapNull, nullPayload},
                                   {'i', wrapNumber<int32_t>, numberPayload<int32_t>},
                                   {'f', wrapNumber<float>, numberPayload<float>},
                                   {'s', wrapString, sharedTextPayload}};
    for (const Stock& stock : kStock)
        if (stock.typeChar == typeChar && stock.wrap == wrap) {
            stock.payload(value);
            return true;
        }
    return false;
}

bool PrimitiveTypes::unwrapPayload(int32_t typeChar, NativeFunction unwrap, Value* value)
{
    if (typeChar != 's' || unwrap != unwrapString)
        return false;
    unsharePayload(value);
    return true;
}

} // namespace ZScripting
