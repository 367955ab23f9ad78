/*
 * Lets scripts start, inspect and wait for threads through a Thread program whose values hold a
 * thread as their data word, 0 meaning none. ThreadLoader::install makes the module and then the
 * class in it. A value starts empty in threadInit; threadCreate packs the function, its arguments
 * and the binding into a StartRecord, starts a thread on runStart and stores that thread in the
 * value. The other members get the thread back through heldThread or requiredThread, and the index
 * members search its frames for variables.
 */
#include "ModuleLoader.h"
#include "zscripting/NativeModules.h"

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "InterpreterImpl.h"
#include "builtins/NativeCall.h"
#include "builtins/PredefMembers.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "zutils/EnumWalk.h"

namespace ZScripting {

namespace {

// The module's name and the class's name as install defines them; allThreads and thisThread find
// the program by it, so the names must change together.
constexpr const char* kThreadProgram = "Thread.Thread";

// What a new thread runs: the function and copies of its arguments, in the binding of
// the script that started it. Made by "create", owned by the start routine.
struct StartRecord {
    // The references held here keep the function, the arguments and the binding alive after the
    // frame that called create has ended.
    ZUtils::Ptr<Function> function;
    std::vector<ZUtils::Ptr<Value>> arguments;
    ZUtils::Ptr<Binding> binding;
};

void runStart(Thread*, void* data)
{
    // Taking the record into a unique_ptr first frees it on return from this routine.
    std::unique_ptr<StartRecord> record(static_cast<StartRecord*>(data));
    record->binding->enter();
    // These are borrowed pointers; the record owns the values and outlives the call.
    std::vector<Value*> arguments;
    for (const auto& argument : record->arguments)
        arguments.push_back(argument.get());
    // No place for a result is given here; threadWait asks the thread itself for its result.
    record->function->call(0, static_cast<uint32_t>(arguments.size()), arguments.data(), nullptr);
    record->binding->leave();
}

DataWord dataOf(Thread* thread)
{
    // The pointer goes through Unknown because heldThread casts back by the same route; with a
    // different base the address could be wrong. A null thread becomes 0.
    return reinterpret_cast<DataWord>(static_cast<ZUtils::Unknown*>(thread));
}

// The thread "this" holds; null when it holds none (a value of another program
// reached through this one's members holds none either).
Thread* heldThread(const Call& call)
{
    ZUtils::Ptr<Class> program;
    call.frame->program(program.put());
    // The type must be compared before the data word is read: in a value of another program that
    // word need not be a thread at all.
    if (!call.self || typeOf(call.self.get()).get() != program.get())
        return nullptr;
    // The pointer is borrowed from the value. The 0 stored by threadInit comes back as null.
    return static_cast<Thread*>(reinterpret_cast<ZUtils::Unknown*>(call.self->getData()));
}

// heldThread for the members that need a thread: raises the error when there is none.
Thread* requiredThread(const Call& call)
{
    Thread* thread = heldThread(call);
    // The error is raised here, so callers just skip their work on null and leave their result
    // untouched.
    if (!thread)
        Frame::errorf(call.frame, "%s.%s: the value holds no thread", call.programName(), call.name());
    return thread;
}

void setThreadValue(Value* value, Class* program, Thread* thread)
{
    value->set(program, dataOf(thread));
}

// The new thread's name: the function's object program and the function's name, or,
// for a function without a name, the calling method's name and line.
std::string threadName(Frame* frame, Function* function)
{
    std::string name;
    ZUtils::Ptr<Value> context;
    // With an object context the name starts with its program: a function "run" on an object of
    // program "Worker" gives "Worker.run".
    if (ZUtils::succeeded(function->objectContext(context.put())) && context)
        if (ZUtils::Ptr<Class> program = typeOf(context.get()))
            name = program->getName();
    auto join = [&name](const char* part) {
        if (!part || !*part)
            return;
        // The dot goes between two parts, so a name without a program does not start with one.
        if (!name.empty())
            name += ".";
        name += part;
    };
    const char* own = function->name();
    if (own && *own) {
        join(own);
        return name;
    }
    ZUtils::Ptr<Thread> thread;
    frame->thread(thread.put());
    ZUtils::Ptr<Frame> innermost;
    thread->currentFrame(innermost.put());
    ZUtils::Ptr<Frame> caller;
    if (innermost)
        innermost->caller(caller.put());
    // Without a calling frame the name is just the program's, or empty.
    if (!caller)
        return name;
    ZUtils::Ptr<Function> method;
    if (ZUtils::succeeded(caller->method(method.put())) && method)
        join(method->name());
    name += ":" + std::to_string(caller->line());
    return name;
}

void allThreads(Frame* frame)
{
    Call call(frame);
    answerNewArray(call.result.get(), [&](Array* array) {
        ZUtils::Ptr<Class> program;
        theBinding()->findProgram(kThreadProgram, program.put());
        ZUtils::Ptr<ZUtils::UnknownCollector> threads;
        // If the program is missing or the threads cannot be collected, the script still gets an
        // array, an empty one.
        if (program && ZUtils::succeeded(InterpreterImpl::instance()->getThreads(threads.put())))
            ZUtils::forEachOffering<Thread>(threads.get(), [&](Thread* thread) {
                setThreadValue(appendElement(array).get(), program.get(), thread);
            });
    });
}

void thisThread(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Thread> thread;
    frame->thread(thread.put());
    Value::setNamed(call.result.get(), kThreadProgram, dataOf(thread.get()));
}

void threadInit(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    // The value has the right program but no thread yet, so "!" answers 1 for it until create
    // succeeds.
    call.result->set(program.get(), 0);
}

void threadCreate(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "F") || !call.self)
        return;
    auto record = std::make_unique<StartRecord>();
    record->function = reinterpret_cast<Function*>(call.argument(0)->getData());
    // Argument 0 is the function, so copying starts at 1: create(f, 10, 20) records two arguments.
    // Each is assigned to a fresh value, apart from the caller's own.
    for (uint32_t i = 1; i < call.count(); ++i) {
        record->arguments.push_back(freshValue());
        Value::assign(record->arguments.back().get(), call.argument(i));
    }
    record->binding = theBinding();
    // The name is worked out before the start and on the calling thread, because threadName looks
    // at the frames running there.
    const std::string name = threadName(frame, record->function.get());
    ZUtils::Ptr<Thread> caller;
    frame->thread(caller.put());
    ZUtils::Ptr<Thread> started;
    // The record is lent with get(), not released, so when the start fails the unique_ptr still
    // frees it.
    if (ZUtils::failed(InterpreterImpl::instance()->startThread(name.c_str(), caller->description(), runStart,
                                                                record.get(), started.put()))) {
        Frame::errorf(frame, "%s.%s() could not start a thread", call.programName(), call.name());
        return;
    }
    // This must come after a successful start. It does not touch the record itself, which the new
    // thread may already have freed.
    record.release(); // the start routine owns it now
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    // From here on the value holds the thread; when the start failed, it keeps what it held
    // before.
    setThreadValue(call.self.get(), program.get(), started.get());
}

void threadPrinted(Frame* frame)
{
    Call call(frame);
    if (Thread* thread = requiredThread(call))
        call.result->setString(thread->name());
}

void threadBacktrace(Frame* frame)
{
    Call call(frame);
    if (Thread* thread = requiredThread(call))
        writeBacktrace(thread, call.result.get());
}

void threadIdNumber(Frame* frame)
{
    Call call(frame);
    if (Thread* thread = requiredThread(call))
        call.result->setInt(thread->taskId());
}

void threadStatus(Frame* frame)
{
    Call call(frame);
    // The state is passed on as its plain number.
    if (Thread* thread = requiredThread(call))
        call.result->setInt(thread->state());
}

void threadWait(Frame* frame)
{
    Call call(frame);
    Thread* thread = requiredThread(call);
    if (!thread)
        return;
    ZUtils::Ptr<Thread> kept(thread); // the value may be dropped while this task waits
    // The result is asked for after the wait, once the thread has one to give.
    kept->wait();
    ZUtils::Ptr<Value> answer;
    kept->resultValue(answer.put());
    Value::assign(call.result.get(), answer.get());
}

// The variable of that name in the innermost frame of the thread that has it.
ZUtils::Ptr<Value> threadVariable(Thread* thread, const char* name)
{
    ZUtils::Ptr<Frame> current;
    thread->currentFrame(current.put());
    // The walk goes from the innermost frame outwards and stops at the first match, so a local "i"
    // hides an "i" of its caller. threadIndexAssign writes through the value returned here.
    while (current) {
        ZUtils::Ptr<Value> variable;
        if (ZUtils::succeeded(current->findVariable(name, variable.put())) && variable)
            return variable;
        ZUtils::Ptr<Frame> caller;
        current->caller(caller.put());
        current = caller;
    }
    return nullptr;
}

void threadIndex(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    Thread* thread = requiredThread(call);
    const char* name = call.argument(0)->toString();
    if (!thread || !name)
        return;
    // A name that no frame knows raises no error when read; the result is just left alone.
    // Assigning to such a name does raise one.
    if (ZUtils::Ptr<Value> variable = threadVariable(thread, name))
        Value::assign(call.result.get(), variable.get());
}

void threadIndexAssign(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    Thread* thread = requiredThread(call);
    const char* name = call.argument(0)->toString();
    if (!thread || !name)
        return;
    if (ZUtils::Ptr<Value> variable = threadVariable(thread, name)) {
        Value::assign(variable.get(), call.argument(1));
        return;
    }
    // The address serves just to identify the thread in the message; the cast keeps its low 32
    // bits to match the eight digit format.
    Frame::errorf(frame, "%s(0x%08X) does not have any variable %s", call.programName(),
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(thread)), name);
}

void threadNot(Frame* frame)
{
    Call call(frame);
    // heldThread is used instead of requiredThread because an empty value is a valid question
    // here: it answers 1 and raises nothing.
    call.result->setInt(heldThread(call) ? 0 : 1);
}

const MemberDefinition kModuleMembers[] = {
    {"all_threads", nullptr, "(:array(Thread))", allThreads}, {"this_thread", nullptr, "(:Thread)", thisThread}, {}};

// The empty last entry ends the table, which is handed over without a length. The names with a
// backquote are operators, with threadIndex and threadIndexAssign behind reading and writing by
// index.
const MemberDefinition kThreadMembers[] = {{"__INIT", nullptr, nullptr, threadInit},
                                           {"create", nullptr, "(function...:void)", threadCreate},
                                           {"_sprintf", nullptr, "(:string)", threadPrinted},
                                           {"backtrace", nullptr, "(:array)", threadBacktrace},
                                           {"id_number", nullptr, "int", threadIdNumber},
                                           {"status", nullptr, "int", threadStatus},
                                           {"wait", nullptr, "(:mixed)", threadWait},
                                           {"`[]", "index", "(string:mixed)", threadIndex},
                                           {"`[]=", "index assign", "(string,mixed:mixed)", threadIndexAssign},
                                           {"`!", nullptr, "(:int)", threadNot},
                                           {}};

} // namespace

ZUtils::Result ThreadLoader::install(bool, Binding* binding)
{
    ModuleBuilder module(binding, "Thread", nullptr, 0, nullptr, nullptr, kModuleMembers, nullptr);
    // The module's program has to exist before the class is made, because the class definition
    // refers to it as its module.
    if (!module.program())
        return ZUtils::kFailure;
    ClassDefinition thread;
    thread.name = "Thread";
    thread.module = module.program();
    thread.members = kThreadMembers;
    return createClass(thread) ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZScripting
