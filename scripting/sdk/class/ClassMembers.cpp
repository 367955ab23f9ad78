// The member protocol of programs: reading, writing and invoking members by name, in
// the fixed lookup order (indirection members, own members, nested programs, static
// access through the program type, parents from the last to the first, and for a
// script object the built-ins of the object type).
#include "ClassImpl.h"

#include <algorithm>

#include "MethodImpl.h"
#include "runtime/ObjectImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "runtime/ValueImpl.h"
#include "script/CompiledCode.h"
#include "types/PrimitiveTypes.h"
#include "zutils/EnumWalk.h"

namespace ZScripting {

namespace {

constexpr const char* kArrowRead = "`->";
constexpr const char* kArrowWrite = "`->=";
constexpr const char* kCallOperator = "`()";

bool isOperatorName(const char* name)
{
    return name[0] == '`';
}

bool startsWithArrow(const char* name)
{
    return name[0] == '`' && name[1] == '-' && name[2] == '>';
}

// The part of an object that belongs to parent `index`: the value itself for every
// value that is not a script object.
Value* parentPart(Value* object, size_t index)
{
    ObjectImpl* whole = ObjectImpl::of(object);
    Value* part = whole ? whole->parentPart(index) : nullptr;
    return part ? part : object;
}

Class* heldProgram(Value* value)
{
    return reinterpret_cast<Class*>(value->getData());
}

int32_t typeCharOf(Value* value)
{
    ZUtils::Ptr<Class> type;
    value->getClass(type.put());
    return type->typeChar();
}

ZUtils::Ptr<Value> stringValue(const char* text)
{
    ZUtils::Ptr<Value> value = ZUtils::make<ValueImpl>();
    value->setString(text);
    return value;
}

void setFunction(Value* result, Function* function)
{
    result->set(primitiveType('F'), reinterpret_cast<DataWord>(function));
}

} // namespace

bool ClassImpl::hidesMarked(const Member& member)
{
    return (member.flags & Member::kAccessMarks) && runningThread()->accessMode() != Bytecode::InsideAccess;
}

ZUtils::Result ClassImpl::runNative(Member& member, const char* name, int32_t selector, Value* object, uint32_t argc,
                                    Value** argv, Value* result)
{
    CompiledCode* code = member.isScript() ? mScript.get() : nullptr;
    if (member.isScript() && (!code || !member.isMethod()))
        return ZUtils::kFailure;
    return runningThread()->run(code, code ? member.data[1] : 0, nullptr, &member, name, selector, object, this, argc,
                                argv, result);
}

ZUtils::Result ClassImpl::callSpecial(Value* value, const char* name, uint32_t argc, Value** argv, Value* result)
{
    Member* member = ownMember(name);
    if (!member)
        return kNotFound;
    if (!member->isScript())
        return runNative(*member, name, 0, value, argc, argv, result);
    return invokeMember(*member, value, name, 0, argc, argv, result);
}

ZUtils::Result ClassImpl::readMember(Member& member, Value* object, const char* name, Value* result)
{
    if (member.isScript()) {
        if (member.isConstant())
            return Value::assign(result, member.constantValue());
        ObjectImpl* part = ObjectImpl::of(object);
        if (member.isMethod()) {
            ZUtils::Ptr<Function> method;
            int32_t mode = runningThread()->accessMode();
            bool onlyThisPart = mode == Bytecode::ScopedAccess ||
                                (mode == Bytecode::InsideAccess && !(member.flags & Member::kProtected));
            if (!part || ZUtils::failed(getObjectMethod(part, name, onlyThisPart, method.put())))
                method = ZUtils::make<MethodImpl>(object, this, name, &member);
            setFunction(result, method.get());
            return ZUtils::kSuccess;
        }
        Value* slot = part && part->program() == static_cast<Class*>(this) ? part->variable(member.data[0]) : nullptr;
        if (!slot)
            return kNotFound;
        return Value::assign(result, slot);
    }
    if (member.isMethod()) {
        setFunction(result, ZUtils::make<MethodImpl>(object, this, name, &member).get());
        return ZUtils::kSuccess;
    }
    return runNative(member, name, 0, object, 0, nullptr, result);
}

ZUtils::Result ClassImpl::writeMember(Member& member, Value* object, const char* name, Value* value)
{
    if (mConstructing == 0 && (!object || (member.flags & (Member::kMethod | Member::kConstant | Member::kReadOnly))))
        return kCannotWrite;
    if (member.isScript()) {
        if (member.isMethod())
            return ZUtils::kFailure;
        if (member.isConstant())
            return Value::assign(member.constantValue(), value);
        ObjectImpl* part = ObjectImpl::of(object);
        Value* slot = part && part->program() == static_cast<Class*>(this) ? part->variable(member.data[0]) : nullptr;
        if (!slot)
            return kNotFound;
        return Value::assign(slot, value);
    }
    return runNative(member, name, 0, object, 1, &value, nullptr);
}

ZUtils::Result ClassImpl::invokeMember(Member& member, Value* object, const char* name, uint32_t flags, uint32_t argc,
                                       Value** argv, Value* result)
{
    if (!object && !member.isConstant())
        return kNotFound;
    if (member.isMethod()) {
        ZUtils::Ptr<Function> method;
        if (member.isScript() && ObjectImpl::of(object) &&
            ZUtils::succeeded(getObjectMethod(ObjectImpl::of(object), name, false, method.put()))) {
            ZUtils::Ptr<Value> temporary = ZUtils::make<ValueImpl>();
            ZUtils::Result called = method->call(static_cast<int32_t>(flags), argc, argv, temporary.get());
            if (result)
                Value::assign(result, temporary.get());
            return called;
        }
        return runNative(member, name, static_cast<int32_t>(flags), object, argc, argv, result);
    }
    ZUtils::Ptr<Value> value = ZUtils::make<ValueImpl>();
    ZUtils::Result read = readMember(member, object, name, value.get());
    if (ZUtils::failed(read))
        return read;
    return Object::invoke(value.get(), kCallOperator, flags, argc, argv, result);
}

ZUtils::Result ClassImpl::getObjectMethod(ObjectImpl* part, const char* name, bool onlyThisPart, Function** out)
{
    *out = nullptr;
    std::vector<ObjectImpl*> chain{part};
    while (!onlyThisPart && chain.back()->outer())
        chain.push_back(chain.back()->outer());
    for (size_t i = chain.size(); i-- > 0;) {
        auto* program = dynamic_cast<ClassImpl*>(chain[i]->program());
        Member* member = program ? program->ownMember(name) : nullptr;
        if (member && member->isMethod() && member->isScript()) {
            *out = ZUtils::make<ObjectMethodImpl>(chain[i], name, member->data[1], member->data[0]).detach();
            return ZUtils::kSuccess;
        }
    }
    return kNotFound;
}

// A program value's members are first those of the program it holds, then the
// built-ins of program values; operators always belong to the program type. The held
// program's "->" and "->=" serve its objects, not the program value: the forwarded
// lookups bypass them.
Class* ClassImpl::forwardedProgram(Value* object, const char* name)
{
    if (!object || mTypeChar != 'p' || isOperatorName(name) || typeCharOf(object) != 'p')
        return nullptr;
    Class* held = heldProgram(object);
    return held != static_cast<Class*>(this) ? held : nullptr;
}

bool ClassImpl::readsThroughArrow()
{
    return cachedMember(mArrowRead, kArrowRead, true) != nullptr;
}

bool ClassImpl::writesThroughArrow()
{
    return cachedMember(mArrowWrite, kArrowWrite, true) != nullptr;
}

ZUtils::Result ClassImpl::getMember(Value* object, const char* name, Value* result)
{
    return getMember(object, name, false, result);
}

ZUtils::Result ClassImpl::getMember(Value* object, const char* name, bool direct, Value* result)
{
    if (!direct && object && !startsWithArrow(name))
        if (Member* arrow = cachedMember(mArrowRead, kArrowRead, true)) {
            ZUtils::Ptr<Value> key = stringValue(name);
            Value* arguments[] = {key.get()};
            return invokeMember(*arrow, object, kArrowRead, 0, 1, arguments, result);
        }
    if (auto* held = dynamic_cast<ClassImpl*>(forwardedProgram(object, name))) {
        ZUtils::Result answer = held->getMember(object, name, true, result);
        if (answer != kNotFound)
            return answer;
    }
    if (Member* member = ownMember(name); member && !hidesMarked(*member))
        return readMember(*member, object, name, result);
    if (auto nested = mNames.mayHold(name) ? mPrograms.find(std::string_view(name)) : mPrograms.end();
        nested != mPrograms.end())
        return result->set(primitiveType('p'), reinterpret_cast<DataWord>(nested->second.get()));
    for (size_t i = mParents.size(); i-- > 0;) {
        auto* parent = dynamic_cast<ClassImpl*>(mParents[i].program.get());
        ZUtils::Result answer = parent ? parent->getMember(parentPart(object, i), name, direct, result)
                                       : mParents[i].program->getMember(parentPart(object, i), name, result);
        if (answer != kNotFound)
            return answer;
    }
    if (ClassImpl* objectType = PrimitiveTypes::objectBuiltIns(object, this))
        return objectType->getMember(object, name, true, result);
    return kNotFound;
}

ZUtils::Result ClassImpl::getMemberCell(Value* object, const char* name, Value** out)
{
    *out = nullptr;
    if (Member* member = ownMember(name); member && !hidesMarked(*member)) {
        if (!member->isScript() || member->isMethod())
            return kNotFound;
        Value* cell = nullptr;
        if (member->isConstant()) {
            cell = member->constantValue();
        } else {
            ObjectImpl* part = ObjectImpl::of(object);
            cell = part && part->program() == static_cast<Class*>(this) ? part->variable(member->data[0]) : nullptr;
        }
        if (!cell)
            return kNotFound;
        *out = cell;
        cell->addRef();
        return ZUtils::kSuccess;
    }
    for (size_t i = mParents.size(); i-- > 0;) {
        auto* parent = dynamic_cast<ClassImpl*>(mParents[i].program.get());
        ZUtils::Result answer = parent ? parent->getMemberCell(parentPart(object, i), name, out) : kNotFound;
        if (answer != kNotFound)
            return answer;
    }
    return kNotFound;
}

ZUtils::Result ClassImpl::setMember(Value* object, const char* name, Value* value)
{
    return setMember(object, name, false, value);
}

ZUtils::Result ClassImpl::setMember(Value* object, const char* name, bool direct, Value* value)
{
    if (!direct && object && !startsWithArrow(name))
        if (Member* arrow = cachedMember(mArrowWrite, kArrowWrite, true)) {
            ZUtils::Ptr<Value> key = stringValue(name);
            Value* arguments[] = {key.get(), value};
            return invokeMember(*arrow, object, kArrowWrite, 0, 2, arguments, nullptr);
        }
    if (auto* held = dynamic_cast<ClassImpl*>(forwardedProgram(object, name))) {
        ZUtils::Result answer = held->setMember(object, name, true, value);
        if (answer != kNotFound)
            return answer;
    }
    if (Member* member = ownMember(name); member && !hidesMarked(*member))
        return writeMember(*member, object, name, value);
    for (size_t i = mParents.size(); i-- > 0;) {
        auto* parent = dynamic_cast<ClassImpl*>(mParents[i].program.get());
        ZUtils::Result answer = parent ? parent->setMember(parentPart(object, i), name, direct, value)
                                       : mParents[i].program->setMember(parentPart(object, i), name, value);
        if (answer != kNotFound)
            return answer;
    }
    return kNotFound;
}

ZUtils::Result ClassImpl::invoke(Value* object, const char* name, uint32_t flags, uint32_t argc, Value** argv,
                                 Value* result)
{
    if (Class* held = forwardedProgram(object, name)) {
        ZUtils::Result answer = held->invoke(object, name, flags, argc, argv, result);
        if (answer != kNotFound)
            return answer;
    }
    if (Member* member = ownMember(name); member && !(member->flags & Member::kAccessMarks))
        return invokeMember(*member, object, name, flags, argc, argv, result);
    for (size_t i = mParents.size(); i-- > 0;) {
        ZUtils::Result answer = mParents[i].program->invoke(parentPart(object, i), name, flags, argc, argv, result);
        if (answer != kNotFound)
            return answer;
    }
    if (ClassImpl* objectType = PrimitiveTypes::objectBuiltIns(object, this))
        return objectType->invoke(object, name, flags, argc, argv, result);
    return kNotFound;
}

ZUtils::Result ClassImpl::getMemberInfo(Value* object, const char* name, const char** description,
                                        const char** typeText, int32_t* readOnly, int32_t* constant, int32_t* method)
{
    auto give = [](auto* out, auto value) {
        if (out)
            *out = value;
    };
    if (Member* member = ownMember(name); member && !(member->flags & Member::kAccessMarks)) {
        give(description, member->description.c_str());
        give(typeText, member->type.empty() ? "mixed" : member->type.c_str());
        give(readOnly, (member->flags & (Member::kReadOnly | Member::kConstant)) ? 1 : 0);
        give(constant, member->isConstant() ? 1 : 0);
        give(method, member->isMethod() ? 1 : 0);
        return ZUtils::kSuccess;
    }
    if (auto nested = mNames.mayHold(name) ? mPrograms.find(std::string_view(name)) : mPrograms.end();
        nested != mPrograms.end()) {
        static std::string programType;
        programType = std::string("program(") + name + ")";
        give(description, nested->second->getDescription());
        give(typeText, programType.c_str());
        give(readOnly, 1);
        give(constant, 1);
        give(method, 0);
        return ZUtils::kSuccess;
    }
    for (size_t i = mParents.size(); i-- > 0;)
        if (ZUtils::succeeded(mParents[i].program->getMemberInfo(parentPart(object, i), name, description, typeText,
                                                                 readOnly, constant, method)))
            return ZUtils::kSuccess;
    return kNotFound;
}

void ClassImpl::collectNames(std::vector<std::string>& names)
{
    auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const Parent& parent : mParents) {
        ZUtils::Ptr<ZUtils::StringCollector> parentNames;
        if (ZUtils::failed(parent.program->getMemberNames(nullptr, parentNames.put())))
            continue;
        ZUtils::forEachItem(parentNames.get(), add);
    }
    for (const auto& [name, member] : mMembers)
        if (name != "__INIT" && name != "__WRAP" && name != "__UNWRAP" && !(member->flags & Member::kAccessMarks))
            add(name);
    for (const auto& [name, program] : mPrograms)
        add(name);
}

