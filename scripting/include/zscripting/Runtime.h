// The interfaces of the script runtime: values, programs, the binding, script threads,
// call frames, function values, containers, script objects, loaders and listeners.
//
// Every datum a script handles is a Value cell: a pair (type object, data word). The type
// object is a program (Class) whose type character says what the data word means; only
// the type object acquires and releases the data word. Operations answer result codes
// (negative fails); out arguments receive counted references the caller releases.
//
//     ZUtils::Ptr<ZScripting::Value> v = ZScripting::newValue();
//     v->setInt(5);
//     float f = v->toFloat(); // 5.0
//
// The operation order of each interface is its binary layout: never reorder.
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zscripting/Interpreter.h"
#include "zscripting/SyntaxTree.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScripting {

// The runtime's own result codes.
inline constexpr ZUtils::Result kNotFound = ZUtils::resultCode(0x80041201);       // member, variable, module ...
inline constexpr ZUtils::Result kAlreadyPresent = ZUtils::resultCode(0x80041202); // name taken, listener registered
inline constexpr ZUtils::Result kCannotWrite = ZUtils::resultCode(0x80041203);    // member cannot be written
inline constexpr ZUtils::Result kScriptError = ZUtils::resultCode(0x80041204);    // a script error was recorded
inline constexpr ZUtils::Result kModuleNotFound = ZUtils::resultCode(0x80041214); // module, registry, reflection

// The data word of a value: pointer-sized, so that it can hold an address.
using DataWord = uintptr_t;

class Class;
class Frame;
class Function;
class Iterator;
class Thread;
struct ClassDefinition;
struct ClassHook;

class Value : public ZUtils::Unknown {
public:
    Z_INTERFACE(Value, ZUtils::Unknown, "{2EF0EA50-4FF2-11D9-8326-009096F0E24A}");

    virtual ZUtils::Result getClass(Class** out) = 0;
    virtual ZUtils::Result setNull() = 0;
    // 'i': the integer; 'f': truncated toward zero; 's': atoi of the text; else 0.
    virtual int32_t toInt() = 0;
    // Gives the cell the type object and the data word; the type acquires the new data
    // and the old type releases the old data (the pair held already changes nothing).
    virtual ZUtils::Result set(Class* type, DataWord data) = 0;
    virtual ZUtils::Result setString(const char* text) = 0;
    virtual ZUtils::Result setFloat(float value) = 0;
    virtual ZUtils::Result setInt(int32_t value) = 0;
    virtual float toFloat() = 0;
    // The text of a string cell; null for every other type.
    virtual const char* toString() = 0;
    virtual DataWord getData() = 0;
    // Replaces the data word without acquiring or releasing (for type objects only).
    virtual void setData(DataWord data) = 0;

    // Makes `destination` hold the type and data of `source` (shares arrays, mappings,
    // objects, programs, functions; copies int, float and null). kFailure without source.
    static ZUtils::Result assign(Value* destination, Value* source);
    // True for null and the int 0 only.
    static bool isFalse(Value* value);
    // Builds a fresh datum of the primitive type `typeChar` in `value`; its data word.
    static DataWord initAs(Value* value, int32_t typeChar);
    static ZUtils::Result setTyped(Value* value, int32_t typeChar, DataWord data);
    // Sets the value to (the program the current binding finds by name, data).
    static ZUtils::Result setNamed(Value* value, const char* programName, DataWord data);
    static ZUtils::Result invoke(Value* value, const char* member, uint32_t argc, Value** argv, Value* result);
    static ZUtils::Result invokeNoArguments(Value* value, const char* member, Value* result);
};

// A new null cell (the null type of the running binding).
ZUtils::Ptr<Value> newValue();

class Class : public ZUtils::Unknown {
public:
    Z_INTERFACE(Class, ZUtils::Unknown, "{9E5084B0-5263-11D9-8326-009096F0E24A}");

    // The type character: set for the primitive types, else 'o' with a script, 'x' without.
    virtual int32_t typeChar() = 0;
    virtual const char* getName() = 0;
    virtual const char* getDescription() = 0;
    virtual ClassHook* getHook() = 0;
    virtual ZUtils::Result getSource(ZIO::MediaObject** out) = 0;
    virtual ZUtils::Result getMemberNames(Value* object, ZUtils::StringCollector** out) = 0;
    virtual ZUtils::Result getMember(Value* object, const char* name, Value* result) = 0;
    // Each out argument may be null.
    virtual ZUtils::Result getMemberInfo(Value* object, const char* name, const char** description,
                                         const char** typeText, int32_t* readOnly, int32_t* constant,
                                         int32_t* method) = 0;
    virtual ZUtils::Result getParents(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result initObject(Value* outer, uint32_t argc, Value** argv, Value* result) = 0;
    virtual ZUtils::Result setMember(Value* object, const char* name, Value* value) = 0;
    virtual ZUtils::Result invoke(Value* object, const char* name, uint32_t flags, uint32_t argc, Value** argv,
                                  Value* result) = 0;
    // A printable text of the object, valid until the next call.
    virtual const char* describe(Value* object, uint32_t argc, Value** argv) = 0;
    virtual bool equals(Value* a, Value* b) = 0;
    virtual ZUtils::Result callMain(Value* object, uint32_t argc, const char** argv, Value* result) = 0;
    virtual ZUtils::Result getMain(Value* object, Function** out) = 0;
    virtual ZUtils::Result getInterface(Value* value, const ZUtils::UUID& iid, void** out) = 0;
    virtual ZUtils::Result cast(Value* value) = 0;
    virtual ZUtils::Result acquireData(Value* value) = 0;
    virtual ZUtils::Result releaseData(Value* value) = 0;
    virtual ZUtils::Result getIterator(Value* object, Iterator** out) = 0;
    virtual ZUtils::Result compileMedia(ZIO::MediaObject* media, uint32_t flags, CompileListener* listener) = 0;
    virtual ZUtils::Result compileText(const char* text, uint32_t flags, CompileListener* listener) = 0;
    virtual ZUtils::Result compileTree(SyntaxTree* tree, uint32_t flags, CompileListener* listener) = 0;
    virtual ZUtils::Result recompile(CompileListener* listener) = 0;
    virtual ZUtils::Result define(const ClassDefinition* definition) = 0;

    // Whether `type` is `base` or has it among its parents, at any depth.
    static bool inherits(Class* type, Class* base);
};

class ZClass : public Class {
public:
    Z_INTERFACE(ZClass, Class, "{9355B540-3085-11DC-AB63-0010C64F1AAE}");

    // Keeps `program` as a nested program under the part of its name after the last '.'.
    virtual ZUtils::Result addProgram(Class* program) = 0;
};

class Binding : public ZUtils::Unknown {
public:
    Z_INTERFACE(Binding, ZUtils::Unknown, "{52037260-B91D-11DC-A3E9-00FFF7E4FA55}");

    virtual ZUtils::Result lookup(const char* name, Value* value) = 0;
    virtual ZUtils::Result getPrimitiveType(int32_t typeChar, Class** out) = 0;
    virtual ZUtils::Result findProgram(const char* name, Class** out) = 0;
    virtual ZUtils::Result wrapObject(ZUtils::Unknown* object, const char* typeName, Value* value) = 0;
    virtual ZUtils::Result wrapObjectAs(ZUtils::Unknown* object, Class* program, Value* value) = 0;
    virtual ZUtils::Result getProgram(const char* name, Class** out) = 0;
    virtual ZUtils::Result getProgramNames(ZUtils::StringCollector** out) = 0;
    virtual ZUtils::Result registerProgram(Class* program, const char* name) = 0;
    virtual ZUtils::Result addReflection(ZUtils::Unknown* reflection) = 0;
    virtual const char* getModulePath() = 0;
    virtual ZUtils::Result setModulePath(const char* path) = 0;
    virtual bool isInitialized() = 0;
    virtual ZUtils::Result initialize() = 0;
    virtual ZUtils::Result enter() = 0;
    virtual ZUtils::Result leave() = 0;
    virtual ZUtils::Result defineGlobal(const char* name, const char* typeText, Value* value) = 0;
    virtual ZUtils::Result getGlobalObject(Value** out) = 0;
    virtual ZUtils::Result reserved() = 0;
};

class Thread : public ZUtils::Unknown {
public:
    Z_INTERFACE(Thread, ZUtils::Unknown, "{2A14AC00-2BE7-11D9-8326-009096F0E24A}");

    // Mode bits (flags, setFlags).
    static constexpr uint32_t kCatchScope = 1;
    static constexpr uint32_t kCasting = 2;
    static constexpr uint32_t kNoYield = 4;
    // States.
    static constexpr int32_t kRunning = 0;
    static constexpr int32_t kSuspended = 1;
    static constexpr int32_t kIdle = 2;
    static constexpr int32_t kKilled = 3;

    virtual const char* name() = 0;
    virtual const char* description() = 0;
    virtual int32_t taskId() = 0;
    virtual int32_t state() = 0;
    virtual ZUtils::Result wait() = 0;
    virtual ZUtils::Result resume() = 0;
    virtual ZUtils::Result kill() = 0;
    virtual const char* lastError() = 0;
    virtual ZUtils::Result setError(const char* text) = 0;
    virtual ZUtils::Result setStatus(const char* text) = 0;
    virtual const char* status() = 0;
    virtual ZUtils::Result resultValue(Value** out) = 0;
    virtual ZUtils::Result currentFrame(Frame** out) = 0;
    virtual int32_t currentLine() = 0;
    virtual ZUtils::Result sourceProgram(Class** out) = 0;
    virtual uint32_t flags() = 0;
    // Catch scope (bit 1): on saves the error count; off answers kScriptError when
    // errors were recorded since, restoring the count. No-yield (bit 4) is counted.
    virtual ZUtils::Result setFlags(uint32_t bits, bool on) = 0;
    virtual ZUtils::Result reset() = 0;
};

class Frame : public ZUtils::Unknown {
public:
    Z_INTERFACE(Frame, ZUtils::Unknown, "{BE261830-C030-11DA-AFDA-00FFE4CA8D1F}");

    virtual int32_t line() = 0;
    virtual ZUtils::Result method(Function** out) = 0;
    virtual ZUtils::Result binding(Binding** out) = 0;
    virtual ZUtils::Result getVariables(uint32_t* count, const char** names, const char** types, Value** values) = 0;
    virtual ZUtils::Result findVariable(const char* name, Value** out) = 0;
    virtual const char* variableNameOf(Value* value) = 0;
    virtual uint32_t argumentCount() = 0;
    // Argument `index` (below argumentCount, else kInvalidData and nothing).
    virtual ZUtils::Result argument(uint32_t index, Value** out) = 0;
    virtual const char* variableName(uint32_t index) = 0;
    virtual const char* variableType(uint32_t index) = 0;
    virtual Value** arguments() = 0;
    virtual ZUtils::Result findProgram(const char* name, Class** out) = 0;
    virtual ZUtils::Result program(Class** out) = 0;
    virtual ZUtils::Result lookup(const char* name, Value** out) = 0;
    virtual ZUtils::Result objectContext(Value** out) = 0;
    virtual DataWord objectData() = 0;
    virtual ZUtils::Result result(Value** out) = 0;
    virtual ZUtils::Result thread(Thread** out) = 0;
    virtual bool isOutdated() = 0;
    virtual int32_t memberIndex() = 0;
    virtual const char* name() = 0;
    virtual ZUtils::Result caller(Frame** out) = 0;
    virtual ZUtils::Result compileFile(ZIO::MediaObject* source, uint32_t flags, Value* result,
                                       CompileListener* listener, Value* arguments) = 0;
    virtual ZUtils::Result compileString(const char* text, uint32_t flags, Value* result, CompileListener* listener,
                                         Value* arguments) = 0;
    virtual ZUtils::Result compileTree(SyntaxTree* tree, uint32_t flags, Value* result, CompileListener* listener,
                                       Value* arguments) = 0;
    virtual const char* resultType() = 0;
    virtual ZUtils::Result hide() = 0;

    // Formats like printf and records the text as the error of the frame's thread.
    static void errorf(Frame* frame, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Whether argument `index`'s type character is one of `allowed` ('0' admits null
    // without naming it); otherwise records "%s.%s, wrong type for argument %d: ..." .
    static bool checkArgumentType(Frame* frame, uint32_t index, const char* allowed);
    // Whether the call has at least `count` arguments; otherwise records
    // "%s.%s() expects at least %d argument%s." .
    static bool checkArgumentCount(Frame* frame, uint32_t count);
    // checkArgumentType for a value in hand, reported as argument `index`.
    static bool checkValueType(Frame* frame, Value* value, uint32_t index, const char* allowed);
    // Whether argument `index` is of exactly `program` (a derived program does not pass).
    static bool checkArgumentClass(Frame* frame, uint32_t index, Class* program);
};

class Function : public ZUtils::Unknown {
public:
    Z_INTERFACE(Function, ZUtils::Unknown, "{177C2200-2997-11D9-8326-009096F0E24A}");

    virtual const char* name() = 0;
    virtual ZUtils::Result objectContext(Value** out) = 0;
    virtual ZUtils::Result call(int32_t selector, uint32_t argc, Value** argv, Value* result) = 0;
    virtual ZUtils::Result setProperty(const char* name, Value* value) = 0;
    virtual ZUtils::Result getProperty(const char* name, Value** out) = 0;
};

class Iterator : public ZUtils::Unknown {
public:
    Z_INTERFACE(Iterator, ZUtils::Unknown, "{5CB8B360-2E51-11DD-A3E9-00FFF7E4FA55}");

    virtual bool hasMore() = 0;
    virtual ZUtils::Result next() = 0;
    virtual ZUtils::Result getKey(Value** out) = 0;
    virtual ZUtils::Result getValue(Value** out) = 0;
};

// Arrays and multisets.
class Array : public ZUtils::Unknown {
public:
    Z_INTERFACE(Array, ZUtils::Unknown, "{FCA33840-299E-11D9-8326-009096F0E24A}");

    virtual uint32_t size() = 0;
    virtual ZUtils::Result clear() = 0;
    virtual ZUtils::Result get(uint32_t index, Value** out) = 0;
    virtual ZUtils::Result append(Value** out) = 0;
    virtual ZUtils::Result removeAt(uint32_t index) = 0;
    virtual ZUtils::Result iterator(Iterator** out) = 0;
};

class Mapping : public ZUtils::Unknown {
public:
    Z_INTERFACE(Mapping, ZUtils::Unknown, "{1695C450-299F-11D9-8326-009096F0E24A}");

    virtual uint32_t size() = 0;
    virtual ZUtils::Result clear() = 0;
    virtual ZUtils::Result lookupOrInsert(Value* key, Value** out) = 0;
    virtual ZUtils::Result find(Value* key, Value** out) = 0;
    virtual ZUtils::Result remove(Value* key) = 0;
    virtual ZUtils::Result iterator(Iterator** out) = 0;
};

class Object : public ZUtils::Unknown {
public:
    Z_INTERFACE(Object, ZUtils::Unknown, "{38A49720-FCD3-11D9-AB36-009096F0E24A}");

    virtual ZUtils::Result getClass(Class** out) = 0;
    virtual ZUtils::Result getMember(const char* name, Value** out) = 0;
    virtual ZUtils::Result callMethod(const char* name, uint32_t argc, Value** argv, Value* result) = 0;

    // Calls member `member` of the value's type object with the value as the object.
    static ZUtils::Result invoke(Value* value, const char* member, uint32_t flags, uint32_t argc, Value** argv,
                                 Value* result);
    static ZUtils::Result invokeWithArgument(Value* value, const char* member, Value* result, Value* argument);
    // The printable text of a value (its program's describe), valid until the next call.
    static const char* typeName(Value* value);
    // The equality protocol: a's operator "==" with b, else b's with a, else the same
    // data word; the answer goes into `result`.
    static ZUtils::Result equals(Value* a, Value* b, Value* result);
    // The same through the members "_equal", falling back to equals.
    static void equalsStructurally(Value* a, Value* b, Value* result);
};

// A component that installs a native module into a binding.
class Loader : public ZUtils::Unknown {
public:
    Z_INTERFACE(Loader, ZUtils::Unknown, "{E236C720-7115-11DC-AB64-0010C64F1AAE}");

    virtual ZUtils::Result install(bool isDefault, Binding* binding) = 0;
    virtual ZUtils::Result extendInterface(Class* program, const ZUtils::UUID& iid) = 0;
};

// Told of script errors and of thread events.
class Listener : public ZUtils::Unknown {
public:
    Z_INTERFACE(Listener, ZUtils::Unknown, "{27FD0390-2978-11D9-8326-009096F0E24A}");

    // Thread events (scriptStatus).
    enum Event : int32_t {
        LineReached = 0,
        PrologueDone = 1,
        FrameReturned = 2,
        ThreadFinished = 3,
        ThreadKilled = 4,
        StatusSet = 5,
    };

    virtual void scriptMessage(const char* message, const char* sourceName, int32_t line) = 0;
    virtual void scriptStatus(Thread* thread, int32_t event) = 0;
};

// A listener may also say which thread events it is to be told of; one that does not
// is told of them all. Lines, prologues and returns come with every step of a script:
// while no listener wants them, scripts run on their fast paths (whole int functions,
// quiet lines skipped). Messages are told to every listener.
class ListenerInterest : public ZUtils::Unknown {
public:
    Z_INTERFACE(ListenerInterest, ZUtils::Unknown, "{7258586D-4136-4584-80A2-8E852D7C6FC5}");

    // The events wanted: bit (1 << event) for each Listener::Event; asked once, when
    // the listener is added.
    virtual uint32_t wantedEvents() = 0;

    static constexpr uint32_t bit(int32_t event) { return 1u << uint32_t(event); }
};

} // namespace ZScripting
