#include "ObjectMembers.h"

#include "builtins/MemberHelpers.h"
#include "builtins/NativeCall.h"

namespace ZScripting {

namespace {

// "[]" and "->": the member named by argument 0. The read goes past the object's own
// "->" member, which may itself index "this" by name.
void objectIndex(Frame* frame)
{
    Call call(frame);
    if (!call.self || !Frame::checkArgumentCount(frame, 1) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    const char* name = call.argument(0)->toString();
    if (readOwnMember(call.self.get(), name, call.result.get()) != kNotFound)
        return;
    call.result->setNull();
    reportMissingMember(frame, call.self.get(), name, false);
}

// "[]=" and "->=": writes the member named by argument 0 with argument 1.
void objectIndexAssign(Frame* frame)
{
    Call call(frame);
    if (!call.self || !Frame::checkArgumentCount(frame, 2) || !Frame::checkArgumentType(frame, 0, "s"))
        return;
    assignNamedMember(frame, call.self.get(), call.argument(0)->toString(), call.argument(1), call.result.get());
}

void objectItems(Frame* frame)
{
    Call call(frame);
    if (!call.self)
        return;
    answerNewArray(call.result.get(), [&](Array* array) {
        for (const std::string& name : memberNames(typeOf(call.self.get()).get(), call.self.get())) {
            ZUtils::Ptr<Value> value = freshValue();
            if (readOwnMember(call.self.get(), name.c_str(), value.get()) == kNotFound)
                value->setNull();
            appendItem(array, name, value.get());
        }
    });
}

} // namespace

const MemberDefinition kObjectBuiltIns[] = {
    {"`[]", "index", "(mixed:mixed)", objectIndex}, {"`[]=", "indexAssign", "(mixed, mixed:mixed)", objectIndexAssign},
    {"`->", "index", "(mixed:mixed)", objectIndex}, {"`->=", "indexAssign", "(mixed,mixed:mixed)", objectIndexAssign},
    {"_items", nullptr, "(:array)", objectItems},   {}};

} // namespace ZScripting
