/*
 * Runs script text for a console, either typed line by line or read from a file, and prints
 * results and errors there. Typed lines gather in mPending until they parse as a whole, then run,
 * and a result that is not void is printed. A file is parsed once, and its tree is either compiled
 * into a program whose main is called or run directly. The parser and interpreter report back
 * through scriptMessage, where mQuiet drops a message and mHoldMessages delays it.
 */
#include "ScriptConsole.h"

#include <string.h>

#include <vector>

#include "zio/Streams.h"
#include "zscripting/SourceLine.h"
#include "zutils/Logger.h"
#include "zutils/String.h"
#include "zutils/Version.h"

namespace ZScripting {

namespace {

constexpr ZUtils::UUID kValueClass = ZUtils::UUID::literal("{4940ACD0-4FF2-11D9-8326-009096F0E24A}");

ZUtils::Ptr<Binding> currentBinding(Interpreter* interpreter)
{
    ZUtils::Ptr<Binding> binding;
    if (interpreter)
        interpreter->getDefaultBinding(binding.put());
    return binding;
}

} // namespace

ZUtils::Ptr<Value> newScriptValue()
{
    ZUtils::Ptr<Value> value;
    if (ZUtils::failed(value.create(kValueClass)))
        return nullptr;
    return value;
}

// A missing value, or one whose class cannot be had, counts as false. Besides type '0', only an
// 'i' value can be false: integer 0 is, integer 3 is not, and a value of another type never is,
// whatever it holds.
bool isFalseValue(Value* value)
{
    ZUtils::Ptr<Class> type;
    if (!value || ZUtils::failed(value->getClass(type.put())) || !type)
        return true;
    return type->typeChar() == '0' || (type->typeChar() == 'i' && value->toInt() == 0);
}

ScriptConsole::ScriptConsole(ZShell::Console* console) : mConsole(console)
{
    mInterpreter = CInterpreter();
    if (ZUtils::Ptr<Binding> binding = currentBinding(mInterpreter.get()))
        binding->initialize();
}

// The interpreter is shut down here while the console pointer is still held, since members are
// released only after this body.
ScriptConsole::~ScriptConsole()
{
    if (mInterpreter)
        mInterpreter->shutdown();
}

// Text is dropped silently when there is no console or it yields no logger.
void writeToConsole(ZShell::Console* console, const std::string& text, bool error)
{
    ZUtils::Ptr<ZUtils::Logger> logger;
    if (console && ZUtils::succeeded(error ? console->getError(logger.put()) : console->getOutput(logger.put())) &&
        logger)
        logger->write(text.c_str());
}

void ScriptConsole::writeOutput(const std::string& text)
{
    writeToConsole(mConsole.get(), text);
}

void ScriptConsole::writeError(const std::string& text)
{
    writeToConsole(mConsole.get(), text, true);
}

void ScriptConsole::scriptMessage(const char* message, const char* sourceName, int32_t line)
{
    if (mQuiet)
        return;
    std::string text;
    if (sourceName && *sourceName)
        text = ZUtils::String().printf("%s:%d: error: %s\n", sourceName, line, message ? message : "").utf8();
    else
        text = ZUtils::String().printf("error: %s\n", message ? message : "").utf8();
    // While the parse that found the error runs: its source line and a marker under
    // the offending token.
    ZUtils::Ptr<SyntaxTree> position;
    ZUtils::Ptr<Token> error;
    if (mInterpreter && ZUtils::succeeded(mInterpreter->getReportNode(position.put())) && position)
        position->getFirstToken(error.put());
    std::string sourceLine;
    std::string marker;
    if (sourceLineText(error.get(), sourceLine, marker))
        text += sourceLine + "\n" + marker + "\n";
    if (mHoldMessages)
        mHeldMessages += text;
    else
        writeError(text);
}

// Each line is added to what is pending and the whole text is parsed again. A block opened on one
// line and closed on the next gives kSyntaxErrorAtEnd first, which keeps the text, and runs on the
// second call. Any other outcome, success included, empties mPending, so a bad line cannot spoil
// the next one.
ZUtils::Result ScriptConsole::evaluateLine(const char* line, Value* result)
{
    mPending += line ? line : "";
    mPending += "\n";
    ZUtils::Result code = ZUtils::kFailure;
    if (mInterpreter) {
        // The end of the text inside an unfinished construct is no error yet: what the
        // parse says is printed only when it is another failure.
        ZUtils::Ptr<SyntaxTree> tree;
        mHoldMessages = true;
        code = mInterpreter->parseText(mPending.c_str(), 0, this, tree.put());
        // Holding ends before the run, so errors raised by the running script are printed at once.
        mHoldMessages = false;
        if (code != kSyntaxErrorAtEnd && !mHeldMessages.empty())
            writeError(mHeldMessages);
        mHeldMessages.clear();
        if (ZUtils::succeeded(code))
            code = mInterpreter->run(tree.get(), 0, nullptr, result, this, nullptr);
    }
    if (code != kSyntaxErrorAtEnd)
        mPending.clear();
    return code;
}

void ScriptConsole::printResult(Value* value)
{
    ZUtils::Ptr<Binding> binding = currentBinding(mInterpreter.get());
    if (!binding)
        return;
    // The value is stored before the steps that may return early, so the next line typed can use
    // it as _ even if nothing is printed.
    binding->defineGlobal("_", "mixed", value);
    ZUtils::Ptr<Value> letter = newScriptValue();
    ZUtils::Ptr<Value> options = newScriptValue();
    ZUtils::Ptr<Class> type;
    if (!letter || !options || ZUtils::failed(value->getClass(type.put())) || !type)
        return;
    letter->setInt('O');
    ZUtils::Ptr<Class> mappingType;
    if (ZUtils::succeeded(binding->getPrimitiveType('m', mappingType.put())) && mappingType)
        mappingType->initObject(nullptr, 0, nullptr, options.get());
    ZUtils::Ptr<Mapping> mapping;
    mapping.query(reinterpret_cast<ZUtils::Unknown*>(options->getData()));
    if (mapping) {
        ZUtils::Ptr<Value> key = newScriptValue();
        ZUtils::Ptr<Value> entry;
        key->setString("verbose");
        if (ZUtils::succeeded(mapping->lookupOrInsert(key.get(), entry.put())) && entry)
            entry->setInt(1);
    }
    Value* arguments[] = {letter.get(), options.get()};
    const char* described = type->describe(value, 2, arguments);
    std::string text;
    // "Result: " is eight characters wide, so the lines after the first are indented by eight
    // spaces to line up under it.
    for (const char* c = described ? described : ""; *c; ++c) {
        text += *c;
        if (*c == '\n')
            text += "        ";
    }
    writeOutput(ZUtils::String().printf("Result: %s\n", text.c_str()).utf8());
}

ZUtils::Result ScriptConsole::run(const char* prompt)
{
    ZUtils::CSystemVersion version;
    writeOutput(ZUtils::String().printf("ZScript v%s\n", version ? version->text() : "").utf8());
    ZUtils::Result result = ZUtils::kSuccess;
    uint32_t count = 1;
    while (mConsole && !mConsole->isQuitting()) {
        // With "ZS" the prompt is "ZS : " for a new statement and "ZS>> " while an unfinished one
        // is pending.
        writeOutput(std::string(prompt ? prompt : "") + (mPending.empty() ? " : " : ">> "));
        ZUtils::Ptr<ZIO::ReadStream> input;
        char line[1025];
        count = 0;
        if (ZUtils::failed(mConsole->getInput(input.put())) || !input)
            break;
        result = input->read(line, 1024, &count, true);
        // At most 1024 characters are read into 1025, which leaves room for the terminator even
        // when the buffer is full.
        line[count < 1024 ? count : 1024] = '\0';
        // This is tested before the parser sees the line, so it also works in the middle of an
        // unfinished statement. Comparing four characters lets the line ending through.
        if (strncmp(line, "quit", 4) == 0 || strncmp(line, "exit", 4) == 0) {
            mConsole->quit();
            continue;
        }
        if (count == 0)
            break;
        ZUtils::Ptr<Value> value = newScriptValue();
        if (value && evaluateLine(line, value.get()) == ZUtils::kSuccess && mInterpreter &&
            strcmp(mInterpreter->resultType(), "void") != 0)
            printResult(value.get());
    }
    // This is the code of the last read, not of the last script line.
    return result;
}

ZUtils::Result ScriptConsole::runFile(ZIO::MediaObject* media, Value* result, bool mainMode, uint32_t argc,
                                      const char* const* argv)
{
    if (!mInterpreter || !media)
        return ZUtils::kFailure;
    ZUtils::Ptr<SyntaxTree> tree;
    ZUtils::Result parsed = mInterpreter->parseMedia(media, 0, this, tree.put());
    if (ZUtils::failed(parsed))
        return parsed;
    if (!mainMode)
        return runDirect(tree.get(), argc, argv, result);
    ZUtils::Ptr<Class> program;
    if (ZUtils::failed(program.create(kProgramClassId)) || !program)
        return ZUtils::kFailure;
    // A tree that does not compile as a program is run directly instead, so messages from this
    // attempt are dropped. The flag is cleared before either path runs, or the script's own errors
    // would vanish too.
    mQuiet = true;
    ZUtils::Result built = program->compileTree(tree.get(), 0, this);
    mQuiet = false;
    if (ZUtils::failed(built))
        return runDirect(tree.get(), argc, argv, result);
    return runMain(program.get(), argc, argv, result);
}

ZUtils::Result ScriptConsole::runMain(Class* program, uint32_t argc, const char* const* argv, Value* result)
{
    // The listener is registered for the length of the call, so every path has to reach
    // removeListener below. runDirect hands the listener to run() instead.
    mInterpreter->addListener(this);
    ZUtils::Result code = ZUtils::kFailure;
    ZUtils::Ptr<Value> instance = newScriptValue();
    if (instance && ZUtils::succeeded(program->initObject(nullptr, 0, nullptr, instance.get()))) {
        // Only the pointers are copied; the strings stay with the caller and must outlive the
        // call.
        std::vector<const char*> arguments(argv, argv + argc);
        code = program->callMain(instance.get(), argc, arguments.data(), result);
        if (code == kNotFound) {
            ZUtils::Ptr<ZIO::MediaObject> source;
            program->getSource(source.put());
            writeError(ZUtils::String()
                           .printf("%s: missing main() function\n", source && source->uri() ? source->uri() : "")
                           .utf8());
        }
    }
    mInterpreter->removeListener(this);
    return code;
}

ZUtils::Result ScriptConsole::runDirect(SyntaxTree* tree, uint32_t argc, const char* const* argv, Value* result)
{
    // values owns the objects that arguments points to, so both must last until run() returns. For
    // two arguments the array holds two values and a closing null; for none, a null pointer is
    // passed instead of the array.
    std::vector<ZUtils::Ptr<Value>> values;
    std::vector<Value*> arguments;
    for (uint32_t i = 0; i < argc; ++i) {
        ZUtils::Ptr<Value> value = newScriptValue();
        if (!value)
            return ZUtils::kFailure;
        value->setString(argv[i]);
        arguments.push_back(value.get());
        values.push_back(value);
    }
    arguments.push_back(nullptr);
    return mInterpreter->run(tree, 0, nullptr, result, this, argc ? arguments.data() : nullptr);
}

} // namespace ZScripting
