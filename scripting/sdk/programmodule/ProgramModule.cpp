/*
 * Lets scripts examine inheritance between programs: a yes or no test, a flat list of parents and
 * a nested tree. Each function checks its argument count and types before it reads a Class pointer
 * out of a value, and the list and the tree both get their parents from writeParents.
 */
#include "ModuleLoader.h"
#include "zscripting/NativeModules.h"

#include "builtins/NativeCall.h"
#include "builtins/ProgramMembers.h"

namespace ZScripting {

namespace {

// The cast itself checks nothing, so callers must first have confirmed type "p" for this index.
Class* programArgument(const Call& call, uint32_t index)
{
    return reinterpret_cast<Class*>(call.argument(index)->getData());
}

void inherits(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 0, "p") ||
        !Frame::checkArgumentType(frame, 1, "p"))
        return;
    call.result->setInt(Class::inherits(programArgument(call, 0), programArgument(call, 1)) ? 1 : 0);
}

void inheritList(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "p"))
        return;
    writeParents(programArgument(call, 0), call.result.get());
}

// [program, tree of the first parent, tree of the second parent, ...]
void writeTree(Class* program, Value* result)
{
    // Recurses once per parent, each call filling a newly appended slot: if C inherits B and B
    // inherits A, the result is [C, [B, [A]]]. A program without parents gives a one-element array
    // and ends the recursion, and an ancestor reached by two paths appears in both branches.
    answerNewArray(result, [&](Array* tree) {
        Value::setTyped(appendElement(tree).get(), 'p', reinterpret_cast<DataWord>(program));
        ZUtils::Ptr<Value> parents = freshValue();
        writeParents(program, parents.get());
        ZUtils::Ptr<Array> list = arrayOf(parents.get());
        for (uint32_t i = 0; list && i < list->size(); ++i)
            writeTree(reinterpret_cast<Class*>(elementAt(list.get(), i)->getData()), appendElement(tree).get());
    });
}

void inheritTree(Frame* frame)
{
    Call call(frame);
    if (!Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "p"))
        return;
    writeTree(programArgument(call, 0), call.result.get());
}

const MemberDefinition kModuleMembers[] = {{"inherits", nullptr, "(program, program:int)", inherits},
                                           {"inherit_tree", nullptr, "(program:array)", inheritTree},
                                           {"inherit_list", nullptr, "(program:array(program))", inheritList},
                                           {}};

} // namespace

ZUtils::Result ProgramLoader::install(bool, Binding* binding)
{
    ModuleBuilder module(binding, "Program", nullptr, 0, nullptr, nullptr, kModuleMembers, nullptr);
    return module.program() ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZScripting
