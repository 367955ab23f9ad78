/*
 * Turns script text or media into syntax trees, evaluates trees through a binding and ties each
 * cooperative task to a script thread. Both parse entries check and open their input, then meet in
 * parse(), which refuses to start while another ParseState is current. Threads are found or made
 * by threadFor() and leave the map through forgetThread(), shutdown() or the destructor. Listeners
 * are held uncounted beside a union of their event masks, which lets notifyListeners() skip the
 * walk when nobody wants an event.
 */
#include "InterpreterImpl.h"

#include <stdio.h>

#include <string>

#include "ScriptingLog.h"
#include "StringReader.h"
#include "class/Member.h"
#include "front/ParseState.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "zsys23.h"
#include "zutils/CollectObjects.h"

namespace ZScripting {

namespace {

// The running interpreter (the singleton factory keeps it alive).
InterpreterImpl* sInstance = nullptr;

// The task id of the process's main cooperative task.
constexpr int32_t kMainTask = 1;

// Handed from startThread() to the new task, which deletes it at the end of runThread(). The
// counted thread reference keeps the ThreadImpl alive during the entry function even if shutdown()
// empties the map meanwhile.
struct StartRecord {
    InterpreterImpl* interpreter;
    ZUtils::Ptr<ThreadImpl> thread;
    ThreadEntry entry;
    void* data;
};

int runThread(void* argument)
{
    auto* record = static_cast<StartRecord*>(argument);
    record->entry(record->thread.get(), record->data);
    record->thread->markFinished();
    // The task id is read before the record's reference is dropped, because forgetThread() needs
    // it afterwards.
    int32_t task = record->thread->taskId();
    record->thread = nullptr;
    // The interpreter may have been destroyed while the entry ran, so its pointer is compared with
    // sInstance before it is used.
    if (sInstance == record->interpreter)
        record->interpreter->forgetThread(task);
    delete record;
    return 0;
}

} // namespace

InterpreterImpl::InterpreterImpl() = default;

InterpreterImpl::~InterpreterImpl()
{
    shutdown();
    mDefaultBinding = nullptr;
    // Values released with the binding may have run on a thread made meanwhile.
    mLastThread = nullptr;
    // Detaching a thread can run code that asks for a thread again and so refills the map. Each
    // round moves the map aside and the loop ends when a round adds nothing.
    while (!mThreads.empty()) {
        auto threads = std::move(mThreads);
        for (auto& [task, thread] : threads)
            thread->detach();
    }
    // Cleared last, so that code called during the teardown above still gets this object from
    // instance() instead of asking for a new one.
    if (sInstance == this)
        sInstance = nullptr;
}

InterpreterImpl* InterpreterImpl::instance()
{
    if (!sInstance) {
        // The singleton factory keeps the object: the reference given here is not ours.
        CInterpreter interpreter;
        sInstance = static_cast<InterpreterImpl*>(interpreter.get());
    }
    return sInstance;
}

BindingImpl* InterpreterImpl::defaultBinding()
{
    // The binding is stored before setDefault() runs, so a nested call to defaultBinding() gets
    // the same object and does not make a second one.
    if (!mDefaultBinding) {
        mDefaultBinding = ZUtils::make<BindingImpl>();
        mDefaultBinding->setDefault();
    }
    return mDefaultBinding.get();
}

ZUtils::Result InterpreterImpl::getDefaultBinding(Binding** out)
{
    *out = defaultBinding();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::addListener(Listener* listener)
{
    for (const Registered& known : mListeners)
        if (known.listener == listener)
            return kAlreadyPresent;
    // A listener that does not offer ListenerInterest is told of every event.
    uint32_t events = ~0u;
    ZUtils::Ptr<ListenerInterest> interest;
    if (listener && ZUtils::succeeded(interest.query(listener)))
        events = interest->wantedEvents();
    mListeners.push_back({listener, events});
    mWantedEvents |= events;
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::removeListener(Listener* listener)
{
    bool found = false;
    // The union cannot be reduced by clearing the removed listener's bits, since others may share
    // them, so it is rebuilt. With masks 3 and 6 the union is 7; removing the first leaves 6.
    mWantedEvents = 0;
    // The entry stays (a walk over the listeners may be under way); the others' wishes stay.
    for (Registered& known : mListeners) {
        // The null test keeps a null argument from matching an entry that was already removed.
        if (known.listener == listener && listener && !found) {
            known = {nullptr, 0};
            found = true;
        }
        mWantedEvents |= known.events;
    }
    return found ? ZUtils::kSuccess : kNotFound;
}

void InterpreterImpl::compactListeners()
{
    std::erase_if(mListeners, [](const Registered& known) { return known.listener == nullptr; });
}

void InterpreterImpl::notifyEachListener(Thread* thread, int32_t event)
{
    compactListeners();
    // Walks by index and rereads the size, because a listener may add another during the call and
    // make the vector reallocate.
    for (size_t i = 0; i < mListeners.size(); ++i)
        if (Listener* listener = mListeners[i].listener;
            listener && (mListeners[i].events & ListenerInterest::bit(event)))
            listener->scriptStatus(thread, event);
}

void InterpreterImpl::reportScriptError(ThreadImpl* thread, const char* message)
{
    int32_t line = thread->currentLine();
    std::string path;
    if (line != 0) {
        ZUtils::Ptr<Class> program;
        if (ZUtils::succeeded(thread->sourceProgram(program.put())) && program) {
            ZUtils::Ptr<ZIO::MediaObject> source;
            if (ZUtils::succeeded(program->getSource(source.put())) && source && source->uri())
                path = source->uri();
            else if (program->typeChar() != '0')
                path = program->getName();
        }
    }
    compactListeners();
    if (mListeners.empty()) {
        if (path.empty())
            printf("error: %s\n", message);
        else
            printf("%s:%d: error: %s\n", path.c_str(), line, message);
        fflush(stdout);
    }
    // Messages go to every registered listener, whatever its event mask says.
    for (size_t i = 0; i < mListeners.size(); ++i)
        if (Listener* listener = mListeners[i].listener)
            listener->scriptMessage(message, path.empty() ? nullptr : path.c_str(), line);
}

ThreadImpl* InterpreterImpl::threadFor(int32_t taskId, const char* name, const char* argument)
{
    // The cache holds an uncounted pointer, so any code that takes a thread out of mThreads must
    // clear mLastThread too.
    if (mLastThread && mLastTask == taskId)
        return mLastThread;
    auto found = mThreads.find(taskId);
    if (found != mThreads.end()) {
        mLastTask = taskId;
        mLastThread = found->second.get();
        return mLastThread;
    }
    // Without a given name, task 1 becomes "main" and task 7 becomes "Thread(7)".
    std::string threadName;
    if (name)
        threadName = name;
    else if (taskId == kMainTask)
        threadName = "main";
    else
        threadName = "Thread(" + std::to_string(taskId) + ")";
    auto thread = ZUtils::make<ThreadImpl>(this, taskId, threadName.c_str(), argument);
    ThreadImpl* kept = thread.get();
    mThreads.emplace(taskId, std::move(thread));
    return kept;
}

void InterpreterImpl::forgetThread(int32_t taskId)
{
    auto found = mThreads.find(taskId);
    if (found == mThreads.end())
        return;
    // The thread's destructor may call back; take it out of the map first.
    mLastThread = nullptr;
    // The local reference keeps the thread alive through detach() after its map entry is gone.
    ZUtils::Ptr<ThreadImpl> thread = std::move(found->second);
    mThreads.erase(found);
    thread->detach();
}

// A task that was not started by startThread() gets its thread here, on the first request.
ZUtils::Result InterpreterImpl::currentThread(Thread** out)
{
    *out = threadFor(ZIF_CurrentTaskIdCoop(), nullptr, nullptr);
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::startThread(const char* name, const char* argument, ThreadEntry entry, void* data,
                                            Thread** out)
{
    auto* record = new StartRecord{this, nullptr, entry, data};
    int32_t task = 0;
    // The record's thread is still null when the task is created. The new task must therefore not
    // run before this function has filled it in, and nothing in between may yield to it.
    if (ZIF_CreateTaskCoop(runThread, record, &task, "ZScript runtime") < 0) {
        // No task took over the record, so it is freed here.
        delete record;
        return ZUtils::kFailure;
    }
    record->thread = threadFor(task, name, argument);
    record->thread->markStarted();
    if (out) {
        *out = record->thread.get();
        (*out)->addRef();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::getThreads(ZUtils::UnknownCollector** out)
{
    auto threadOf = [](const auto& entry) -> ZUtils::Unknown* { return static_cast<Thread*>(entry.second.get()); };
    if (ZUtils::failed(ZUtils::collectObjects(mThreads, threadOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::run(SyntaxTree* tree, uint32_t flags, Value* object, Value* result,
                                    CompileListener* listener, Value* const* arguments)
{
    // Reset first, so a run that sets no type reports "void" and not the type of the run before.
    mResultType = "void";
    return theBinding()->evaluate(tree, flags, object, result, listener, arguments, &mResultType);
}

ZUtils::Result InterpreterImpl::shutdown()
{
    // The main thread is reset while it is still registered and the listeners are still in place;
    // both are dropped afterwards.
    if (auto main = mThreads.find(kMainTask); main != mThreads.end())
        main->second->reset();
    mListeners.clear();
    mWantedEvents = 0;
    mLastThread = nullptr;
    // The threads are detached from a local map, so callbacks that look up or forget a thread
    // cannot disturb this loop.
    auto threads = std::move(mThreads);
    mThreads.clear();
    for (auto& [task, thread] : threads)
        thread->detach();
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::parseText(const char* text, uint32_t flags, CompileListener* listener,
                                          SyntaxTree** root)
{
    if (!text)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No script text to parse", scriptingCategory().id());
    auto reader = ZUtils::make<StringReader>(text);
    return parse(reader.get(), nullptr, nullptr, flags, listener, root);
}

ZUtils::Result InterpreterImpl::parseMedia(ZIO::MediaObject* source, uint32_t flags, CompileListener* listener,
                                           SyntaxTree** root)
{
    if (!source)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No script source to parse", scriptingCategory().id());
    ZUtils::Ptr<ZIO::ReadStream> input;
    ZUtils::Result opened = source->openRead(0, 0, input.put());
    if (ZUtils::failed(opened))
        return opened;
    const char* uri = source->uri();
    return parse(input.get(), source, uri ? uri : "", flags, listener, root);
}

ZUtils::Result InterpreterImpl::getReportNode(SyntaxTree** out)
{
    // Outside a parse there is no current state; the caller then gets null together with kSuccess.
    ParseState* state = ParseState::current();
    *out = state ? state->reportNode() : nullptr;
    if (*out)
        (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result InterpreterImpl::parse(ZIO::ReadStream* input, ZUtils::Unknown* source, const char* sourceName,
                                      uint32_t flags, CompileListener* listener, SyntaxTree** root)
{
    // This also rejects a parse started from within a compile listener's callback.
    if (ParseState::current())
        return ZUtils::raiseError(ZUtils::kFailure, "At most one script text can be parsed at a time",
                                  scriptingCategory().id());
    ParseState state(input, sourceName, (flags & kParseNoTokens) == 0, listener ? listener : defaultCompileListener());
    ZUtils::Result result = state.run();
    // Negative results leave *root untouched. Other results, including nonzero ones, deliver a
    // tree and are passed on to the caller.
    if (result < 0)
        return result;
    ZUtils::Ptr<SyntaxTreeImpl> tree = state.resultTree();
    // A parse that yields no tree still gives the caller a root, an empty Sequence with all
    // positions 0.
    if (!tree)
        tree = ZUtils::make<SyntaxTreeImpl>(Sequence, nullptr, 0, 0, 0, 0);
    tree->setSource(source);
    if (state.keepTokens())
        tree->setFirstToken(state.firstToken());
    *root = tree.detach();
    return result;
}

} // namespace ZScripting
