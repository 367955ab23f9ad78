#include "ProgramMembers.h"

#include <string>
#include <vector>

#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"
#include "runtime/RunningContext.h"
#include "zutils/EnumWalk.h"

namespace ZScripting {

namespace {

// The program a program value holds (null for a value of another type).
Class* heldProgram(const Call& call)
{
    if (!call.self || typeCharOf(call.self.get()) != 'p')
        return nullptr;
    return reinterpret_cast<Class*>(call.self->getData());
}

// The names of "_indices": the program type's own members, then the program's.
std::vector<std::string> programValueNames(const Call& call, Class* program)
{
    std::vector<std::string> names = memberNames(typeOf(call.self.get()).get());
    std::vector<std::string> own = memberNames(program);
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

ZUtils::Ptr<Value> stringOf(const std::string& text)
{
    ZUtils::Ptr<Value> value = freshValue();
    value->setString(text.c_str());
    return value;
}

// The member `name` read on the program value (null when it has none).
ZUtils::Ptr<Value> programValueMember(const Call& call, const std::string& name)
{
    ZUtils::Ptr<Value> value = freshValue();
    if (ZUtils::failed(typeOf(call.self.get())->getMember(call.self.get(), name.c_str(), value.get())))
        value->setNull();
    return value;
}

void apply(Frame* frame)
{
    Call call(frame);
    Class* program = heldProgram(call);
    if (!program)
        return;
    frame->hide();
    const ZUtils::Result built = program->initObject(nullptr, call.count(), frame->arguments(), call.result.get());
    if (built == ZUtils::kFailure)
        Frame::errorf(frame, "calling %s.create failed (wrong number of parameters?)", program->getName());
    else if (built == kNotFound)
        Frame::errorf(frame, "No allocator for %s", program->getName());
    if (ZUtils::failed(built))
        call.result->setNull();
}

void programName(Frame* frame)
{
    Call call(frame);
    if (Class* program = heldProgram(call))
        call.result->setString(program->getName());
}

void programDescription(Frame* frame)
{
    Call call(frame);
    if (Class* program = heldProgram(call))
        call.result->setString(program->getDescription());
}

// Answers an array that `fill` fills for the program "this" holds.
template <class Fill>
void answerArray(Frame* frame, Fill fill)
{
    Call call(frame);
    Class* program = heldProgram(call);
    if (!program)
        return;
    answerNewArray(call.result.get(), [&](Array* array) { fill(call, program, array); });
}

void programIndices(Frame* frame)
{
    answerArray(frame, [](const Call& call, Class* program, Array* array) {
        const bool own = call.name() == std::string("indices");
        for (const std::string& name : own ? memberNames(program) : programValueNames(call, program))
            appendElement(array, stringOf(name).get());
    });
}

void programValues(Frame* frame)
{
    answerArray(frame, [](const Call& call, Class* program, Array* array) {
        for (const std::string& name : programValueNames(call, program))
            appendElement(array, programValueMember(call, name).get());
    });
}

void programItems(Frame* frame)
{
    answerArray(frame, [](const Call& call, Class* program, Array* array) {
        for (const std::string& name : programValueNames(call, program))
            appendItem(array, name, programValueMember(call, name).get());
    });
}

void programParents(Frame* frame)
{
    Call call(frame);
    if (Class* program = heldProgram(call))
        writeParents(program, call.result.get());
}

void programUri(Frame* frame)
{
    Call call(frame);
    Class* program = heldProgram(call);
    if (!program)
        return;
    ZUtils::Ptr<ZIO::MediaObject> source;
    if (ZUtils::succeeded(program->getSource(source.put())) && source && source->uri())
        call.result->setString(source->uri());
    else
        call.result->setNull();
}

} // namespace

void writeParents(Class* program, Value* result)
{
    answerNewArray(result, [&](Array* array) {
        ZUtils::Ptr<ZUtils::UnknownCollector> parents;
        if (ZUtils::succeeded(program->getParents(parents.put())))
            ZUtils::forEachOffering<Class>(parents.get(), [&](Class* parent) {
                Value::setTyped(appendElement(array).get(), 'p', reinterpret_cast<DataWord>(parent));
            });
    });
}

const MemberDefinition kProgramBuiltIns[] = {{"`()", "apply", "(...:object)", apply},
                                             {"_sprintf", nullptr, "(:string)", programName},
                                             {"_indices", nullptr, "(:array(string))", programIndices},
                                             {"_values", nullptr, "(:array)", programValues},
                                             {"_items", nullptr, "(:array)", programItems},
                                             {"name", "the name", "readonly string", programName},
                                             {"indices", "the indices", "readonly array(string)", programIndices},
                                             {"parents", "the parents", "readonly array(program)", programParents},
                                             {"uri", "the URI", "readonly string", programUri},
                                             {"_doc", nullptr, "(:string)", programDescription},
                                             {}};

} // namespace ZScripting
