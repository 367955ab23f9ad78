/*
 * Tests the interpreter's threads: where script errors go, how catch and no-yield flags nest, what
 * happens at the call depth limit, and what a finished run still holds. Native members and small
 * compiled scripts are the code being run. Tests on the main task share one current thread, so its
 * flags and last error outlast a single call, and a test that raises a flag lowers it again.
 * Started threads answer through a struct on the test's stack, which may be read only after
 * waiting for their task.
 */
#include <gtest/gtest.h>

#include "GeneratorTestSupport.h"
#include "RuntimeTestSupport.h"
#include "class/ClassImpl.h"
#include "runtime/ThreadImpl.h"
#include "runtime/WatchList.h"
#include "types/PrimitiveTypes.h"
#include "zsys23.h"

using namespace RuntimeTest;
using ZScripting::Class;
using ZScripting::MemberDefinition;
using ZScripting::Thread;
using ZScripting::Value;

namespace {

// The format and its argument give "bad 3", the text the tests look for in listeners, in
// lastError() and on standard output.
void fail(ZScripting::Frame* frame)
{
    ZScripting::Frame::errorf(frame, "bad %d", 3);
}

// Nothing here ends the recursion: each level takes its object and class from the frame and calls
// the same member again, until the interpreter refuses. The inner result is dropped, so the error
// has to reach the outermost caller without help from this function.
void recurse(ZScripting::Frame* frame)
{
    ZUtils::Ptr<Value> object;
    frame->objectContext(object.put());
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    program->invoke(object.get(), "recurse", 0, 0, nullptr, nullptr);
}

ZUtils::Ptr<Thread> current()
{
    ZUtils::Ptr<Thread> thread;
    interpreter()->currentThread(thread.put());
    return thread;
}

ZUtils::Result callFail()
{
    const MemberDefinition members[] = {{"fail", nullptr, "(:void)", fail}, {}};
    auto p = program("Failing", members);
    auto object = intValue(0);
    return p->invoke(object.get(), "fail", 0, 0, nullptr, nullptr);
}

TEST(Interpreter, ListenersRegisterOnce)
{
    auto listener = ZUtils::make<RecordingListener>();
    auto runtime = interpreter();
    ASSERT_EQ(runtime->addListener(listener.get()), ZUtils::kSuccess);
    // A refused second registration is not counted, so one removal is enough and the next finds
    // nothing.
    EXPECT_EQ(runtime->addListener(listener.get()), ZScripting::kAlreadyPresent);
    EXPECT_EQ(runtime->removeListener(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(runtime->removeListener(listener.get()), ZScripting::kNotFound);
}

TEST(Interpreter, TheMainTaskHasOneThreadNamedMain)
{
    auto thread = current();
    EXPECT_STREQ(thread->name(), "main");
    EXPECT_EQ(thread->taskId(), ZIF_CurrentTaskIdCoop());
    EXPECT_EQ(thread.get(), current().get());
    EXPECT_EQ(thread->state(), Thread::kIdle);
    ZUtils::Ptr<ZUtils::UnknownCollector> threads;
    ASSERT_EQ(interpreter()->getThreads(threads.put()), ZUtils::kSuccess);
    EXPECT_GE(threads->remaining(), 1u);
}

TEST(Interpreter, ScriptErrorsReachListenersOrStandardOutput)
{
    {
        // The listener goes with the inner block, so the first error reaches it, and the second
        // call, with none registered, prints its error instead.
        ListenerScope listener;
        EXPECT_EQ(callFail(), ZScripting::kScriptError);
        ASSERT_EQ(listener->messages.size(), 1u);
        EXPECT_EQ(listener->messages[0].text, "bad 3");
        EXPECT_EQ(listener->messages[0].source, "<none>");
        EXPECT_EQ(listener->messages[0].line, 0);
    }
    EXPECT_STREQ(current()->lastError(), "bad 3");
    testing::internal::CaptureStdout();
    EXPECT_EQ(callFail(), ZScripting::kScriptError);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error: bad 3\n");
}

TEST(Interpreter, ErrorsInACatchScopeAreKeptQuiet)
{
    auto thread = current();
    ListenerScope listener;
    ASSERT_EQ(thread->setFlags(Thread::kCatchScope, true), ZUtils::kSuccess);
    EXPECT_TRUE(thread->flags() & Thread::kCatchScope);
    EXPECT_EQ(callFail(), ZScripting::kScriptError);
    EXPECT_TRUE(listener->messages.empty());
    // Scopes nest, and an error belongs to the one it was raised in. This second scope opens after
    // the failure and closes with success, while the flag stays up for the first; closing that one
    // then answers kScriptError.
    EXPECT_EQ(thread->setFlags(Thread::kCatchScope, true), ZUtils::kSuccess);
    EXPECT_EQ(thread->setFlags(Thread::kCatchScope, false), ZUtils::kSuccess) << "no error in the inner scope";
    EXPECT_TRUE(thread->flags() & Thread::kCatchScope);
    EXPECT_EQ(thread->setFlags(Thread::kCatchScope, false), ZScripting::kScriptError);
    EXPECT_FALSE(thread->flags() & Thread::kCatchScope);
    EXPECT_EQ(thread->setFlags(Thread::kCatchScope, false), ZUtils::kSuccess) << "nothing open";
}

TEST(Interpreter, NoYieldIsCounted)
{
    auto thread = current();
    // Two raises count 2; the first lowering leaves 1, so the flag still reads as set, and the
    // second leaves 0.
    thread->setFlags(Thread::kNoYield, true);
    thread->setFlags(Thread::kNoYield, true);
    thread->setFlags(Thread::kNoYield, false);
    EXPECT_TRUE(thread->flags() & Thread::kNoYield);
    thread->setFlags(Thread::kNoYield, false);
    EXPECT_FALSE(thread->flags() & Thread::kNoYield);
}

TEST(Interpreter, DeepRecursionFailsCleanly)
{
    const MemberDefinition members[] = {{"recurse", nullptr, "(:void)", recurse}, {}};
    auto p = program("Recursive", members);
    auto object = intValue(0);
    ListenerScope listener;
    EXPECT_EQ(p->invoke(object.get(), "recurse", 0, 0, nullptr, nullptr), ZScripting::kScriptError);
    // One message for the whole unwinding, not one for each nested call.
    ASSERT_EQ(listener->messages.size(), 1u);
    EXPECT_EQ(listener->messages[0].text, "call depth limit reached");
    EXPECT_EQ(current()->state(), Thread::kIdle);
    ZUtils::Ptr<ZScripting::Frame> frame;
    EXPECT_EQ(current()->currentFrame(frame.put()), ZUtils::kFailure) << "every frame was dropped";
}

struct Started {
    std::string name;
    std::string description;
    // Stays false unless the entry ran and found its own thread to be the current one.
    bool ran = false;
};

void threadEntry(Thread* thread, void* data)
{
    auto* started = static_cast<Started*>(data);
    started->name = thread->name();
    started->description = thread->description();
    ZUtils::Ptr<Thread> same;
    interpreter()->currentThread(same.put());
    started->ran = same.get() == thread;
}

TEST(Interpreter, StartedThreadsRunOnTheirOwnTask)
{
    Started named;
    Started unnamed;
    ZUtils::Ptr<Thread> first;
    ZUtils::Ptr<Thread> second;
    ASSERT_EQ(interpreter()->startThread("worker", "its argument", threadEntry, &named, first.put()), ZUtils::kSuccess);
    ASSERT_EQ(interpreter()->startThread(nullptr, nullptr, threadEntry, &unnamed, second.put()), ZUtils::kSuccess);
    // The default name is built from the task id: task 7 would be "Thread(7)".
    int32_t secondTask = second->taskId();
    // Both structs live on this stack, so both tasks must end before the test reads them or
    // returns.
    ZIF_WaitTaskCoop(first->taskId());
    ZIF_WaitTaskCoop(secondTask);
    EXPECT_TRUE(named.ran);
    EXPECT_EQ(named.name, "worker");
    EXPECT_EQ(named.description, "its argument");
    EXPECT_TRUE(unnamed.ran);
    EXPECT_EQ(unnamed.name, "Thread(" + std::to_string(secondTask) + ")");
}

// Runs the method "keep" of a script object with one argument on a thread of its own.
struct KeepCall {
    // Borrowed pointers: the test holds the program, object and argument until the thread's task
    // has ended.
    ZScripting::Class* program;
    Value* object;
    Value* argument;
    // Starts as a failure, so a thread that never made the call is noticed.
    ZUtils::Result result = ZUtils::kFailure;
};

void keepEntry(Thread*, void* data)
{
    auto* call = static_cast<KeepCall*>(data);
    auto result = ZScripting::newValue();
    call->result = call->program->invoke(call->object, "keep", 0, 1, &call->argument, result.get());
}

TEST(Interpreter, AFinishedThreadKeepsNoArgumentAlive)
{
    GeneratorTest::ScriptBinding script;
    auto program = script.compile("int keep(array items) { array copy = items; return 1; }");
    ASSERT_TRUE(program) << testing::PrintToString(script.messages());
    auto object = script.instance(program.get());
    auto items = GeneratorTest::intArray({1, 2, 3});
    KeepCall call{program.get(), object.get(), items.get()};
    ZUtils::Ptr<Thread> thread;
    ASSERT_EQ(interpreter()->startThread("keeper", nullptr, keepEntry, &call, thread.put()), ZUtils::kSuccess);
    ZIF_WaitTaskCoop(thread->taskId());
    EXPECT_EQ(call.result, ZUtils::kSuccess);
    // The thread object is still held: the variables of its last call (the argument
    // and the copy) must not be.
    auto* finished = dynamic_cast<ZScripting::ThreadImpl*>(thread.get());
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->variables().empty());
}

TEST(Interpreter, AFinishedNativeCallKeepsNoResultAlive)
{
    // The array literal is a native call answering into the local "made", whose array
    // holds the argument's: once the locals are gone, only the test holds that array.
    GeneratorTest::ScriptBinding script;
    auto program = script.compile("int keep(array items) { array made = ({ items }); return 1; }"
                                  " int idle() { return 0; }");
    ASSERT_TRUE(program) << testing::PrintToString(script.messages());
    auto object = script.instance(program.get());
    auto items = GeneratorTest::intArray({1, 2, 3});
    auto result = ZScripting::newValue();
    Value* argument = items.get();
    ASSERT_EQ(program->invoke(object.get(), "keep", 0, 1, &argument, result.get()), ZUtils::kSuccess);
    // A run lets go of the variables the thread's previous run left.
    ASSERT_EQ(program->invoke(object.get(), "idle", 0, 0, nullptr, result.get()), ZUtils::kSuccess);
    // The one holder left is the test's items. A count of 2 would mean that the array in "made"
    // still lives and holds it.
    EXPECT_EQ(ZScripting::PrimitiveTypes::of('a')->dataHolders(items->getData()), 1u);
}

} // namespace

namespace {

TEST(Watches, MissingFunctionsAndUnknownIdsAreRefused)
{
    ZScripting::WatchList& watches = ZScripting::WatchList::instance();
    EXPECT_EQ(watches.add(nullptr, nullptr, 0.1f), 0);
    // Zero is what a refused add() answers, so it must not name a watch that can be removed.
    EXPECT_EQ(watches.remove(0), ZUtils::kFailure);
    EXPECT_EQ(watches.remove(123456), ZUtils::kFailure);
}

} // namespace
