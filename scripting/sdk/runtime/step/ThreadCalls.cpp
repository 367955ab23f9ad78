// The interpreter's calls and returns: frames entered and left, member reads and writes
// through their sites, direct and member calls, and the steps done without the general
// path (directStep).
#include <string.h>

#include <charconv>
#include <string>
#include <typeinfo>

#include "BindingImpl.h"
#include "Containers.h"
#include "FunctionImpl.h"
#include "InterpreterImpl.h"
#include "LocalMedia.h"
#include "ObjectImpl.h"
#include "RunningContext.h"
#include "StepHelpers.h"
#include "ThreadImpl.h"
#include "ValueImpl.h"
#include "WatchList.h"
#include "builtins/NumberMembers.h"
#include "builtins/PredefMembers.h"
#include "class/ClassImpl.h"
#include "class/MethodImpl.h"
#include "script/Bytecode.h"
#include "script/CompiledCode.h"
#include "types/PrimitiveTypes.h"
#include "types/SharedStrings.h"
#include "zscripting/NativeModules.h"

namespace ZScripting {

using namespace Bytecode;
using namespace stepping;

void ThreadImpl::returnFromFrame()
{
    FrameImpl* frame = mPool[mActive - 1].get();
    if (!mResultValue)
        mResultValue = fresh();
    PrimitiveTypes::assign(mResultValue.get(), frame->resultValue());
    // The frame is emptied before the variables go: letting them go may run natives, in
    // the pool's next frame, which is this one once it is no longer active.
    FrameImpl::Resume resume = std::move(frame->resume);
    frame->reset();
    frame->dropResult();
    --mActive;
    if (mActive == 0) {
        mState = kIdle;
    } else if (mVariables.size() > mPool[mActive - 1]->savedStackSize) {
        mVariables.shrink(mPool[mActive - 1]->savedStackSize);
    }
    if (mState != kRunning) {
        unwindFrames();
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::ThreadFinished);
    } else if (mInterpreter) {
        mInterpreter->notifyListeners(this, Listener::FrameReturned);
    }
    if (resume.entered && mState == kRunning)
        resumeCaller(resume);
}

void ThreadImpl::executeCall(Reader& reader, FrameImpl& frame, uint32_t flags, uint32_t count)
{
    ZUtils::Ptr<Value> dest = fetchOperand(reader, frame);
    std::vector<ZUtils::Ptr<Value>> operands;
    for (uint32_t i = 0; i < count && reader.ok(); ++i) {
        operands.push_back(fetchOperand(reader, frame));
        if (!operands.back())
            operands.back() = fresh();
    }
    if (!reader.ok() || operands.empty())
        return;
    frame.position = reader.position();
    if (!dest)
        dest = fresh();
    std::vector<Value*> arguments;
    for (size_t i = 1; i < operands.size(); ++i)
        arguments.push_back(operands[i].get());
    if (ZUtils::Ptr<Function> function{PrimitiveTypes::plainCallee(operands[0].get())}) {
        // What the function type's call member does, without a native frame between;
        // the function stays alive even if the call replaces the value that held it.
        if (enterFunction(function.get(), static_cast<uint32_t>(arguments.size()), arguments.data(), dest.get()))
            return;
        if (function->call(static_cast<int32_t>(flags), static_cast<uint32_t>(arguments.size()), arguments.data(),
                           dest.get()) == ZUtils::kFailure)
            dest->setNull();
        return;
    }
    ZUtils::Result called = Object::invoke(operands[0].get(), "`()", flags, static_cast<uint32_t>(arguments.size()),
                                           arguments.data(), dest.get());
    if (called == kNotFound) {
        std::string text = mMissingRead.cell == operands[0].get() && typeOf(operands[0].get())->typeChar() == '0'
                               ? "invalid method called, " + mMissingRead.origin + "("
                               : std::string("call failed: ") + Object::typeName(operands[0].get()) + "(";
        for (size_t i = 0; i < arguments.size(); ++i)
            text += std::string(i ? ", " : "") + Object::typeName(arguments[i]);
        setError((text + ")").c_str());
    } else if (ZUtils::failed(called) && called != kScriptError) {
        dest->setNull();
    }
}

void ThreadImpl::rememberMissingRead(FrameImpl& frame, Value* object, const char* name, Value* result)
{
    const char* variable = frame.variableNameOf(object);
    mMissingRead.cell = result;
    const char* program = typeOf(object)->getName();
    mMissingRead.origin =
        variable && *variable ? std::string(variable) + "->" : std::string(program ? program : "") + ".";
    mMissingRead.origin += name;
}

Member* ThreadImpl::siteMember(const Instruction& read, ClassImpl* program, const char* name, int32_t mode)
{
    MemberSite& site = read.site;
    const uint64_t epoch = ClassImpl::memberEpoch();
    if (site.program == program && site.epoch == epoch)
        return site.member;
    // Outside the program type, and without an arrow member in the way (an access in mode
    // 1 goes through the program's "->" or "->=" when it has one), a member access finds
    // the program's own member first.
    const bool write = isMemberWrite(read.opcode);
    const bool arrow = mode == ArrowAccess && (write ? program->writesThroughArrow() : program->readsThroughArrow());
    Member* member = nullptr;
    if (!arrow && program->typeChar() != 'p') {
        Member* own = program->ownMember(name);
        if (own && own->isScript() && !own->isConstant() && !(own->flags & Member::kAccessMarks))
            member = own;
    }
    site = {program, epoch, member};
    return member;
}

ThreadImpl::ObjectMember ThreadImpl::objectMember(const Instruction& read, FrameImpl& frame)
{
    const Operand& source = read.operands[1];
    Value* object = source.isSpecial(ContextObject) ? frame.objectValue()
                    : source.kind == SlotOperand    ? existingLocal(source, frame)
                                                    : nullptr;
    // A cell of the program the read's site found its member in, while no member changed:
    // the object and the member are known without asking the program again.
    const MemberSite& site = read.site;
    if (ValueImpl* cell = ValueImpl::of(object);
        cell && site.member && cell->type() == site.program && site.epoch == ClassImpl::memberEpoch()) {
        auto* data = reinterpret_cast<Object*>(cell->getData());
        auto* whole = data && typeid(*data) == typeid(ObjectImpl) ? static_cast<ObjectImpl*>(data) : nullptr;
        // The site's program is one of ours (siteMember finds members of no other).
        auto* program = static_cast<ClassImpl*>(cell->type());
        if (whole && !whole->outer() && whole->program() == cell->type() && program->script() &&
            program->typeChar() == 'o')
            return {whole, program, frame.code()->name(read.name), site.member, object};
    }
    // A whole object: the method found is the program's own, no outer part overrides it.
    ObjectImpl* part = ObjectImpl::of(object);
    ClassImpl* program = part && !part->outer() ? ClassImpl::of(part->program()) : nullptr;
    const char* name = frame.code()->name(read.name);
    if (!program || ValueImpl::typeOf(object) != part->program() || !name || !program->script())
        return {};
    Member* member = siteMember(read, program, name, accessModeOf(read.opcode));
    return member ? ObjectMember{part, program, name, member, object} : ObjectMember{};
}

bool ThreadImpl::readMethod(const Instruction& read, FrameImpl& frame, const ObjectMember& method)
{
    bool usable = false;
    Value* target = method.isMethod() ? resultOperand(read.operands[0], frame, usable, true) : nullptr;
    if (!target)
        return false;
    frame.position = read.next;
    // What reading the member makes: a method bound to the object.
    auto function =
        ZUtils::make<ObjectMethodImpl>(method.part, method.name, method.member->data[1], method.member->data[0]);
    target->set(primitiveType('F'), reinterpret_cast<DataWord>(static_cast<Function*>(function.get())));
    return true;
}

bool ThreadImpl::readVariable(const Instruction& read, FrameImpl& frame, const ObjectMember& variable)
{
    Value* cell = variable.member && !variable.isMethod() ? variable.part->variable(variable.member->data[0]) : nullptr;
    bool usable = false;
    Value* target = cell ? resultOperand(read.operands[0], frame, usable, true) : nullptr;
    if (!target)
        return false;
    frame.position = read.next;
    mAccessMode = accessModeOf(read.opcode);
    PrimitiveTypes::assign(target, cell);
    mAccessMode = PlainAccess;
    return true;
}

bool ThreadImpl::writeVariable(const Instruction& write, FrameImpl& frame)
{
    ObjectMember variable = objectMember(write, frame);
    const Member* member = variable.member;
    Value* cell = member && !member->isMethod() && !(member->flags & Member::kReadOnly)
                      ? variable.part->variable(member->data[0])
                      : nullptr;
    const Operand& source = write.operands[2];
    Value* value = cell && source.kind == SlotOperand ? existingLocal(source, frame) : nullptr;
    bool usable = false;
    Value* target = value ? resultOperand(write.operands[0], frame, usable, true) : nullptr;
    if (!usable)
        return false;
    frame.position = write.next;
    mAccessMode = accessModeOf(write.opcode);
    PrimitiveTypes::assign(cell, value);
    mAccessMode = PlainAccess;
    if (target)
        PrimitiveTypes::assign(target, value);
    return true;
}

bool ThreadImpl::callArguments(const Instruction& call, FrameImpl& frame, Value** argv, ConstantArguments& constants)
{
    for (uint32_t i = 0; i + 2u < call.operandCount; ++i) {
        const Operand& operand = call.operands[2 + i];
        Number number;
        if (operand.kind == SlotOperand) {
            argv[i] = existingLocal(operand, frame);
        } else if (operand.kind == ConstantOperand && numberOperand(operand, frame, number)) {
            argv[i] = constants.hold(fresh());
            setNumber(argv[i], number);
        } else {
            argv[i] = nullptr;
        }
        if (!argv[i])
            return false;
    }
    return true;
}

bool ThreadImpl::directCall(const Instruction& call, FrameImpl& frame)
{
    const Operand& callee = call.operands[1];
    Value* value = callee.kind == SlotOperand ? existingLocal(callee, frame) : nullptr;
    ZUtils::Ptr<Function> function{value ? PrimitiveTypes::plainCallee(value) : nullptr};
    Value* argv[kMaxCallArguments];
    ConstantArguments constants;
    if (!function || !callArguments(call, frame, argv, constants))
        return false;
    bool usable = false;
    Value* target = resultOperand(call.operands[0], frame, usable);
    if (!usable)
        return false;
    frame.position = call.next;
    ZUtils::Ptr<Value> result = target ? ZUtils::Ptr<Value>(target) : fresh();
    const uint32_t argc = call.operandCount - 2u;
    if (enterFunction(function.get(), argc, argv, result.get()))
        return true;
    // As in the general call: the function stays alive even if the call replaces the
    // value that held it.
    if (function->call(0, argc, argv, result.get()) == ZUtils::kFailure)
        result->setNull();
    return true;
}

bool ThreadImpl::enterFunction(Function* function, uint32_t argc, Value** argv, Value* result)
{
    // Both are final classes: their exact type is all there is to check.
    FrameImpl::Call entry{};
    const std::type_info& type = typeid(*function);
    if (type == typeid(ObjectMethodImpl)) {
        ZUtils::Ptr<Value> context;
        return static_cast<ObjectMethodImpl*>(function)->scriptCall(argc, argv, entry, context) &&
               enterCall(entry, context, true, result);
    }
    if (type == typeid(FunctionImpl)) {
        ZUtils::Ptr<Value> noContext;
        return static_cast<FunctionImpl*>(function)->scriptCall(argc, argv, result, entry) &&
               enterCall(entry, noContext, false, nullptr);
    }
    return false;
}

bool ThreadImpl::memberCall(const Instruction& read, FrameImpl& frame)
{
    const Operand& callee = read.operands[0];
    // The instruction limit counts the read and the call apart.
    const Instruction* call = read.readCall;
    if (mInstructionLimit || !call || !PrimitiveTypes::callsFunctionsPlainly())
        return false;
    // Operators computing the arguments may come between the read and the call.
    const Instruction* between[Instruction::kMaxOperatorsBeforeCall];
    const size_t count = read.operatorsBeforeCall;
    between[0] = read.nextInstruction;
    for (size_t i = 1; i < count; ++i)
        between[i] = between[i - 1]->nextInstruction;
    ObjectMember method = objectMember(read, frame);
    if (!method.isMethod() || (callee.index < 0 && static_cast<size_t>(-static_cast<int64_t>(callee.index)) >
                                                       frame.variableBase - frame.variableFloor))
        return false;
    // The operators touch neither the callee nor the object: they may run before the
    // method is read. One that needs the general way runs next, after the read.
    for (size_t i = 0; i < count; ++i) {
        const size_t index = between[i]->opcode - OperatorCall;
        if (operatorIsStock(index) &&
            (intOperator(index, *between[i], frame) || numberOperator(index, *between[i], frame)))
            continue;
        if (i == 0)
            return false;
        if (!readMethod(read, frame, method))
            return false;
        frame.position = between[i - 1]->next;
        countFused(static_cast<uint32_t>(i));
        return true;
    }
    Value* argv[kMaxCallArguments];
    ConstantArguments constants;
    const uint32_t argc = call->operandCount - 2u;
    bool usable = false;
    Value* target = nullptr;
    // The call's destination is given the method's answer on every way out (null when
    // the call fails): a slot made for it need not be nulled first.
    if (callArguments(*call, frame, argv, constants))
        target = resultOperand(call->operands[0], frame, usable, true);
    if (!usable) {
        if (count > 0 && !readMethod(read, frame, method))
            return false;
        if (count > 0) {
            frame.position = between[count - 1]->next;
            countFused(static_cast<uint32_t>(count));
        }
        return count > 0;
    }
    frame.position = call->next;
    // The operators count as the instructions they are (the read and the call are this step).
    countFused(static_cast<uint32_t>(count));
    // What calling the object's method does: too few arguments give null; the method
    // runs on the object with its declared parameters into a value of its own.
    const uint32_t parameters = static_cast<uint32_t>(method.member->data[0]);
    if (argc < parameters) {
        if (target)
            target->setNull();
        return true;
    }
    // A method that computes an int from ints alone (and the int variables of its object)
    // runs at once, without frames or cells.
    if (mPureInts.call(*this, method.program, method.part, method.program->script(), *method.member, argv, target))
        return true;
    // The method runs on the cell the object was read from (it holds that very object
    // part): the frame's own object, or a local that only the stack holds, which nothing
    // can change while the call runs. Any other object is put in a cell of its own.
    const Operand& source = read.operands[1];
    const ValueImpl* local = source.kind == SlotOperand ? ValueImpl::of(method.cell) : nullptr;
    ZUtils::Ptr<Value> context;
    if (source.isSpecial(ContextObject) || (local && local->references() == 1)) {
        context = method.cell;
    } else {
        context = takeCell();
        context->set(method.part->program(), reinterpret_cast<DataWord>(static_cast<Object*>(method.part)));
    }
    ClassImpl* program = method.program;
    FrameImpl::Call entry{nullptr,
                          nullptr,
                          method.name,
                          0,
                          context.get(),
                          program,
                          parameters,
                          argv,
                          nullptr,
                          program->script(),
                          method.member->data[1],
                          0,
                          true};
    // An entered call does not count as a step of the caller: the read still does.
    countFused(1);
    if (enterCall(entry, context, true, target))
        return true;
    if (mNoYieldCount == 0)
        --mSinceYield;
    ZUtils::Ptr<Value> result = target ? ZUtils::Ptr<Value>(target) : fresh();
    ZUtils::Ptr<Value> temporary = fresh();
    FrameImpl::Call nested = entry;
    nested.result = temporary.get();
    ZUtils::Result status = run(nested);
    Value::assign(result.get(), temporary.get());
    if (status == ZUtils::kFailure)
        result->setNull();
    return true;
}

bool ThreadImpl::directStep(const Instruction& instruction, FrameImpl& frame)
{
    switch (instruction.opcode) {
    case kReadMember + PlainAccess:
    case kReadMember + ArrowAccess:
    case kReadMember + ScopedAccess:
    case kReadMember + InsideAccess: {
        if (memberCall(instruction, frame))
            return true;
        const ObjectMember member = objectMember(instruction, frame);
        return readMethod(instruction, frame, member) || readVariable(instruction, frame, member);
    }
    case kWriteMember + PlainAccess:
    case kWriteMember + ArrowAccess:
    case kWriteMember + InsideAccess:
        return writeVariable(instruction, frame);
    case kCall:
        return directCall(instruction, frame);
    case kJump:
        frame.position = instruction.target;
        return true;
    case JumpIfTrue:
    case kJumpIfFalse: {
        // A condition held in a local is read where it is.
        const Operand& operand = instruction.operands[0];
        Value* local = operand.kind == SlotOperand ? existingLocal(operand, frame) : nullptr;
        if (!local)
            return false;
        // An int of the stock type is false when it is 0 (the type's character says so).
        ValueImpl* cell = existingCell(operand, frame);
        const bool isFalse = cell && mOperators.intType && cell->type() == mOperators.intType ? cell->intPayload() == 0
                                                                                              : Value::isFalse(local);
        frame.position = (instruction.opcode == JumpIfTrue) != isFalse ? instruction.target : instruction.next;
        return true;
    }
    case kAssign:
        return assignLocal(instruction, frame);
    case kLine:
        frame.position = instruction.next;
        frame.setLine(instruction.number);
        WatchList::pollAny();
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::LineReached);
        return true;
    case kBindProperties:
        // Without properties to bind the prologue is done at once.
        if (instruction.number > 0)
            return false;
        frame.position = instruction.next;
        if (mInterpreter)
            mInterpreter->notifyListeners(this, Listener::PrologueDone);
        return true;
    case kDeclare:
        return declareLocal(instruction, frame);
    default: {
        const size_t index = instruction.opcode - OperatorCall;
        return operatorIsStock(index) &&
               (intOperator(index, instruction, frame) || numberOperator(index, instruction, frame) ||
                arrayOperator(index, instruction, frame) || mappingTextOperator(index, instruction, frame) ||
                stringAppend(index, instruction, frame) || stringPlusInt(index, instruction, frame));
    }
    }
}

} // namespace ZScripting
