// Shared helpers of the runtime tests: bindings, programs from member tables, and
// listeners that record script errors.
#pragma once

#include <stddef.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "zscripting/NativeModules.h"
#include "zscripting/Runtime.h"
#include "zutils/Implement.h"

namespace ZScripting {
class BindingImpl;
class ClassImpl;
} // namespace ZScripting

namespace RuntimeTest {

int32_t typeCharOf(ZScripting::Value* value);
ZUtils::Ptr<ZScripting::Binding> defaultBinding();
ZUtils::Ptr<ZScripting::Interpreter> interpreter();
// A new, unregistered program defined from `definition`.
ZUtils::Ptr<ZScripting::Class> program(const char* name, const ZScripting::MemberDefinition* members,
                                       ZScripting::Class* const* parents = nullptr);
// The type text of the program's member, "<none>" when it has no such member.
std::string typeText(ZScripting::Class* program, const char* member);
// Gives `program` a script member (a constant with flag 0x8) with the given flags.
void defineScriptMember(ZScripting::Class* program, const char* name, uint32_t flags);
// A value holding `program` as a program value ('p').
ZUtils::Ptr<ZScripting::Value> programValue(ZScripting::Class* program);
ZUtils::Ptr<ZScripting::Value> intValue(int32_t n);
ZUtils::Ptr<ZScripting::Value> stringValue(const char* text);
// The text of the result of the frame's native (for natives that answer strings).
void answer(ZScripting::Frame* frame, const char* text);

// A text as a template argument, for answers below.
template <size_t N>
struct AnswerText {
    constexpr AnswerText(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

// A native that answers its text: {"f", nullptr, "(:string)", answers<"f">}.
template <AnswerText Text>
void answers(ZScripting::Frame* frame)
{
    answer(frame, Text.chars);
}

struct Message {
    std::string text;
    std::string source;
    int32_t line;
};

// Records the script errors and thread events told to the interpreter's listeners
// while it lives.
class RecordingListener final : public ZUtils::Implement<ZScripting::Listener> {
public:
    void scriptMessage(const char* message, const char* sourceName, int32_t line) override
    {
        messages.push_back({message, sourceName ? sourceName : "<none>", line});
    }
    void scriptStatus(ZScripting::Thread*, int32_t event) override { events.push_back(event); }

    std::vector<Message> messages;
    std::vector<int32_t> events;
};

// Registers a recording listener for its lifetime.
class ListenerScope {
public:
    ListenerScope();
    ~ListenerScope();
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;
    RecordingListener& operator*() { return *mListener; }
    RecordingListener* operator->() { return mListener.get(); }

private:
    ZUtils::Ptr<RecordingListener> mListener;
};

// A program compiled in a fresh binding of the stock class, whose operators run on their
// direct paths, and an object of it; the binding is left when it goes.
class StockProgram {
public:
    // `prepare` may define members in the fresh binding before the source compiles.
    explicit StockProgram(const char* source, const std::function<void(ZScripting::BindingImpl&)>& prepare = {});
    ~StockProgram();
    StockProgram(const StockProgram&) = delete;
    StockProgram& operator=(const StockProgram&) = delete;

    // Runs `method` of the object with one int argument into `result`.
    ZUtils::Result invoke(const char* method, int32_t argument, ZScripting::Value* result);
    // Runs "f" with one int argument into `result`, which must succeed.
    void callF(int32_t argument, ZScripting::Value* result);
    ZScripting::ClassImpl& program() { return *mProgram; }

    bool compiled = false;

private:
    ZUtils::Ptr<ZScripting::Binding> mBinding;
    ZUtils::Ptr<ZScripting::ClassImpl> mProgram;
    ZUtils::Ptr<ZScripting::Value> mObject;
};

} // namespace RuntimeTest
