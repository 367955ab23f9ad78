/*
 * Runs a line debugger for scripts on the application's console. Attaching makes the mode a
 * listener of the interpreter; when a script reaches a line, the callback opens a prompt and the
 * script is held until that prompt returns. A command handler returns true to leave the prompt and
 * false to have another line read. Two flags steer the callbacks: mBusy silences them while the
 * debugger itself evaluates or describes something, and mContinuing passes over lines without a
 * breakpoint. Attaching must come first, as the prompt parses its input through the interpreter.
 */
#include "DebugApplicationMode.h"

#include <stdlib.h>
#include <string.h>

#include "ScriptConsole.h"
#include "zio/URIManager.h"
#include "zutils/String.h"
#include "zutils/Version.h"

namespace ZScripting {

namespace {

// The format may hold up to four %s and no other conversion, since each argument is passed as a C
// string. Texts with numbers go through ZUtils::String directly.
std::string formatted(const char* format, const std::string& a, const std::string& b = std::string(),
                      const std::string& c = std::string(), const std::string& d = std::string())
{
    return ZUtils::String().printf(format, a.c_str(), b.c_str(), c.c_str(), d.c_str()).utf8();
}

} // namespace

// Each row holds the word, its help text, the exact number of arguments and the handler. The
// prompt compares both word and number, so a handler with one argument can read words[0]
// unchecked. The row of nulls ends the searches and must stay last.
const DebugApplicationMode::CommandRow DebugApplicationMode::kCommands[] = {
    {"callstack", "display call stack", 0, &DebugApplicationMode::callstack},
    {"threads", "display threads", 0, &DebugApplicationMode::threads},
    {"load", "load a script", 1, &DebugApplicationMode::load},
    {"step", "step over", 0, &DebugApplicationMode::step},
    {"stack", "display stack", 0, &DebugApplicationMode::stack},
    {"print", "print variable value", 1, &DebugApplicationMode::print},
    {"break", "stop at a line", 1, &DebugApplicationMode::setBreakpoint},
    {"continue", "run to the next breakpoint", 0, &DebugApplicationMode::continueRun},
    {"quit", "quit", 0, &DebugApplicationMode::quitProcess},
    {"help", "display this help", 0, &DebugApplicationMode::help},
    {nullptr, nullptr, 0, nullptr},
};

DebugApplicationMode::~DebugApplicationMode()
{
    // The interpreter must not go on calling a listener that no longer exists.
    if (mInterpreter)
        mInterpreter->removeListener(this);
}

ZUtils::Result DebugApplicationMode::attach(ZShell::Application* application)
{
    mConsole = application;
    ZUtils::CSystemVersion version;
    write(formatted("> ZScript debugger v%s\n", version ? version->text() : ""));
    write("> type 'help' for usage\n");
    // Attaching a second time first takes the mode off the interpreter it listened to before, so
    // that it is not left registered there.
    if (mInterpreter)
        mInterpreter->removeListener(this);
    mInterpreter = CInterpreter();
    if (!mInterpreter)
        return ZUtils::kFailure;
    mInterpreter->addListener(this);
    // The default binding is optional: without one the debugger still attaches.
    ZUtils::Ptr<Binding> binding;
    if (ZUtils::succeeded(mInterpreter->getDefaultBinding(binding.put())) && binding)
        binding->initialize();
    return ZUtils::kSuccess;
}

ZUtils::Result DebugApplicationMode::run(ZShell::Application*)
{
    // Comes back when the input ends or fails, or when a command returns true.
    promptLoop();
    return ZUtils::kSuccess;
}

void DebugApplicationMode::write(const std::string& text)
{
    writeToConsole(mConsole, text);
}

void DebugApplicationMode::writeError(const std::string& text)
{
    writeToConsole(mConsole, text, true);
}

// Keeps names within 20 characters by showing their end: a name of 25 characters becomes two dots
// and its last 18. Without a thread or a name the text is empty.
std::string DebugApplicationMode::threadText(Thread* thread)
{
    std::string text = thread && thread->name() ? thread->name() : "";
    return text.size() > 20 ? ".." + text.substr(text.size() - 18) : text;
}

ZUtils::Ptr<Thread> DebugApplicationMode::currentThread()
{
    ZUtils::Ptr<Thread> thread;
    if (mInterpreter)
        mInterpreter->currentThread(thread.put());
    return thread;
}

std::string DebugApplicationMode::valueText(Value* value)
{
    ZUtils::Ptr<Class> type;
    if (!value || ZUtils::failed(value->getClass(type.put())) || !type)
        return "";
    // Describing a value may raise status events, and mBusy keeps scriptStatus from opening a
    // prompt for them. The former value is put back, not false, so that a caller that was already
    // busy stays so.
    bool wasBusy = mBusy;
    mBusy = true;
    const char* text = type->describe(value, 0, nullptr);
    std::string copy = text ? text : "";
    mBusy = wasBusy;
    return copy;
}

// Builds a text such as "Shape.scale(factor = 2):14" from program, function, arguments and line. A
// program or argument without a name just loses that part.
std::string DebugApplicationMode::frameText(Frame* frame)
{
    std::string text;
    ZUtils::Ptr<Class> program;
    if (ZUtils::succeeded(frame->program(program.put())) && program && program->getName())
        text += std::string(program->getName()) + ".";
    text += frame->name() ? frame->name() : "";
    text += "(";
    for (uint32_t i = 0; i < frame->argumentCount(); ++i) {
        if (i)
            text += ", ";
        ZUtils::Ptr<Value> argument;
        if (ZUtils::failed(frame->argument(i, argument.put())) || !argument)
            continue;
        const char* argumentName = frame->variableNameOf(argument.get());
        if (argumentName && *argumentName)
            text += std::string(argumentName) + " = ";
        text += valueText(argument.get());
    }
    return text + ZUtils::String().printf("):%d", frame->line()).utf8();
}

// An empty result means that no source is known, and sourceLines() answers that with null.
std::string DebugApplicationMode::sourceNameOf(Frame* frame)
{
    ZUtils::Ptr<Class> program;
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (ZUtils::succeeded(frame->program(program.put())) && program &&
        ZUtils::succeeded(program->getSource(source.put())) && source && source->uri())
        return source->uri();
    return "";
}

// Reads a source once and keeps its lines by name, so later stops don't read it again and don't
// see changes made to it meanwhile. Null means that the name could not be resolved. A source that
// resolves but cannot be opened gives an empty list, which is kept as well.
const std::vector<std::string>* DebugApplicationMode::sourceLines(const std::string& sourceName)
{
    auto known = mSourceLines.find(sourceName);
    if (known != mSourceLines.end())
        return &known->second;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (sourceName.empty() || !uris || ZUtils::failed(uris->resolve(sourceName.c_str(), media.put())) || !media)
        return nullptr;
    std::vector<std::string> lines;
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (ZUtils::succeeded(media->openRead(0, UINT64_MAX, stream.put())) && stream) {
        std::string pending;
        char buffer[4096];
        uint32_t count = 0;
        while (ZUtils::succeeded(stream->read(buffer, sizeof buffer, &count, true)) && count) {
            pending.append(buffer, count);
            // A block can end in the middle of a line, so the rest waits in pending for the next
            // block: "ab\ncd" yields "ab" and keeps "cd".
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                lines.push_back(pending.substr(0, end));
        }
        // The last line may lack its newline.
        if (!pending.empty())
            lines.push_back(pending);
    }
    return &(mSourceLines[sourceName] = std::move(lines));
}

// Entered from run() and again from scriptStatus() whenever a script stops, so prompts can be
// nested. Returning gives control back to whichever of them called; without a console or input
// this happens at once.
void DebugApplicationMode::promptLoop()
{
    ZUtils::Ptr<ZIO::ReadStream> input;
    if (!mConsole || ZUtils::failed(mConsole->getInput(input.put())) || !input)
        return;
    for (;;) {
        // The thread is asked for anew each time, as the last command may have changed it.
        write(formatted("%s> ", threadText(currentThread().get())));
        char buffer[1025];
        uint32_t count = 0;
        // One byte of the buffer is held back for the terminator. A failed read and the end of the
        // input both leave the prompt.
        if (ZUtils::failed(input->read(buffer, 1024, &count, true)) || count == 0)
            return;
        buffer[count] = '\0';
        if (char* end = strchr(buffer, '\n'))
            *end = '\0';
        std::string line = buffer;
        Words words;
        // Splits the line at blanks into at most 40 words. After the last word the search position
        // is npos, from where nothing more is found, and the loop ends.
        for (size_t at = 0; words.size() < 40;) {
            at = line.find_first_not_of(" \t\r", at);
            if (at == std::string::npos)
                break;
            size_t end = line.find_first_of(" \t\r", at);
            words.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end;
        }
        if (words.empty())
            words.push_back("step");
        const CommandRow* row = kCommands;
        // "break 12" has one argument and matches its row; "break" alone matches none, reaches the
        // row of nulls and is tried as script text below.
        while (row->name && (words[0] != row->name || row->arguments != words.size() - 1))
            ++row;
        if (row->name) {
            if ((this->*row->run)(Words(words.begin() + 1, words.end())))
                return;
            continue;
        }
        // What is no command is evaluated as a script statement. The semicolon is added for the
        // user, so "a + b" is parsed as "a + b;".
        line += ";";
        ZUtils::Ptr<SyntaxTree> tree;
        if (ZUtils::succeeded(mInterpreter->parseText(line.c_str(), 0, this, tree.put())) && tree) {
            ZUtils::Ptr<Value> value = newScriptValue();
            // Without this, the lines run by the evaluation would report back to scriptStatus and
            // open prompts of their own.
            mBusy = true;
            mInterpreter->run(tree.get(), 0, nullptr, value.get(), this, nullptr);
            mBusy = false;
            write("eval: " + valueText(value.get()) + "\n");
        } else {
            write("invalid command (type 'help' for usage)\n");
        }
    }
}

// Called by the interpreter as a script runs. A stop is made by not returning: the callback sits
// in promptLoop() until a command lets the script go on.
void DebugApplicationMode::scriptStatus(Thread* thread, int32_t event)
{
    if (mBusy || !thread)
        return;
    switch (event) {
    case Listener::LineReached: {
        int32_t line = thread->currentLine();
        if (mContinuing && mBreakpoints.count(line) == 0)
            return;
        // A stop ends the run begun by "continue", so from here the script halts at each line
        // again.
        mContinuing = false;
        ZUtils::Ptr<Frame> frame;
        if (line != 0 && ZUtils::succeeded(thread->currentFrame(frame.put())) && frame) {
            const std::vector<std::string>* lines = sourceLines(sourceNameOf(frame.get()));
            // Script lines count from 1 and the list from 0. The cast turns a negative index into
            // a huge one, so the single comparison rejects both ends. Without a source line
            // nothing is printed, but the prompt still opens.
            if (lines && static_cast<size_t>(line - 1) < lines->size())
                write(ZUtils::String()
                          .printf("%s: (%03d) %s\n", threadText(thread).c_str(), line - 1,
                                  (*lines)[static_cast<size_t>(line - 1)].c_str())
                          .utf8());
        }
        promptLoop();
        break;
    }
    case Listener::PrologueDone: {
        ZUtils::Ptr<Frame> frame;
        // Calls and returns are reported while stepping and left out during a continued run.
        if (!mContinuing && ZUtils::succeeded(thread->currentFrame(frame.put())) && frame)
            write(formatted("%s: call %s\n", threadText(thread), frameText(frame.get())));
        break;
    }
    case Listener::FrameReturned: {
        ZUtils::Ptr<Value> result;
        if (!mContinuing && ZUtils::succeeded(thread->resultValue(result.put())))
            write(formatted("%s: return (result = %s)\n", threadText(thread), valueText(result.get())));
        break;
    }
    case Listener::ThreadFinished:
    case Listener::ThreadKilled:
        write(ZUtils::String().printf("%s: %d\n", threadText(thread).c_str(), event).utf8());
        break;
    default:
        break;
    }
}

// Puts together "thread:source:line:function: message" and leaves out the parts that are unknown.
// mBusy is not consulted, so messages about text typed at the prompt are shown too.
void DebugApplicationMode::scriptMessage(const char* message, const char* sourceName, int32_t line)
{
    ZUtils::Ptr<Thread> thread = currentThread();
    std::string text = threadText(thread.get()) + ":";
    if (sourceName && *sourceName)
        text += ZUtils::String().printf("%s:%d:", sourceName, line).utf8();
    ZUtils::Ptr<Frame> frame;
    if (thread && ZUtils::succeeded(thread->currentFrame(frame.put())) && frame && frame->name())
        text += std::string(frame->name()) + ": ";
    write(text + (message ? message : "") + "\n");
}

bool DebugApplicationMode::help(const Words&)
{
    write("\n");
    write("commands:\n");
    for (const CommandRow* row = kCommands; row->name; ++row)
        write(formatted("  %-20s: %s\n", row->name, row->help));
    write("\nempty command is equivalent to step\n\n");
    return false;
}

// Returning true leaves the prompt, and the script runs until its next line opens another one. A
// thread that has ended has nothing left to run, so the user is told and the prompt stays. Having
// no thread is treated like a running one.
bool DebugApplicationMode::step(const Words&)
{
    ZUtils::Ptr<Thread> thread = currentThread();
    int32_t state = thread ? thread->state() : Thread::kRunning;
    if (state != Thread::kIdle && state != Thread::kKilled)
        return true;
    write(threadText(thread.get()) + ": (thread has " + (state == Thread::kIdle ? "terminated" : "aborted") + ")\n");
    return false;
}

bool DebugApplicationMode::continueRun(const Words& words)
{
    // Set before the prompt is left, since the script's next line event already depends on it.
    // When step() refuses, the flag is taken back so that a later script does not run past its
    // first line.
    mContinuing = true;
    if (step(words))
        return true;
    mContinuing = false;
    return false;
}

bool DebugApplicationMode::setBreakpoint(const Words& words)
{
    // atoi gives 0 for text that doesn't start with a number, so "abc" is refused along with zero
    // and negative lines, while "12x" counts as 12.
    int line = atoi(words[0].c_str());
    if (line <= 0) {
        writeError(formatted("invalid line '%s'\n", words[0]));
        return false;
    }
    mBreakpoints.insert(line);
    write(ZUtils::String().printf("breakpoint at line %d\n", line).utf8());
    return false;
}

bool DebugApplicationMode::stack(const Words&)
{
    ZUtils::Ptr<Thread> thread = currentThread();
    write(formatted("\n%s: Variables:\n", threadText(thread.get())));
    // Frames are walked from the innermost outwards, so the first variable of a name is the
    // visible one, and those of the same name further out are skipped.
    std::set<std::string> shown;
    ZUtils::Ptr<Frame> frame;
    if (thread)
        thread->currentFrame(frame.put());
    while (frame) {
        uint32_t count = 0;
        // The first call, without arrays, only asks for the number; the second fills arrays of
        // that size.
        frame->getVariables(&count, nullptr, nullptr, nullptr);
        std::vector<const char*> names(count);
        std::vector<Value*> values(count);
        if (count)
            frame->getVariables(&count, names.data(), nullptr, values.data());
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::Ptr<Value> value;
            // Put into a Ptr before the check for repeated names, so that the value of a skipped
            // variable is held by one too.
            value.attach(values[i]);
            std::string variable = names[i] ? names[i] : "";
            if (!shown.insert(variable).second)
                continue;
            ZUtils::Ptr<Class> type;
            const char* typeName =
                value && ZUtils::succeeded(value->getClass(type.put())) && type ? type->getName() : "";
            write(ZUtils::String()
                      .printf("%-20s: %s, %s\n", variable.c_str(), typeName ? typeName : "",
                              valueText(value.get()).c_str())
                      .utf8());
        }
        // caller() leaves this null at the outermost frame, which ends the walk.
        ZUtils::Ptr<Frame> outer;
        frame->caller(outer.put());
        frame = outer;
    }
    if (shown.empty())
        write("no variables\n");
    write("\n");
    return false;
}

// Searches from the innermost frame outwards and stops at the first match, the same variable that
// stack() would list under this name.
bool DebugApplicationMode::print(const Words& words)
{
    ZUtils::Ptr<Thread> thread = currentThread();
    ZUtils::Ptr<Frame> frame;
    if (thread)
        thread->currentFrame(frame.put());
    while (frame) {
        ZUtils::Ptr<Value> value;
        if (ZUtils::succeeded(frame->findVariable(words[0].c_str(), value.put())) && value) {
            ZUtils::Ptr<Class> type;
            value->getClass(type.put());
            write(formatted("%s: %s : %s, %s\n", threadText(thread.get()), words[0],
                            type && type->getName() ? type->getName() : "", valueText(value.get())));
            return false;
        }
        ZUtils::Ptr<Frame> outer;
        frame->caller(outer.put());
        frame = outer;
    }
    write(formatted("%s: no variable %s\n", threadText(thread.get()), words[0]));
    return false;
}

// Lists the innermost frame first, then its callers.
bool DebugApplicationMode::callstack(const Words&)
{
    ZUtils::Ptr<Thread> thread = currentThread();
    write(formatted("\n%s: Call Stack:\n", threadText(thread.get())));
    ZUtils::Ptr<Frame> frame;
    if (thread)
        thread->currentFrame(frame.put());
    while (frame) {
        write(frameText(frame.get()) + "\n");
        ZUtils::Ptr<Frame> outer;
        frame->caller(outer.put());
        frame = outer;
    }
    write("\n");
    return false;
}

bool DebugApplicationMode::threads(const Words&)
{
    write("\nThreads:\n");
    ZUtils::Ptr<Thread> current = currentThread();
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    if (mInterpreter && ZUtils::succeeded(mInterpreter->getThreads(all.put())) && all) {
        ZUtils::Unknown* item = nullptr;
        while (all->next(1, &item, nullptr) == ZUtils::kSuccess) {
            ZUtils::Ptr<Thread> thread;
            thread.query(item);
            // The collector hands out a plain pointer with a reference to give back. The query
            // above has already taken its own, and releasing here also covers objects that turn
            // out to be no threads.
            item->release();
            if (!thread)
                continue;
            std::string text = (thread.get() == current.get() ? "* " : "  ") + threadText(thread.get()) + ": ";
            ZUtils::Ptr<Frame> frame;
            if (ZUtils::succeeded(thread->currentFrame(frame.put())) && frame)
                text += frameText(frame.get());
            static const char* const kStates[] = {"", " (sleeping)", " (terminated)", " (aborted)"};
            int32_t state = thread->state();
            // States 1 to 3 index the table of suffixes; any other value adds nothing.
            if (state >= 1 && state <= 3)
                text += kStates[state];
            write(text + "\n");
        }
    }
    write("\n");
    return false;
}

// Resolves, parses and compiles the file, then makes an instance and calls its main() from within
// this command. Stops during that run open nested prompts, and this handler returns to the outer
// one once main() is done.
bool DebugApplicationMode::load(const Words& words)
{
    const std::string& path = words[0];
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!uris || ZUtils::failed(uris->resolve(path.c_str(), media.put())) || !media || !media->exists()) {
        writeError(formatted("Cannot find '%s'\n", path));
        return false;
    }
    ZUtils::Ptr<SyntaxTree> tree;
    if (ZUtils::failed(mInterpreter->parseMedia(media.get(), 0, this, tree.put())) || !tree) {
        writeError(formatted("error! failed to parse '%s'\n", path));
        return false;
    }
    ZUtils::Ptr<Class> program;
    if (ZUtils::failed(program.create(kProgramClassId)) || !program ||
        ZUtils::failed(program->compileTree(tree.get(), 0, this))) {
        writeError(formatted("error! failed to compile '%s'\n", path));
        return false;
    }
    write(formatted("loaded '%s' successfully\n", path));
    // With breakpoints set, the script runs to the first of them; with none, it stops at its first
    // line, ready for stepping.
    mContinuing = !mBreakpoints.empty();
    ZUtils::Ptr<Value> instance = newScriptValue();
    ZUtils::Ptr<Value> result = newScriptValue();
    if (!instance || !result || ZUtils::failed(program->initObject(nullptr, 0, nullptr, instance.get())))
        return false;
    // main() gets the path as typed as its one argument.
    const char* arguments[] = {path.c_str()};
    // Only a missing main() is reported here; other results of the call are not looked at.
    if (program->callMain(instance.get(), 1, arguments, result.get()) == kNotFound)
        writeError(formatted("%s: missing main() function\n", path));
    mContinuing = false;
    return false;
}

bool DebugApplicationMode::quitProcess(const Words&)
{
    // Ends the process directly, because returning true would leave just the innermost of possibly
    // nested prompts and let the script run on. Since exit() doesn't unwind the stack, local
    // objects of the waiting calls are not destroyed.
    exit(0);
}

} // namespace ZScripting
