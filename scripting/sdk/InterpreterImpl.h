// "ZScripting::CInterpreter": the process-wide entry to the script language. It parses
// ZScript text into syntax trees, one parse at a time in the whole process, routes the
// errors found to the caller's compile listener, keeps the default binding and the
// script thread of each cooperative task, and reports script errors to its listeners.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zio/Streams.h"
#include "zscripting/Interpreter.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"

namespace ZScripting {

class BindingImpl;
class ThreadImpl;

class InterpreterImpl final : public ZUtils::Implement<Interpreter> {
public:
    InterpreterImpl();
    ~InterpreterImpl() override;

    ZUtils::Result parseText(const char* text, uint32_t flags, CompileListener* listener, SyntaxTree** root) override;
    ZUtils::Result parseMedia(ZIO::MediaObject* source, uint32_t flags, CompileListener* listener,
                              SyntaxTree** root) override;
    ZUtils::Result getReportNode(SyntaxTree** out) override;
    ZUtils::Result getDefaultBinding(Binding** out) override;
    ZUtils::Result addListener(Listener* listener) override;
    ZUtils::Result removeListener(Listener* listener) override;
    ZUtils::Result startThread(const char* name, const char* argument, ThreadEntry entry, void* data,
                               Thread** out) override;
    ZUtils::Result currentThread(Thread** out) override;
    ZUtils::Result getThreads(ZUtils::UnknownCollector** out) override;
    ZUtils::Result shutdown() override;
    ZUtils::Result run(SyntaxTree* tree, uint32_t flags, Value* object, Value* result, CompileListener* listener,
                       Value* const* arguments) override;
    const char* resultType() override { return mResultType.c_str(); }

    // The interpreter of the process (made through the factory manager on first use).
    static InterpreterImpl* instance();

    // The parse entry: reads the stream to its end. `source` (a media object, or null)
    // becomes the root's source and `sourceName` names it in reports.
    ZUtils::Result parse(ZIO::ReadStream* input, ZUtils::Unknown* source, const char* sourceName, uint32_t flags,
                         CompileListener* listener, SyntaxTree** root);

    // The default binding, not counted.
    BindingImpl* defaultBinding();
    // The registered thread of a task, made (and registered) when missing; not counted.
    ThreadImpl* threadFor(int32_t taskId, const char* name, const char* argument);
    void forgetThread(int32_t taskId);
    // Whether a listener wants any of the events that come with every step (lines,
    // prologues, returns).
    bool wantsStepEvents() const { return (mWantedEvents & kStepEvents) != 0; }
    // Without listeners that want the event (the common case) nothing is called: the
    // interpreter loop tells of every frame, line and prologue.
    void notifyListeners(Thread* thread, int32_t event)
    {
        if (mWantedEvents & ListenerInterest::bit(event))
            notifyEachListener(thread, event);
    }
    // Reports an error of a running script: to the listeners, or printed as
    // "%s:%d: error: %s\n" when there are none.
    void reportScriptError(ThreadImpl* thread, const char* message);

private:
    static constexpr uint32_t kStepEvents = ListenerInterest::bit(Listener::LineReached) |
                                            ListenerInterest::bit(Listener::PrologueDone) |
                                            ListenerInterest::bit(Listener::FrameReturned);
    struct Registered {
        Listener* listener; // null once removed
        uint32_t events;    // what it wants told (ListenerInterest::bit of each event)
    };

    void notifyEachListener(Thread* thread, int32_t event);
    // Drops the removed entries and gathers what the others want.
    void compactListeners();

    std::string mResultType = "void";
    std::vector<Registered> mListeners; // not counted; removal leaves a null entry
    uint32_t mWantedEvents = 0;         // the union of the registered listeners' events
    std::map<int32_t, ZUtils::Ptr<ThreadImpl>> mThreads;
    // The last thread found, by task: running code asks for its own thread all the time.
    // Cleared whenever a thread leaves the map.
    int32_t mLastTask = 0;
    ThreadImpl* mLastThread = nullptr;
    ZUtils::Ptr<BindingImpl> mDefaultBinding;
};

} // namespace ZScripting
