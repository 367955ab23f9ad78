/*
 * Keeps the state of one call and answers questions about it. fill() loads a Call into the frame,
 * the accessors read from it while the call runs, and reset() empties it for the next one. Local
 * variables are not stored here: they are found on the thread's shared variable stack by their
 * owning frame. References handed out through an out parameter are counted, so the receiver
 * releases them. The compile methods all end in compileTree(), which evaluates through the frame's
 * binding.
 */
#include "FrameImpl.h"

#include <string.h>

#include <vector>

#include "BindingImpl.h"
#include "InterpreterImpl.h"
#include "ObjectImpl.h"
#include "RunningContext.h"
#include "ScriptingLog.h"
#include "ThreadImpl.h"
#include "ValueImpl.h"
#include "class/ClassImpl.h"
#include "class/Member.h"
#include "class/MethodImpl.h"
#include "script/CompiledCode.h"

namespace ZScripting {

void FrameImpl::fill(const Call& call)
{
    mMethod = call.function;
    mMember = call.member;
    mName = call.name;
    mMemberIndex = call.memberIndex;
    mObject = call.object;
    mProgram = call.program;
    mArgc = call.argc;
    mArgv = call.argv;
    // A call without a place for its result gets a value of its own, because result() adds a
    // reference without testing for null.
    if (call.result)
        mResult = call.result;
    else
        mResult = ZUtils::make<ValueImpl>();
    // A pooled frame mostly runs the code it ran before: the reference is kept then.
    if (mCode.get() != call.code)
        mCode = call.code;
    mObjectMethod = call.objectMethod;
    // The entry is kept apart from position, which can move on while method() still needs the
    // place where the code starts.
    mEntry = call.position;
    position = call.position;
    variableBase = call.variableBase;
    variableFloor = call.variableBase;
    savedStackSize = 0;
}

// Leaves mCode in place so that fill() can skip the counting when the same code runs again.
// mResult is also left alone, as dropResult() lets go of it, and the kept argument room stays for
// reuse.
void FrameImpl::reset()
{
    mMember = nullptr;
    mMethod = nullptr;
    mObjectMethod = false;
    mEntry = 0;
    mLine = 0;
    mName = nullptr;
    mMemberIndex = 0;
    mObject = nullptr;
    mProgram = nullptr;
    mArgc = 0;
    mArgv = nullptr;
    // Field by field: after a return the counted ones were taken already, and stay null.
    resume.entered = false;
    resume.sinceYield = 0;
    resume.context = nullptr;
    resume.answer = nullptr;
    resume.deliverTo = nullptr;
    mHidden = false;
    position = 0;
    variableBase = 0;
    variableFloor = 0;
    savedStackSize = 0;
}

// A function object is made only on the first request and then kept in mMethod, so later requests
// during the same call get the same one. A function given with the call wins, then a member, then
// a script method of the object. When none of these applies, *out is null and the call fails.
ZUtils::Result FrameImpl::method(Function** out)
{
    if (!mMethod && mMember)
        mMethod = ZUtils::make<MethodImpl>(mObject, mProgram, mName ? mName : "", mMember.get());
    if (!mMethod && mObjectMethod)
        if (ObjectImpl* part = ObjectImpl::of(mObject))
            mMethod = ZUtils::make<ObjectMethodImpl>(part, mName ? mName : "", mEntry, mArgc);
    *out = mMethod.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::binding(Binding** out)
{
    *out = theBinding();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// Walks the thread's stack from the top down and stops when visit returns false. Only named slots
// of this frame advance the index: with a stack of a (ours), b (another frame's), an unnamed slot
// and c (ours), c gets index 0 and a gets 1.
template <class Visit>
void FrameImpl::forEachVariable(Visit visit)
{
    const auto& variables = mThread->variables();
    uint32_t index = 0;
    for (size_t i = variables.size(); i-- > 0;)
        if (variables[i].name && variables[i].frame == this && !visit(variables[i], index++))
            return;
}

ZUtils::Result FrameImpl::getVariables(uint32_t* count, const char** names, const char** types, Value** values)
{
    if (!count && !names && !types && !values)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No place for the frame's variables", scriptingCategory().id());
    // On entry *count is the room in the arrays, but only when an array is given. With five
    // variables and a count of 3, the three innermost are written and *count stays 3; with no
    // arrays, *count becomes 5. Without count there is no limit, so the arrays must have room for
    // every variable.
    uint32_t limit = count && (names || types || values) ? *count : UINT32_MAX;
    uint32_t listed = 0;
    forEachVariable([&](const ThreadImpl::Variable& variable, uint32_t index) {
        if (index >= limit)
            return false;
        if (names)
            names[index] = variable.name;
        if (types)
            types[index] = variable.type ? variable.type : "mixed";
        if (values) {
            values[index] = variable.value.get();
            // Each value is counted for the receiver, while the names and types are borrowed
            // pointers.
            if (values[index])
                values[index]->addRef();
        }
        listed = index + 1;
        return true;
    });
    if (count)
        *count = listed;
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::findVariable(const char* name, Value** out)
{
    *out = nullptr;
    forEachVariable([&](const ThreadImpl::Variable& variable, uint32_t) {
        if (strcmp(variable.name, name) != 0)
            return true;
        *out = variable.value.get();
        // The innermost variable of that name ends the search, even if its value is null, which is
        // then reported as kNotFound.
        return false;
    });
    if (!*out)
        return kNotFound;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

const char* FrameImpl::variableNameOf(Value* value)
{
    // The object of a running method is not the caller's variable it may share a cell with.
    if (mThread->isMethodObject(value))
        return nullptr;
    // Searches the variables of every frame on the thread, comparing cells by identity, not by
    // content. If the topmost named match is an alias slot, the answer is null and the search does
    // not go on below it.
    const auto& variables = mThread->variables();
    for (size_t i = variables.size(); i-- > 0;)
        if (variables[i].value.get() == value && variables[i].name)
            return strcmp(variables[i].name, Bytecode::kAliasName) == 0 ? nullptr : variables[i].name;
    return nullptr;
}

bool FrameImpl::isOutdated()
{
    // Compares the code this frame holds with the script its program has now. A frame without
    // code, or with a program that is not a ClassImpl, counts as outdated too.
    auto* program = dynamic_cast<ClassImpl*>(mProgram);
    return !mCode || !program || program->script() != mCode.get();
}

ZUtils::Result FrameImpl::argument(uint32_t index, Value** out)
{
    if (index >= mArgc || !mArgv[index]) {
        *out = nullptr;
        return ZUtils::kInvalidData;
    }
    *out = mArgv[index];
    (*out)->addRef();
    return ZUtils::kSuccess;
}

const char* FrameImpl::variableName(uint32_t index)
{
    const char* found = nullptr;
    forEachVariable([&](const ThreadImpl::Variable& variable, uint32_t at) {
        if (at == index)
            found = variable.name;
        // Ends the walk at the wanted entry: for index 2, entries 0 and 1 continue and entry 2
        // stops. An index past the last variable leaves found null.
        return at < index;
    });
    return found;
}

const char* FrameImpl::variableType(uint32_t index)
{
    const char* found = nullptr;
    forEachVariable([&](const ThreadImpl::Variable& variable, uint32_t at) {
        if (at == index)
            found = variable.type ? variable.type : "mixed";
        return at < index;
    });
    return found;
}

ZUtils::Result FrameImpl::findProgram(const char* name, Class** out)
{
    return theBinding()->findProgram(name, out);
}

ZUtils::Result FrameImpl::program(Class** out)
{
    *out = mProgram;
    if (!mProgram)
        return ZUtils::kFailure;
    mProgram->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::lookup(const char* name, Value** out)
{
    // The value is made here and handed over only on success; after a failed lookup it is released
    // on return and *out is null.
    ZUtils::Ptr<Value> value = ZUtils::make<ValueImpl>();
    ZUtils::Result result = theBinding()->lookup(name, value.get());
    *out = ZUtils::succeeded(result) ? value.detach() : nullptr;
    return result;
}

ZUtils::Result FrameImpl::objectContext(Value** out)
{
    *out = mObject;
    if (!mObject)
        return ZUtils::kFailure;
    mObject->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::result(Value** out)
{
    *out = mResult.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result FrameImpl::thread(Thread** out)
{
    *out = mThread;
    mThread->addRef();
    return ZUtils::kSuccess;
}

const char* FrameImpl::name()
{
    if (mMethod)
        return mMethod->name();
    return mName ? mName : "";
}

ZUtils::Result FrameImpl::caller(Frame** out)
{
    *out = nullptr;
    const auto& pool = mThread->pool();
    uint32_t active = mThread->activeFrames();
    for (uint32_t i = 0; i < active; ++i) {
        if (pool[i].get() != this)
            continue;
        // Lower pool positions are the outer calls. For a frame at 3 with a hidden frame at 2, the
        // caller is the one at 1; the outermost frame has none and fails.
        for (uint32_t below = i; below-- > 0;)
            if (!pool[below]->hidden()) {
                *out = pool[below].get();
                (*out)->addRef();
                return ZUtils::kSuccess;
            }
        return ZUtils::kFailure;
    }
    return ZUtils::kFailure;
}

ZUtils::Result FrameImpl::compileFile(ZIO::MediaObject* source, uint32_t flags, Value* result,
                                      CompileListener* listener, Value* arguments)
{
    ZUtils::Ptr<SyntaxTree> tree;
    ZUtils::Result parsed = InterpreterImpl::instance()->parseMedia(source, kParseNoTokens, listener, tree.put());
    // A failed parse returns before anything is evaluated, so result is left as it was.
    if (ZUtils::failed(parsed))
        return parsed;
    return compileTree(tree.get(), flags, result, listener, arguments);
}

ZUtils::Result FrameImpl::compileString(const char* text, uint32_t flags, Value* result, CompileListener* listener,
                                        Value* arguments)
{
    ZUtils::Ptr<SyntaxTree> tree;
    ZUtils::Result parsed = InterpreterImpl::instance()->parseText(text, kParseNoTokens, listener, tree.put());
    if (ZUtils::failed(parsed))
        return parsed;
    return compileTree(tree.get(), flags, result, listener, arguments);
}

ZUtils::Result FrameImpl::compileTree(SyntaxTree* tree, uint32_t flags, Value* result, CompileListener* listener,
                                      Value* arguments)
{
    // The arguments: the elements of an array, or the one value given.
    std::vector<ZUtils::Ptr<Value>> kept;
    ZUtils::Ptr<Array> array;
    ZUtils::Ptr<Class> type;
    if (arguments)
        arguments->getClass(type.put());
    // The type is tested before the data word is treated as an object pointer, since for other
    // types it need not be one. A null arguments leaves type null, which also keeps getData() from
    // being called on it.
    if (type && type->typeChar() == 'a' &&
        ZUtils::succeeded(array.query(reinterpret_cast<ZUtils::Unknown*>(arguments->getData())))) {
        // Elements that cannot be read are skipped and later ones move up: if only get(1) fails
        // among three, elements 0 and 2 are passed.
        for (uint32_t i = 0; i < array->size(); ++i) {
            ZUtils::Ptr<Value> element;
            if (ZUtils::succeeded(array->get(i, element.put())))
                kept.push_back(element);
        }
    } else if (arguments) {
        kept.emplace_back(arguments);
    }
    // The list holds bare pointers, so kept must outlive the evaluation to hold the references.
    std::vector<Value*> list;
    for (auto& value : kept)
        list.push_back(value.get());
    // No count is passed to evaluate(), so a null entry marks the end, also when there are no
    // arguments.
    list.push_back(nullptr);
    return theBinding()->evaluate(tree, flags, mObject, result, listener, list.data(), &mResultType);
}

} // namespace ZScripting
