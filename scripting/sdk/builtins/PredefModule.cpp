// The predef module: its loader and member table, and the members for constants and
// type programs, output and formatting, errors and introspection, compiling at run
// time and time.
#include <string.h>
#include <time.h>

#include <string>

#include "InterpreterImpl.h"
#include "builtins/ContainerMembers.h"
#include "builtins/Formatting.h"
#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "builtins/PredefMembers.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "runtime/ThreadImpl.h"
#include "runtime/WatchList.h"
#include "zsys23.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace ZScripting {

namespace {

// Forwards the messages of a compile that a predef member started as errors of the
// running script thread.
class MyListener final : public ZUtils::Implement<CompileListener> {
public:
    void report(const char* message, const char* /*sourceName*/, int32_t /*line*/) override
    {
        runningThread()->setError(message);
    }
};

void constantTrue(Frame* frame)
{
    Call(frame).result->setInt(1);
}
void constantFalse(Frame* frame)
{
    Call(frame).result->setInt(0);
}
void constantNull(Frame* frame)
{
    Call(frame).result->setNull();
}

void typeProgram(Frame* frame)
{
    Call call(frame);
    static const char* const kNames[] = {"int",      "float",   "string",   "array",  "mapping",
                                         "multiset", "program", "function", "object", "symbol"};
    static const char kChars[] = "ifsamupFoS";
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
        if (strcmp(kNames[i], call.name()) == 0)
            Value::setTyped(call.result.get(), 'p', reinterpret_cast<DataWord>(primitiveType(kChars[i])));
}

void modules(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Value> answer = freshValue();
    ZUtils::Ptr<Array> array = newArray(answer.get());
    ZUtils::Ptr<ZUtils::StringCollector> names;
    if (ZUtils::succeeded(theBinding()->getProgramNames(names.put()))) {
        ZUtils::forEachItem(names.get(),
                            [&](const char* name) { theBinding()->lookup(name, appendElement(array.get()).get()); });
    }
    if (call.result)
        Value::assign(call.result.get(), answer.get());
}

// Calls the module's "sprintf" with all the arguments of the call into the result.
void formatInto(Call& call)
{
    Value::invoke(call.self.get(), "sprintf", call.count(), call.frame->arguments(), call.result.get());
}

ZUtils::Ptr<Thread> threadOf(Frame* frame)
{
    ZUtils::Ptr<Thread> thread;
    frame->thread(thread.put());
    return thread;
}

void write(Frame* frame)
{
    Call call(frame);
    if (call.count() == 0) {
        Frame::errorf(frame, "not enough arguments for %s()", call.name());
        return;
    }
    ZUtils::Ptr<Thread> thread = threadOf(frame);
    if (call.count() == 1) {
        if (Frame::checkArgumentType(frame, 0, "s"))
            thread->setStatus(call.argument(0)->toString());
        return;
    }
    const char* before = thread->lastError();
    const std::string previous = before ? before : "";
    formatInto(call);
    const char* after = thread->lastError();
    const char* text = call.result->toString();
    if (previous == (after ? after : "") && text)
        thread->setStatus(text);
    call.result->setNull();
}

void sprintf(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    std::string text;
    if (formatValues(frame, call.argument(0)->toString(), call.count() - 1, frame->arguments() + 1, text))
        call.result->setString(text.c_str());
}

void sleep(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    const int answer = ZIF_SuspendFor(double(call.argument(0)->toFloat()));
    if (threadOf(frame)->state() == Thread::kRunning)
        call.result->setInt(answer);
}

void error(Frame* frame)
{
    Call call(frame);
    ZUtils::Ptr<Thread> thread = threadOf(frame);
    if (call.count() == 0) {
        const char* last = thread->lastError();
        call.result->setString(last ? last : "");
        return;
    }
    if (call.count() == 1) {
        if (Frame::checkArgumentType(frame, 0, "s"))
            thread->setError(call.argument(0)->toString());
        return;
    }
    formatInto(call);
    const char* text = call.result->toString();
    thread->setError(text ? text : "");
}

void queryArgumentCount(Frame* frame)
{
    Call call(frame);
    call.result->setInt(static_cast<int32_t>(call.count()));
}

void backtrace(Frame* frame)
{
    Call call(frame);
    writeBacktrace(threadOf(frame).get(), call.result.get());
}

// Compiles source text into a new program; null (with the error raised) when it fails.
ZUtils::Ptr<Class> compiledText(Call& call)
{
    if (!Frame::checkArgumentCount(call.frame, 1) || !Frame::checkArgumentType(call.frame, 0, "s"))
        return nullptr;
    auto listener = ZUtils::make<MyListener>();
    ZUtils::Ptr<SyntaxTree> tree;
    InterpreterImpl::instance()->parseText(call.argument(0)->toString(), 0, listener.get(), tree.put());
    if (!tree) {
        Frame::errorf(call.frame, "%s.%s() failed to parse", call.programName(), call.name());
        return nullptr;
    }
    ZUtils::Ptr<Class> program = createClass(ClassDefinition{});
    if (!program || ZUtils::failed(program->compileTree(tree.get(), 0, listener.get()))) {
        Frame::errorf(call.frame, "%s.%s() failed to compile", call.programName(), call.name());
        return nullptr;
    }
    return program;
}

void compileString(Frame* frame)
{
    Call call(frame);
    if (ZUtils::Ptr<Class> program = compiledText(call))
        Value::setTyped(call.result.get(), 'p', reinterpret_cast<DataWord>(program.get()));
}

// Compiles the module file argument 0 names.
ZUtils::Ptr<Class> compiledFileArgument(Call& call)
{
    if (!Frame::checkArgumentCount(call.frame, 1) || !Frame::checkArgumentType(call.frame, 0, "s"))
        return nullptr;
    return compiledFile(call.frame, call.argument(0)->toString());
}

void compileFile(Frame* frame)
{
    Call call(frame);
    if (ZUtils::Ptr<Class> program = compiledFileArgument(call))
        Value::setTyped(call.result.get(), 'p', reinterpret_cast<DataWord>(program.get()));
}

// The run step of "run_string" and "run_file": calls "main" of a new object of the
// compiled program with the count and an array of the arguments behind the first.
void runMain(Call& call, Class* program)
{
    if (!program) {
        call.result->setNull();
        return;
    }
    ZUtils::Ptr<Value> object = freshValue();
    program->initObject(nullptr, 0, nullptr, object.get());
    ZUtils::Ptr<Value> count = freshValue();
    count->setInt(static_cast<int32_t>(call.count()) - 1);
    ZUtils::Ptr<Value> rest = freshValue();
    ZUtils::Ptr<Array> array = newArray(rest.get());
    for (uint32_t i = 1; i < call.count(); ++i)
        appendElement(array.get(), call.argument(i));
    Value* arguments[] = {count.get(), rest.get()};
    program->invoke(object.get(), "main", 0, 2, arguments, call.result.get());
}

void runString(Frame* frame)
{
    Call call(frame);
    runMain(call, compiledText(call).get());
}

void runFile(Frame* frame)
{
    Call call(frame);
    runMain(call, compiledFileArgument(call).get());
}

void eval(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    auto listener = ZUtils::make<MyListener>();
    ZUtils::Ptr<SyntaxTree> tree;
    InterpreterImpl::instance()->parseText(call.argument(0)->toString(), 0, listener.get(), tree.put());
    if (!tree) {
        Frame::errorf(frame, "%s.%s() failed to parse", call.programName(), call.name());
        return;
    }
    ZUtils::Ptr<Frame> scope;
    if (ZUtils::failed(frame->caller(scope.put())) || !scope)
        scope = frame;
    if (ZUtils::failed(scope->compileTree(tree.get(), 0, call.result.get(), listener.get(), nullptr)))
        Frame::errorf(frame, "%s.%s() failed to compile", call.programName(), call.name());
}

void currentTime(Frame* frame)
{
    Call call(frame);
    // The seconds stay 64-bit internally; a script int holds their low 32 bits, so the
    // value wraps in 2038 like every script int beyond that range.
    const int64_t now = static_cast<int64_t>(::time(nullptr));
    call.result->setInt(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(now))));
}

// A script time: an int of seconds since 1970, read as unsigned so that times after
// 2038 (whose low 32 bits look negative) still break down to the right date.
time_t scriptTime(Value* value)
{
    if (typeCharOf(value) == 'f')
        return static_cast<time_t>(value->toFloat());
    return static_cast<time_t>(static_cast<uint32_t>(value->toInt()));
}

void localTime(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "if"))
        return;
    const time_t t = scriptTime(call.argument(0));
    struct tm parts;
    if (!localtime_r(&t, &parts))
        return;
    ZUtils::Ptr<Value> answer = freshValue();
    ZUtils::Ptr<Mapping> mapping = newMapping(answer.get());
    const std::pair<const char*, int> fields[] = {
        {"sec", parts.tm_sec},   {"min", parts.tm_min},   {"hour", parts.tm_hour},
        {"mday", parts.tm_mday}, {"mon", parts.tm_mon},   {"year", parts.tm_year},
        {"wday", parts.tm_wday}, {"yday", parts.tm_yday}, {"isdst", parts.tm_isdst}};
    for (const auto& [name, number] : fields) {
        ZUtils::Ptr<Value> item = freshValue();
        item->setInt(number);
        storeNamed(mapping.get(), name, item.get());
    }
    Value::assign(call.result.get(), answer.get());
}

void ctimeText(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "if"))
        return;
    const time_t t = scriptTime(call.argument(0));
    char text[64];
    if (!ctime_r(&t, text))
        return;
    text[strcspn(text, "\n")] = 0;
    call.result->setString(text);
}

void setWatch(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 0, "F") ||
        !Frame::checkArgumentType(frame, 1, "F"))
        return;
    const float interval = call.count() > 2 ? call.argument(2)->toFloat() : 0.1f;
    call.result->setInt(WatchList::instance().add(reinterpret_cast<Function*>(call.argument(0)->getData()),
                                                  reinterpret_cast<Function*>(call.argument(1)->getData()), interval));
}

void clearWatch(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1))
        return;
    call.result->setInt(static_cast<int32_t>(WatchList::instance().remove(call.argument(0)->toInt())));
}

void destruct(Frame* frame)
{
    Call call(frame);
    Frame::errorf(frame, "%s.%s not implemented", call.programName(), call.name());
}

const MemberDefinition kPredefMembers[] = {
    {"true", nullptr, "constant int", constantTrue},
    {"false", nullptr, "constant int", constantFalse},
    {"null", nullptr, "constant int", constantNull},
    {"UNDEFINED", nullptr, "constant int", constantNull},
    {"int", nullptr, "program(int)", typeProgram},
    {"float", nullptr, "program(float)", typeProgram},
    {"string", nullptr, "program(string)", typeProgram},
    {"array", nullptr, "program(array)", typeProgram},
    {"mapping", nullptr, "program(mapping)", typeProgram},
    {"multiset", nullptr, "program(multiset)", typeProgram},
    {"program", nullptr, "program(program)", typeProgram},
    {"function", nullptr, "program(function)", typeProgram},
    {"object", nullptr, "program(object)", typeProgram},
    {"symbol", nullptr, "program(symbol)", typeProgram},
    {"modules", nullptr, "readonly array", modules},
    {"write", nullptr, "(string...:void)", write},
    {"printf", nullptr, "(string...:void)", write},
    {"sprintf", nullptr, "(string...:string)", sprintf},
    {"sleep", nullptr, "(int|float:void)", sleep},
    {"aggregate", nullptr, "(...:array)", predefAggregate},
    {"aggregate_mapping", nullptr, "(...:mapping)", predefAggregateMapping},
    {"aggregate_multiset", nullptr, "(...:multiset)", predefAggregateMultiset},
    {"get_iterator", nullptr, "(mixed:mixed)", predefGetIterator},
    {"intp", "query whether the argument is an int or not", "(mixed:int)", predefTypeTest},
    {"floatp", "query whether the argument is a float or not", "(mixed:int)", predefTypeTest},
    {"stringp", "query whether the argument is a string or not", "(mixed:int)", predefTypeTest},
    {"arrayp", "query whether the argument is an array or not", "(mixed:int)", predefTypeTest},
    {"mappingp", "query whether the argument is a mapping or not", "(mixed:int)", predefTypeTest},
    {"multisetp", "query whether the argument is a multiset or not", "(mixed:int)", predefTypeTest},
    {"functionp", "query whether the argument is a function or not", "(mixed:int)", predefTypeTest},
    {"objectp", "query whether the argument is an object or not", "(mixed:int)", predefTypeTest},
    {"programp", "query whether the argument is a class or not", "(mixed:int)", predefTypeTest},
    {"random", "random", "(int:int;float:float;array|multiset|object:mixed;mapping:array)", predefRandom},
    {"sqrt", "square root", "(int:int;float:float)", predefSqrt},
    {"sin", "sin", "(float|int:float)", predefFloatFunction},
    {"asin", "asin", "(float|int:float)", predefFloatFunction},
    {"cos", "cos", "(float|int:float)", predefFloatFunction},
    {"acos", "acos", "(float|int:float)", predefFloatFunction},
    {"tan", "tan", "(float|int:float)", predefFloatFunction},
    {"atan", "atan", "(float|int:float)", predefFloatFunction},
    {"log", "log", "(float|int:float)", predefLog},
    {"exp", "exp", "(float|int:float)", predefFloatFunction},
    {"pow", "pow", "(int,int:int;float,int:float;int,float:float;float,float:float)", predefPow},
    {"floor", "floor", "(float:float;int:int)", predefRounding},
    {"ceil", "ceil", "(float:float;int:int)", predefRounding},
    {"round", "round", "(float:float;int:int)", predefRounding},
    {"lower_case", nullptr, "(string:string)", predefCaseChange},
    {"upper_case", nullptr, "(string:string)", predefCaseChange},
    {"replace", nullptr, "(string,string,string:string;array,mixed,mixed:array;mapping,mixed,mixed:mapping)",
     predefReplace},
    {"search", nullptr, "(string,string:int;array,mixed:int;mapping, mixed:int)", predefSearch},
    {"reverse", nullptr, "(string:string;array:array)", predefReverse},
    {"sizeof", nullptr, "(string|array|mapping:int)", predefSizeof},
    {"strlen", nullptr, "(string:int)", predefStrlen},
    {"indices", nullptr, "(mixed:array)", predefIndices},
    {"values", nullptr, "(mixed:array)", predefValues},
    {"allocate", nullptr, "(int:array)", predefAllocate},
    {"function_name", nullptr, "(function:string)", predefFunctionName},
    {"function_object", nullptr, "(function:mixed)", predefFunctionObject},
    {"this_function", nullptr, "(:function)", predefThisFunction},
    {"object_program", nullptr, "(mixed:program)", predefObjectProgram},
    {"classof", nullptr, "(mixed:program)", predefObjectProgram},
    {"this_object", nullptr, "(:mixed)", predefThisObject},
    {"equal", nullptr, "(mixed,mixed:int)", predefEqualStructurally},
    {"filter", nullptr, "(array,function...:array)", predefFilter},
    {"map", nullptr, "(array,function...:array)", predefMap},
    {"sort", nullptr, "(array:array)", predefSort},
    {"uniq", nullptr, "(array:array)", predefUniq},
    {"min", nullptr, "(...:mixed)", predefMin},
    {"max", nullptr, "(...:mixed)", predefMax},
    {"error", nullptr, "(:string;string...:void)", error},
    {"query_num_arg", nullptr, "(:int)", queryArgumentCount},
    {"hash_value", nullptr, "(mixed:int)", predefHashValue},
    {"m_delete", nullptr, "(mapping,mixed:mixed)", predefDelete},
    {"backtrace", nullptr, "(:array)", backtrace},
    {"doc", nullptr, "(mixed:string)", predefDoc},
    {"compile_file", nullptr, "(string:program)", compileFile},
    {"compile_string", nullptr, "(string:program)", compileString},
    {"run_file", nullptr, "(string...:program)", runFile},
    {"run_string", nullptr, "(string...:program)", runString},
    {"eval", nullptr, "(string...:mixed)", eval},
    {"set_watch", nullptr, "(closure, closure...: int)", setWatch},
    {"clear_watch", nullptr, "(int: int)", clearWatch},
    {"`!", nullptr, "(mixed:mixed)", predefOperator},
    {"`~", nullptr, "(mixed:mixed)", predefOperator},
    {"`<<", nullptr, "(mixed,mixed:mixed)", predefOperator},
    {"`>>", nullptr, "(mixed,mixed:mixed)", predefOperator},
    {"`&", nullptr, "(mixed,mixed:mixed)", predefOperator},
    {"`|", nullptr, "(mixed,mixed:mixed)", predefOperator},
    {"`^", nullptr, "(mixed,mixed:mixed)", predefOperator},
    {"`%", nullptr, "(mixed,mixed:mixed)", predefOperator},
    {"`[]", nullptr, "(mixed,mixed:mixed;mixed,mixed,mixed:mixed)", predefIndex},
    {"`[]=", nullptr, "(mixed,mixed,mixed:mixed;mixed,mixed,mixed,mixed:mixed)", predefIndexAssign},
    {"`==", nullptr, "(mixed,mixed...:int)", predefEqual},
    {"`!=", nullptr, "(mixed,mixed...:int)", predefNotEqual},
    {"`<", nullptr, "(mixed,mixed...:int)", predefOrdered},
    {"`<=", nullptr, "(mixed,mixed...:int)", predefOrdered},
    {"`>", nullptr, "(mixed,mixed...:int)", predefOrdered},
    {"`>=", nullptr, "(mixed,mixed...:int)", predefOrdered},
    {"`+", nullptr, "(mixed...:mixed)", predefArithmetic},
    {"`-", nullptr, "(mixed...:mixed)", predefArithmetic},
    {"`*", nullptr, "(mixed,mixed...:mixed)", predefArithmetic},
    {"`/", nullptr, "(mixed,mixed...:mixed)", predefArithmetic},
    {"`&&", nullptr, "(mixed...:int)", predefAnd},
    {"`||", nullptr, "(mixed...:int)", predefOr},
    {"`()", nullptr, "(mixed...:mixed)", predefOperator},
    {"`->", nullptr, "(mixed,string:mixed)", predefArrow},
    {"`->=", nullptr, "(mixed,string,mixed:mixed)", predefArrowAssign},
    {"object_variablep", nullptr, "(object, string:int)", predefObjectVariable},
    {"time", nullptr, "(:int)", currentTime},
    {"localtime", nullptr, "(int:mapping(string,int))", localTime},
    {"ctime", nullptr, "(int:string)", ctimeText},
    {"destruct", nullptr, "(mixed:void)", destruct},
    {}};

} // namespace

ZUtils::Ptr<Class> compiledFile(Frame* frame, const char* name)
{
    ZUtils::Ptr<ZIO::MediaObject> referrer;
    ZUtils::Ptr<Frame> caller;
    if (ZUtils::succeeded(frame->caller(caller.put())) && caller) {
        ZUtils::Ptr<Class> program;
        caller->program(program.put());
        if (program)
            program->getSource(referrer.put());
    }
    ZUtils::Ptr<ZIO::MediaObject> media;
    theBinding()->findModule(name, referrer.get(), media.put());
    if (!media || !media->exists()) {
        Frame::errorf(frame, "cannot find %s", name ? name : "");
        return nullptr;
    }
    const char* mediaName = media->uri() ? media->uri() : name;
    auto listener = ZUtils::make<MyListener>();
    ZUtils::Ptr<SyntaxTree> tree;
    InterpreterImpl::instance()->parseMedia(media.get(), 0, listener.get(), tree.put());
    if (!tree) {
        Frame::errorf(frame, "failed to parse %s", mediaName);
        return nullptr;
    }
    ZUtils::Ptr<Class> program = createClass(ClassDefinition{});
    if (!program || ZUtils::failed(program->compileTree(tree.get(), 0, listener.get()))) {
        Frame::errorf(frame, "failed to compile %s", mediaName);
        return nullptr;
    }
    return program;
}

void writeBacktrace(Thread* thread, Value* result)
{
    answerNewArray(result, [&](Array* array) {
        ZUtils::Ptr<Frame> current;
        thread->currentFrame(current.put());
        while (current) {
            ZUtils::Ptr<Class> program;
            ZUtils::Ptr<ZIO::MediaObject> source;
            current->program(program.put());
            if (!program || (ZUtils::succeeded(program->getSource(source.put())) && source)) {
                ZUtils::Ptr<Mapping> entry = newMapping(appendElement(array).get());
                ZUtils::Ptr<Value> item = freshValue();
                ZUtils::Ptr<Function> method;
                if (ZUtils::succeeded(current->method(method.put())) && method)
                    Value::setTyped(item.get(), 'F', reinterpret_cast<DataWord>(method.get()));
                storeNamed(entry.get(), "function", item.get());
                item = freshValue();
                item->setInt(current->line());
                storeNamed(entry.get(), "line", item.get());
                item = freshValue();
                item->setInt(static_cast<int32_t>(current->argumentCount()));
                storeNamed(entry.get(), "parameterCount", item.get());
            }
            ZUtils::Ptr<Frame> caller;
            current->caller(caller.put());
            current = caller;
        }
    });
}

ZUtils::Result PredefLoader::install(bool, Binding* binding)
{
    ClassDefinition definition{"predef", "The predef module", 0, nullptr, nullptr, kPredefMembers, nullptr};
    ZUtils::Ptr<Class> predef = createClass(definition);
    if (!predef)
        return ZUtils::kFailure;
    return binding->registerProgram(predef.get(), "predef");
}

} // namespace ZScripting
