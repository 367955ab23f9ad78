// What is where: reflected method calls, properties and constants, the fixed members
// of interface programs (construction by stored name, cast, IID, "!", "==", printing),
// member access by name (script members, engine attributes, the engine object's script
// object) and the names of attributes.
#include <string.h>

#include <set>

#include "ScriptingLog.h"
#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "class/ClassImpl.h"
#include "reflection/Marshaller.h"
#include "reflection/ReflectedMembers.h"
#include "runtime/BindingImpl.h"
#include "runtime/RunningContext.h"
#include "storemodule/ZStoreModule.h"
#include "zio/Persistent.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/EnumWalk.h"
#include "zutils/String.h"
#include "zutils/Symbol.h"

namespace ZScripting {

namespace {

// Serves the members that scripts see on programs mirroring engine interfaces. Each entry point
// takes a Frame, gets the reflected interface through the registry hook of the frame's program and
// leaves its answer in the frame's result value. Methods and properties end in callMethod, which
// finds the reflected method, queries the engine object for the matching interface pointer and
// lets a Marshaller carry the arguments across and back. Access by name goes through index, which
// asks script members, then engine attributes, then the object's own script object, while indices
// lists the names of the first two.
constexpr const char* kAttributePrefixes[] = {"ZScene::Attr", "ZDraw::State"};

ReflectionRegistry& registry()
{
    return theBinding()->reflection();
}

// The reflected interface of the frame's program.
ZReflection::Interface* interfaceOf(Frame* frame)
{
    // A program without a hook gives a null interface, so the users of this result test it before
    // they ask it anything.
    ReflectedHook* hook = registry().findHook(programOf(frame).get());
    return hook ? hook->interface.get() : nullptr;
}

// The frame's data word is taken as an object pointer without a test, so this fits only frames
// whose context wraps an engine object. Null means the context holds no object.
ZUtils::Unknown* engineObjectOf(Frame* frame)
{
    return reinterpret_cast<ZUtils::Unknown*>(frame->objectData());
}

// Only ASCII a to z is changed: "visible" gives "Visible", while "_x" stays as it is. Null gives
// an empty text.
std::string withUpperFirst(const char* name)
{
    std::string text = name ? name : "";
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The reflected name of a member ("_create" stands for "create").
const char* reflectedName(const char* memberName)
{
    return strcmp(memberName, "_create") == 0 ? "create" : memberName;
}

bool hasMethodNamed(ZReflection::Interface* interface, const char* name)
{
    ZUtils::Ptr<ZReflection::Method> method;
    // Finding nothing is a normal answer to this question, so the lookup runs with kFailure
    // suppressed.
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    return interface && ZUtils::succeeded(interface->getMethod(name, 0u, method.put()));
}

// Reads a property through its getter ("get" + Name) with the result as out argument;
// a negative answer of the getter makes the result null.
void readThroughGetter(Frame* frame, Value* result)
{
    // The getter's return value needs a place of its own, because the property itself arrives in
    // `result` as the out argument.
    ZUtils::Ptr<Value> answer = newValue();
    Value* arguments[] = {result};
    callMethod(frame, answer.get(), ("get" + withUpperFirst(frame->name())).c_str(), 1, arguments, false);
    ZUtils::Ptr<Class> type = typeOf(answer.get());
    // An integer answer of -1 turns the result into null, while 0 or more keeps what the getter
    // delivered. Answers of another type are not judged.
    if (type && type->typeChar() == 'i' && answer->toInt() < 0)
        result->setNull();
}

// Assigns through "set" + Name, or reads; false when the call was an assignment.
bool assignProperty(Frame* frame)
{
    // No arguments means a read, which is left to the caller by returning false. With arguments
    // the whole list goes to the setter and true tells the caller that nothing is left to do, even
    // if callMethod has raised an error.
    if (frame->argumentCount() == 0)
        return false;
    ZUtils::Ptr<Value> result = resultOf(frame);
    callMethod(frame, result.get(), ("set" + withUpperFirst(frame->name())).c_str(), frame->argumentCount(),
               frame->arguments(), false);
    return true;
}

// The answer may be empty, so it has to be tested before use, as init does.
ZUtils::Ptr<ZStore::DatabaseManager> databaseManager()
{
    ZStore::CDatabaseManager manager;
    return ZUtils::Ptr<ZStore::DatabaseManager>(manager.get());
}

} // namespace

ZUtils::Ptr<Class> programOf(Frame* frame)
{
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    return program;
}

// The result may be empty; index puts a scratch value in its place in that case.
ZUtils::Ptr<Value> resultOf(Frame* frame)
{
    ZUtils::Ptr<Value> result;
    frame->result(result.put());
    return result;
}

void wrapAs(ZUtils::Unknown* object, Class* program, Value* value)
{
    theBinding()->wrapObjectAs(object, program, value);
}

// Finds the method by name, checks the argument count, gets the interface pointer and marshals the
// call. Each early return leaves `result` as it was. `quiet` silences only the missing method: a
// wrong argument count or a missing interface is still reported.
void callMethod(Frame* frame, Value* result, const char* name, uint32_t argc, Value** argv, bool quiet)
{
    ZReflection::Interface* interface = interfaceOf(frame);
    ZUtils::Ptr<Class> program = programOf(frame);
    // The frame's member index selects among methods of the same name. Negative values count as 0:
    // -1 asks for the first, 2 for index 2.
    const int32_t choice = frame->memberIndex() > 0 ? frame->memberIndex() : 0;
    ZUtils::Ptr<ZReflection::Method> method;
    {
        // The inner block ends the suppression right after the lookup, so errors during the call
        // itself are still heard.
        ZUtils::ErrorSuppression notFound(ZUtils::kFailure);
        if (interface)
            interface->getMethod(name, static_cast<uint32_t>(choice), method.put());
    }
    if (!method) {
        if (!quiet)
            Frame::errorf(frame, "cannot find method %s.%s with %u arguments", program->getName(), name, argc);
        return;
    }
    // The counts must match exactly, since the reflected description is followed argument by
    // argument.
    if (method->getArgumentCount() != argc) {
        Frame::errorf(frame, "invalid method %s.%s called with %u arguments", program->getName(), name, argc);
        return;
    }
    ZUtils::Unknown* object = engineObjectOf(frame);
    // A context without an engine object ends the call without an error message.
    if (!object)
        return;
    ZUtils::UUID iid;
    void* pointer = nullptr;
    // The method belongs to one interface, so it has to be invoked on exactly that interface's
    // pointer and not on the pointer the value happens to hold. The query also adds a reference,
    // which is given back after the call.
    if (ZUtils::failed(interface->getIID(iid)) || ZUtils::failed(object->queryInterface(iid, &pointer)) || !pointer) {
        Frame::errorf(
            frame, "failed to call method %s.%s, the context does not implement %s (bogus implementation declaration?)",
            program->getName(), name, interface->getFullName());
        return;
    }
    Marshaller marshaller(frame, true);
    marshaller.invoke(method.get(), pointer, argc, argv, result);
    static_cast<ZUtils::Unknown*>(pointer)->release();
}

// Turns the symbol of an attribute into its script name: "ZScene::AttrColor" loses its prefix and
// becomes "color". A name without a known prefix is kept unchanged, and an attribute without a
// symbol name gives an empty text. attributeNamed goes the opposite way.
std::string attributeName(ZShell::Attribute* attribute)
{
    ZUtils::CSymbolManager symbols;
    const char* name = symbols ? symbols->name(attribute->getId()) : nullptr;
    std::string text = name ? name : "";
    // The size test leaves a name that consists of the prefix alone untouched, so text[0] exists
    // after the cut. At most one prefix is removed.
    for (const char* prefix : kAttributePrefixes)
        if (text.rfind(prefix, 0) == 0 && text.size() > strlen(prefix)) {
            text = text.substr(strlen(prefix));
            if (text[0] >= 'A' && text[0] <= 'Z')
                text[0] = static_cast<char>(text[0] - 'A' + 'a');
            break;
        }
    return text;
}

// Tries the name as written, then with each prefix: "color" is looked up as "color",
// "ZScene::AttrColor" and "ZDraw::StateColor". The first hit wins, so a full symbol name goes
// before the short form.
ZUtils::Ptr<ZShell::Attribute> attributeNamed(ZShell::AttributeProvider* provider, const char* name)
{
    ZUtils::CSymbolManager symbols;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (!symbols)
        return attribute;
    // Several spellings are tried in turn, so a provider lacking one of them is no error.
    ZUtils::ErrorSuppression quiet(ZShell::kNoSuchAttribute);
    auto find = [&](const std::string& text) {
        // A text that is no known symbol cannot name an attribute, so the provider is not asked.
        const uint32_t id = symbols->lookup(text.c_str());
        if (id != ZUtils::kSymbolInvalid)
            provider->getAttribute(id, 0, attribute.put());
        return static_cast<bool>(attribute);
    };
    if (find(name))
        return attribute;
    for (const char* prefix : kAttributePrefixes)
        if (find(prefix + withUpperFirst(name)))
            return attribute;
    return attribute;
}

namespace InterfaceProgram {

void method(Frame* frame)
{
    ZUtils::Ptr<Value> result = resultOf(frame);
    callMethod(frame, result.get(), reflectedName(frame->name()), frame->argumentCount(), frame->arguments(), false);
}

// With arguments, "size" calls "setSize". Without, a reflected method called "size" is preferred
// and "getSize" with an out argument is used only when there is none.
void property(Frame* frame)
{
    if (assignProperty(frame))
        return;
    if (hasMethodNamed(interfaceOf(frame), frame->name())) {
        method(frame);
        return;
    }
    readThroughGetter(frame, resultOf(frame).get());
}

// Symbols reach property as plain integers, so an integer read is given the symbol type
// afterwards. Assignments, and reads that ended in null or another type, are left alone.
void symbolProperty(Frame* frame)
{
    property(frame);
    ZUtils::Ptr<Value> result = resultOf(frame);
    ZUtils::Ptr<Class> type = typeOf(result.get());
    if (frame->argumentCount() == 0 && result && type && type->typeChar() == 'i') {
        // The data of a symbol value is a pointer to its id, not the id itself, hence the local
        // whose address is passed.
        const int32_t id = result->toInt();
        Value::setTyped(result.get(), 'S', reinterpret_cast<DataWord>(&id));
    }
}

void enumerationProperty(Frame* frame)
{
    if (assignProperty(frame))
        return;
    ZUtils::Ptr<Value> result = resultOf(frame);
    // The result must be an array before the getter runs: the Marshaller unpacks an enumerator
    // only into a value that already holds an array, and appends the items to it.
    Value::initAs(result.get(), 'a');
    readThroughGetter(frame, result.get());
}

void constant(Frame* frame)
{
    ZReflection::Interface* interface = interfaceOf(frame);
    ZUtils::Ptr<ZReflection::Constant> found;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (interface)
            interface->getConstant(reflectedName(frame->name()), found.put());
    }
    if (!found) {
        Frame::errorf(frame, "cannot find method %s.%s", programOf(frame)->getName(), frame->name());
        return;
    }
    resultOf(frame)->setInt(found->getValue());
}

// Looks the object up by the stored name in argument 0. A missing name, a missing manager or an
// unknown name each make the result null without raising an error.
void init(Frame* frame)
{
    ZUtils::Ptr<Value> result = resultOf(frame);
    const char* name = frame->argumentCount() > 0 ? frame->arguments()[0]->toString() : nullptr;
    ZReflection::Interface* interface = interfaceOf(frame);
    ZUtils::UUID iid;
    // The database manager is asked for only when there is a name to look up.
    ZUtils::Ptr<ZStore::DatabaseManager> manager = name ? databaseManager() : nullptr;
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (manager && interface && ZUtils::succeeded(interface->getIID(iid))) {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        manager->getObjectByName(name, iid, object.putVoid());
    }
    if (object)
        wrapAs(object.get(), programOf(frame).get(), result.get());
    else
        result->setNull();
}

// First tries the reflected interface of the target program, then the built-in kinds by type
// character. A success on either way holds the same engine object under another program.
void cast(Frame* frame)
{
    ZUtils::Ptr<Value> result = resultOf(frame);
    ZUtils::Ptr<Class> program = programOf(frame);
    Value* argument = frame->argumentCount() > 0 ? frame->arguments()[0] : nullptr;
    ZUtils::Ptr<Class> argumentType = typeOf(argument);
    if (!argumentType || argumentType->typeChar() != 'p') {
        Frame::errorf(frame, "wrong type for argument 1: expected: program, got: %s",
                      argument ? Object::typeName(argument) : "nothing");
        return;
    }
    // The data of a program value is the Class pointer itself; it may be null, which the code
    // below allows for.
    auto* target = reinterpret_cast<Class*>(argument->getData());
    ZUtils::Unknown* object = engineObjectOf(frame);
    ZUtils::UUID iid;
    if (ReflectedHook* hook = registry().findHook(target); hook && hook->interface && object) {
        void* pointer = nullptr;
        if (ZUtils::succeeded(hook->interface->getIID(iid)) &&
            ZUtils::succeeded(object->queryInterface(iid, &pointer)) && pointer) {
            // The value has to take the pointer before the reference from the query is released.
            // The wrapper's program is the target, not the program of the frame.
            wrapAs(static_cast<ZUtils::Unknown*>(pointer), target, result.get());
            static_cast<ZUtils::Unknown*>(pointer)->release();
            return;
        }
    }
    // Also reached when the target has a hook but the object lacks its interface. A null target
    // gives 0 and takes the default branch.
    const int32_t typeChar = target ? target->typeChar() : 0;
    switch (typeChar) {
    case 'F':
        iid = Function::kIID;
        break;
    case 'a':
    case 'u':
        iid = Array::kIID;
        break;
    case 'm':
        iid = Mapping::kIID;
        break;
    case 'p':
        iid = Class::kIID;
        break;
    // These kinds have no interface to ask for, so the choice adds no id here.
    case 'i':
    case 'f':
    case 's':
        break;
    default: {
        ZUtils::Ptr<Thread> thread;
        frame->thread(thread.put());
        // For any other kind the cast goes on only while the thread carries kCasting. Otherwise it
        // ends here, with neither an error nor a change to the result.
        if (!(thread->flags() & Thread::kCasting))
            return;
        break;
    }
    }
    void* pointer = nullptr;
    // A null id means there is nothing to query, which leads straight to the error below.
    if (object && !iid.isNull() && ZUtils::succeeded(object->queryInterface(iid, &pointer)) && pointer) {
        Value::setTyped(result.get(), typeChar, reinterpret_cast<DataWord>(pointer));
        static_cast<ZUtils::Unknown*>(pointer)->release();
        return;
    }
    result->setNull();
    Frame::errorf(frame, "cannot cast %s to %s", program->getName(), target ? target->getName() : "");
}

void iid(Frame* frame)
{
    ZReflection::Interface* interface = interfaceOf(frame);
    ZUtils::UUID id;
    // Without an interface the id keeps its default value, and the script still gets a UUID.
    if (interface)
        interface->getIID(id);
    Value::setNamed(resultOf(frame).get(), "ZUtils.UUID", reinterpret_cast<DataWord>(&id));
}

void isNull(Frame* frame)
{
    resultOf(frame)->setInt(engineObjectOf(frame) ? 0 : 1);
}

// Another object is compared by identity. For other types the other operand's own "`==" decides,
// and if it has none the raw data words are compared. An operand without a type leaves the result
// unset.
void equals(Frame* frame)
{
    ZUtils::Ptr<Value> result = resultOf(frame);
    Value* other = frame->argumentCount() > 0 ? frame->arguments()[0] : nullptr;
    ZUtils::Ptr<Class> otherType = typeOf(other);
    if (!otherType)
        return;
    if (otherType->typeChar() == 'x') {
        // One object can be reached through different interface pointers, so both sides are first
        // queried for ZUtils.Unknown, whose pointer is the same for the same object. The returned
        // pointer is only compared, never used. Two null objects count as equal.
        auto identity = [](DataWord data) {
            ZUtils::Ptr<ZUtils::Unknown> base;
            if (data)
                base.query(reinterpret_cast<ZUtils::Unknown*>(data));
            return base.get();
        };
        result->setInt(identity(frame->objectData()) == identity(other->getData()) ? 1 : 0);
        return;
    }
    ZUtils::Ptr<Value> self;
    frame->objectContext(self.put());
    if (Object::invokeWithArgument(other, "`==", result.get(), self.get()) == kNotFound)
        result->setInt(other->getData() == frame->objectData() ? 1 : 0);
}

void create(Frame*) {}

// Builds the program name followed by the stored name in quotes, as in Some.Program("lamp"), or
// Some.Program() for an object without one. An object that reports a class id known to the
// registry is shown under its component program rather than the interface program.
void describe(Frame* frame)
{
    ZUtils::Ptr<Value> context;
    frame->objectContext(context.put());
    ZUtils::Ptr<Class> program = context ? typeOf(context.get()) : programOf(frame);
    ZUtils::Unknown* object = engineObjectOf(frame);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ZIO::PersistentInfo info{};
    if (object && ZUtils::succeeded(persistent.query(object)) &&
        ZUtils::succeeded(persistent->getPersistentInfo(&info)))
        if (Class* component = registry().findComponentProgram(info.clsid))
            program = component;
    std::string text = std::string(program ? program->getName() : "") + "(";
    const char* stored = storedObjectName(object);
    if (stored && *stored)
        text += std::string("\"") + stored + "\"";
    text += ")";
    resultOf(frame)->setString(text.c_str());
}

// Reads with one argument and assigns with two. The next source is asked only while the outcome is
// kNotFound, so a member that exists but fails stops the search and is reported as a failure.
void index(Frame* frame)
{
    if (!Frame::checkArgumentType(frame, 0, "s"))
        return;
    const char* name = frame->arguments()[0]->toString();
    const bool assign = frame->argumentCount() >= 2;
    Value* assigned = assign ? frame->arguments()[1] : nullptr;
    ZUtils::Ptr<Value> result = resultOf(frame);
    // Reads need somewhere to land even when the frame wants no result.
    ZUtils::Ptr<Value> reply = result ? result : newValue();
    ZUtils::Ptr<Value> context;
    frame->objectContext(context.put());
    auto* program = dynamic_cast<ClassImpl*>(typeOf(context.get()).get());
    ZUtils::Result outcome = kNotFound;
    if (program)
        outcome = assign ? program->setMember(context.get(), name, true, assigned)
                         : program->getMember(context.get(), name, true, reply.get());
    ZUtils::Unknown* object = engineObjectOf(frame);
    Class* expected = nullptr;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (outcome == kNotFound && object && ZUtils::succeeded(provider.query(object)))
        if (ZUtils::Ptr<ZShell::Attribute> attribute = attributeNamed(provider.get(), name)) {
            // For attributes the direction flag means reading when true, hence the negation.
            Marshaller marshaller(frame, !assign);
            outcome = marshaller.accessAttribute(assign ? assigned : reply.get(), attribute.get());
            // The code is narrowed to kFailure so that it cannot pass for kNotFound, and the type
            // the attribute wanted is kept for the message.
            if (ZUtils::failed(outcome)) {
                expected = marshaller.castProgram();
                outcome = ZUtils::kFailure;
            }
        }
    if (outcome == kNotFound && object) {
        ZUtils::Ptr<Value> scriptObject = newValue();
        Value* arguments[] = {scriptObject.get()};
        // Quiet, because an interface without this method just has no script object.
        callMethod(frame, reply.get(), "getScriptObject", 1, arguments, true);
        ZUtils::Ptr<Class> valueProgram;
        frame->findProgram("ZScripting.Value", valueProgram.put());
        ZUtils::Ptr<Class> delivered = typeOf(scriptObject.get());
        // The class must be ZScripting.Value itself, not a derived one, since the data is then
        // read as a pointer to a Value.
        if (valueProgram && delivered.get() == valueProgram.get() && scriptObject->getData()) {
            auto* boxed = reinterpret_cast<Value*>(scriptObject->getData());
            ZUtils::Ptr<Class> boxedType = typeOf(boxed);
            outcome =
                assign ? boxedType->setMember(boxed, name, assigned) : boxedType->getMember(boxed, name, reply.get());
        }
    }
    // An assignment yields the assigned value, so it can be used inside a larger expression.
    if (ZUtils::succeeded(outcome)) {
        if (assign && result)
            Value::assign(result.get(), assigned);
        return;
    }
    // An unknown name is an error at once only when assigning. A read is handed to
    // markMissingMember together with the reply.
    if (outcome == kNotFound) {
        if (assign) {
            Frame::errorf(frame, "invalid member, %s->%s", Object::typeName(context.get()), name);
        } else {
            std::string text;
            markMissingMember(frame, context.get(), name, text, reply.get(), false);
        }
        return;
    }
    if (!assign) {
        Frame::errorf(frame, "invalid member, %s->%s", Object::typeName(context.get()), name);
        return;
    }
    // The message grows from the parts that are known, for instance "cannot assign A to B->color,
    // cannot cast to the expected type ZMath.Color4b".
    ZUtils::String text;
    text += "cannot assign ";
    if (assigned)
        text.printf("%s to ", Object::typeName(assigned));
    text.printf("%s->%s", Object::typeName(context.get()), name);
    if (expected)
        text.printf(", cannot cast to the expected type %s", expected->getName());
    Frame::errorf(frame, "%s", text.utf8());
}

void indices(Frame* frame)
{
    ZUtils::Ptr<Value> result = resultOf(frame);
    ZUtils::Ptr<Value> context;
    frame->objectContext(context.put());
    Value::initAs(result.get(), 'a');
    // `names` is the array held by the result, so what is appended below shows up in the answer
    // directly.
    ZUtils::Ptr<Array> names;
    names.query(reinterpret_cast<ZUtils::Unknown*>(result->getData()));
    ZUtils::Ptr<Class> program = typeOf(context.get());
    ZUtils::Ptr<ZUtils::StringCollector> memberNames;
    std::set<std::string> known;
    if (program && ZUtils::succeeded(program->getMemberNames(context.get(), memberNames.put()))) {
        // The collector is walked twice, first to remember the names and then to append them, so
        // it has to be reset in between.
        for (const std::string& name : ZUtils::textsOf(memberNames.get()))
            known.insert(name);
        memberNames->reset();
        appendStrings(memberNames.get(), names.get());
    }
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZUtils::UnknownCollector> attributes;
    ZUtils::Unknown* object = engineObjectOf(frame);
    // An object without attributes is no error; the script members listed so far are the answer.
    if (!object || ZUtils::failed(provider.query(object)) || ZUtils::failed(provider->getAttributes(attributes.put())))
        return;
    ZUtils::forEachOffering<ZShell::Attribute>(attributes.get(), [&](ZShell::Attribute* attribute) {
        const std::string name = attributeName(attribute);
        // insert reports false for a name already present, so an attribute that shares its name
        // with a script member is listed once.
        if (!name.empty() && known.insert(name).second) {
            ZUtils::Ptr<Value> element;
            names->append(element.put());
            element->setString(name.c_str());
        }
    });
}

} // namespace InterfaceProgram

} // namespace ZScripting