ZUtils::Result ClassImpl::getMemberNames(Value* object, ZUtils::StringCollector** out)
{
    std::vector<std::string> names;
    bool listed = false;
    if (object && typeCharOf(object) == typeChar()) {
        ZUtils::Ptr<Class> type;
        object->getClass(type.put());
        if (type.get() == static_cast<Class*>(this)) {
            ZUtils::Ptr<Value> indices = ZUtils::make<ValueImpl>();
            ZUtils::Result answer = callSpecial(object, "_indices", 0, nullptr, indices.get());
            listed = answer != kNotFound;
            ZUtils::Ptr<Array> array;
            if (listed && typeCharOf(indices.get()) == 'a' &&
                ZUtils::succeeded(array.query(reinterpret_cast<ZUtils::Unknown*>(indices->getData()))))
                for (uint32_t i = 0; i < array->size(); ++i) {
                    ZUtils::Ptr<Value> element;
                    if (ZUtils::succeeded(array->get(i, element.put())) && element->toString() &&
                        std::find(names.begin(), names.end(), element->toString()) == names.end())
                        names.push_back(element->toString());
                }
        }
    }
    if (!listed)
        collectNames(names);
    ZUtils::CStringCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    for (const std::string& name : names) {
        const char* text = name.c_str();
        collector->add(1, &text);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScripting
