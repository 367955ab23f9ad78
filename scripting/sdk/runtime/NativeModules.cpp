// Making native programs from member tables, and the frame helpers natives use to
// report errors and check their arguments.
#include "zscripting/NativeModules.h"

#include <stdarg.h>

#include <string>

#include "BindingImpl.h"
#include "RunningContext.h"
#include "ScriptingLog.h"
#include "zutils/String.h"

namespace ZScripting {

// Extends the program the binding already has under this name, or creates and registers a new one.
// When creation fails, mProgram stays null and nothing is registered.
ModuleBuilder::ModuleBuilder(Binding* binding, const char* name, const char* description, uint32_t flags, Class* module,
                             Class* const* parents, const MemberDefinition* members, ClassHook* hook)
{
    ClassDefinition definition{name, description, flags, module, parents, members, hook};
    if (ZUtils::failed(binding->getProgram(name, mProgram.put()))) {
        // A new program starts with its name alone and is registered before its members are
        // defined, so the single define() below serves a found and a new program alike.
        ClassDefinition named;
        named.name = name;
        mProgram = createClass(named);
        if (!mProgram)
            return;
        binding->registerProgram(mProgram.get(), name);
    }
    mProgram->define(&definition);
}

ZUtils::Ptr<Class> createClass(const ClassDefinition& definition)
{
    ZUtils::Ptr<ZClass> program;
    if (ZUtils::failed(program.create(kProgramClassId)))
        return nullptr;
    program->define(&definition);
    return ZUtils::Ptr<Class>(program.get());
}

ZUtils::Result defineMember(Class* program, const char* name, const char* description, const char* type,
                            NativeFunction function)
{
    // The empty second entry ends the table: no count is passed with it.
    const MemberDefinition members[] = {{name, description, type, function}, {}};
    ClassDefinition definition;
    definition.members = members;
    return program->define(&definition);
}

ZUtils::Result redefineMembers(Class* program, const MemberDefinition* table)
{
    ClassDefinition definition;
    definition.flags = kDefineReplace;
    definition.members = table;
    return program->define(&definition);
}

ZUtils::Result defineNestedClass(const NestedClassDefinition& entry, Class* module)
{
    ClassDefinition definition;
    definition.name = entry.name;
    definition.flags = kUncountedData;
    definition.module = module;
    definition.members = entry.members;
    // Declared outside the if so that the value found lives until createClass has run: parents
    // holds only a bare pointer taken from it.
    ZUtils::Ptr<Value> base;
    Class* parents[] = {nullptr, nullptr};
    if (entry.baseName) {
        base = newValue();
        if (ZUtils::succeeded(module->getMember(nullptr, entry.baseName, base.get()))) {
            ZUtils::Ptr<Class> type;
            base->getClass(type.put());
            // Only a value of type 'p' is taken as a class. A base that is not found or has
            // another type is no failure: the class is then made without parents.
            if (type->typeChar() == 'p') {
                parents[0] = reinterpret_cast<Class*>(base->getData());
                definition.parents = parents;
            }
        }
    }
    return createClass(definition) ? ZUtils::kSuccess : ZUtils::kFailure;
}

void Frame::errorf(Frame* frame, const char* format, ...)
{
    ZUtils::String text;
    va_list arguments;
    va_start(arguments, format);
    text.vprintf(format, arguments);
    va_end(arguments);
    ZUtils::Ptr<Thread> thread;
    frame->thread(thread.put());
    // ThreadImpl counts each error set, and its run() compares the count before and after the
    // native: that is how the call comes to return kScriptError.
    thread->setError(text.utf8());
}

bool Frame::checkArgumentType(Frame* frame, uint32_t index, const char* allowed)
{
    ZUtils::Ptr<Value> argument;
    frame->argument(index, argument.put());
    return checkValueType(frame, argument.get(), index, allowed);
}

bool Frame::checkValueType(Frame* frame, Value* value, uint32_t index, const char* allowed)
{
    ZUtils::Ptr<Class> type;
    // A null value matches no character, not even '0', and is reported as "nothing".
    if (value) {
        value->getClass(type.put());
        for (const char* c = allowed; *c; ++c)
            if (*c == type->typeChar())
                return true;
    }
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    ZUtils::String text;
    text.printf("%s.%s, wrong type for argument %u: expected: ", program ? program->getName() : "", frame->name(),
                index + 1);
    // Tells whether a name was printed yet, not whether this is the first character: with "0s" the
    // '0' is skipped and the name of type 's' still gets no leading bar.
    bool first = true;
    for (const char* c = allowed; *c; ++c) {
        ZUtils::Ptr<Class> expected;
        // A '0' is accepted by the match above but left out of the message, as is a character
        // without a primitive type.
        if (*c == '0' || ZUtils::failed(theBinding()->getPrimitiveType(*c, expected.put())))
            continue;
        text.printf("%s%s", first ? "" : "|", expected->getName());
        first = false;
    }
    text.printf(", got: %s", type ? type->getName() : "nothing");
    ZUtils::Ptr<Thread> thread;
    frame->thread(thread.put());
    thread->setError(text.utf8());
    return false;
}

bool Frame::checkArgumentCount(Frame* frame, uint32_t count)
{
    // Only a lower bound: with a count of 2, three arguments pass and one fails.
    if (frame->argumentCount() >= count)
        return true;
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    errorf(frame, "%s.%s() expects at least %u argument%s.", program ? program->getName() : "", frame->name(), count,
           count > 1 ? "s" : "");
    return false;
}

bool Frame::checkArgumentClass(Frame* frame, uint32_t index, Class* expected)
{
    // Without this return a missing argument, whose type stays null, would compare equal to a null
    // class below and pass.
    if (!expected)
        return false;
    ZUtils::Ptr<Value> argument;
    ZUtils::Ptr<Class> type;
    if (ZUtils::succeeded(frame->argument(index, argument.put())))
        argument->getClass(type.put());
    // The type objects themselves are compared, so a value of a class derived from the expected
    // one does not match.
    if (type.get() == expected)
        return true;
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    errorf(frame, "%s.%s, wrong type for argument %u: expected: %s, got: %s", program ? program->getName() : "",
           frame->name(), index + 1, expected->getName(), type ? type->getName() : "nothing");
    return false;
}

} // namespace ZScripting
