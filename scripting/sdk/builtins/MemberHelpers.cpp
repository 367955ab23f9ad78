/*
 * Reads and writes members of script values by name, words the errors for missing ones, and builds
 * lists and printed text. An access starts in resolveAccess, which finds the object, name and new
 * value or lets the object's own member answer; indexValue and indexAssignValue then check these
 * and go on to readOwnMember or assignNamedMember. Several script errors are raised on the frame
 * while the answer stays kSuccess, so success does not prove that a member was read or written.
 * PrintedElements collects its text over add calls made in index order, and close ends it.
 */
#include "builtins/MemberHelpers.h"

#include <string.h>

#include "builtins/NativeCall.h"
#include "zutils/EnumWalk.h"

namespace ZScripting {

namespace {

bool isPredefFrame(Frame* frame)
{
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    return program && strcmp(program->getName(), "predef") == 0;
}

// The parts of a member access by name: the object, the name and the rest.
struct Access {
    Value* object = nullptr;
    std::string name;
    Value* value = nullptr; // the new value of a write
    bool predef = false;
};

// Steps 1 and 2 of both accesses; false when the access ended (with `answer`).
bool resolveAccess(Frame* frame, uint32_t count, Value** arguments, Value* result, bool write, Access& access,
                   ZUtils::Result& answer)
{
    // Stays kSuccess when the argument count is wrong: the raised message reports that error, not
    // the answer.
    answer = ZUtils::kSuccess;
    ZUtils::Ptr<Value> self;
    const uint32_t predefCount = write ? 2 : 1;
    // In predef the object is "this", so a read has one argument (the name) and a write two (name,
    // value). With any other count a predef frame takes the general form below, where argument 0
    // is the object.
    if (count == predefCount && isPredefFrame(frame)) {
        frame->objectContext(self.put());
        access.object = self.get();
        access.predef = true;
        const char* text = arguments[0]->toString();
        access.name = text ? text : "";
        access.value = write ? arguments[1] : nullptr;
        return access.object != nullptr;
    }
    if (count < predefCount + 1) {
        Frame::errorf(frame, "Too few arguments to %s", frame->name());
        return false;
    }
    access.object = arguments[0];
    ZUtils::Ptr<Class> program;
    frame->program(program.put());
    // When the object's type is the frame's own program, asking it for a member of this name would
    // look up the same type again, so the offer is made to other types. The object is dropped from
    // the arguments it gets.
    if (typeOf(access.object).get() != program.get()) {
        answer = Value::invoke(access.object, frame->name(), count - 1, arguments + 1, result);
        // Anything but kNotFound ends the access, a failure included; the member has then dealt
        // with the result itself.
        if (answer != kNotFound)
            return false;
        answer = ZUtils::kSuccess;
    }
    const char* text = arguments[1]->toString();
    access.name = text ? text : "";
    access.value = write ? arguments[2] : nullptr;
    return true;
}

} // namespace

// Asks a's "`==" first, then b's with the operands swapped. When neither type has one, the values
// are equal if their data words are the same.
ZUtils::Result Object::equals(Value* a, Value* b, Value* result)
{
    ZUtils::Result answer = Object::invokeWithArgument(a, "`==", result, b);
    if (answer != kNotFound)
        return answer;
    answer = Object::invokeWithArgument(b, "`==", result, a);
    if (answer != kNotFound)
        return answer;
    return result->setInt(a->getData() == b->getData());
}

// The "_equal" answer itself is dropped: any outcome but kNotFound, even a failure, stops the
// search, and the last resort is equals.
void Object::equalsStructurally(Value* a, Value* b, Value* result)
{
    if (Object::invokeWithArgument(a, "_equal", result, b) != kNotFound)
        return;
    if (Object::invokeWithArgument(b, "_equal", result, a) != kNotFound)
        return;
    equals(a, b, result);
}

ZUtils::Result indexValue(Frame* frame, uint32_t count, Value** arguments, Value* result)
{
    Access access;
    ZUtils::Result answer;
    if (!resolveAccess(frame, count, arguments, result, false, access, answer))
        return answer;
    if (typeCharOf(access.object) == '0') {
        Frame::errorf(frame, "Indexing a null value");
        return ZUtils::kSuccess;
    }
    // The predef form has a single argument, the name, so there is no argument 1 to check.
    if (!access.predef && !Frame::checkValueType(frame, arguments[1], 1, "s"))
        return ZUtils::kSuccess;
    answer = readOwnMember(access.object, access.name.c_str(), result);
    if (answer != kNotFound)
        return answer;
    std::string text;
    markMissingMember(frame, access.object, access.name.c_str(), text, result, false);
    // The text stays empty for kinds markMissingMember does not describe, such as a mapping; their
    // miss gives a null result and kNotFound without a message.
    if (!text.empty())
        Frame::errorf(frame, "%s", text.c_str());
    return answer;
}

ZUtils::Result indexAssignValue(Frame* frame, uint32_t count, Value** arguments, Value* result)
{
    Access access;
    ZUtils::Result answer;
    if (!resolveAccess(frame, count, arguments, result, true, access, answer))
        return answer;
    if (Value::isFalse(access.object)) {
        Frame::errorf(frame, "Indexing the NULL value");
        return ZUtils::kSuccess;
    }
    if (!access.predef && !Frame::checkValueType(frame, arguments[1], 1, "s"))
        return ZUtils::kSuccess;
    return assignNamedMember(frame, access.object, access.name.c_str(), access.value, result);
}

ZUtils::Result assignNamedMember(Frame* frame, Value* object, const char* name, Value* value, Value* result)
{
    const ZUtils::Result answer = writeOwnMember(object, name, value);
    if (ZUtils::succeeded(answer)) {
        // The result changes after a successful write and not otherwise, and it may be null when
        // the caller wants no value.
        if (result)
            Value::assign(result, value);
    } else if (answer == kNotFound) {
        Frame::errorf(frame, "assigning %s with unknown index '%s'", Object::typeName(object), name);
    } else {
        Frame::errorf(frame, "cannot assign index '%s' of %s", name, Object::typeName(object));
    }
    return answer;
}

// Appends to `text`, so earlier content stays in front. For member "x", a value held in variable
// "v" gives "invalid member, v->x"; without a variable name the type's name is used, as in
// "invalid member, T.x".
void describeMissingMember(Value* value, std::string& text, Frame* frame, const char* name, bool isCall)
{
    const char* variable = frame ? frame->variableNameOf(value) : nullptr;
    char piece[512];
    if (Value::isFalse(value)) {
        // Either format takes exactly one string, the name; a piece that would pass 511 characters
        // is cut off.
        snprintf(piece, sizeof piece, isCall ? "calling '%s' on null" : "null does not have a member '%s'", name);
        text += piece;
        if (variable && *variable) {
            snprintf(piece, sizeof piece, ", %s->%s", variable, name);
            text += piece;
        }
        return;
    }
    text += isCall ? "invalid method, " : "invalid member, ";
    if (variable && *variable) {
        text += variable;
        text += "->";
    } else {
        ZUtils::Ptr<Class> type = typeOf(value);
        text += type ? type->getName() : "";
        text += ".";
    }
    text += name;
}

int32_t reportMissingMember(Frame* frame, Value* value, const char* name, bool isCall)
{
    std::string text;
    describeMissingMember(value, text, frame, name, isCall);
    // The text goes in as an argument, since a percent sign in a member name would otherwise be
    // read as a format.
    Frame::errorf(frame, "%s", text.c_str());
    return 0;
}

void markMissingMember(Frame* frame, Value* value, const char* name, std::string& text, Value* result, bool isCall)
{
    switch (typeCharOf(value)) {
    case '0':
    case 'f':
    case 'i':
    case 's':
        describeMissingMember(value, text, frame, name, isCall);
        break;
    default:
        break;
    }
    if (result)
        result->setNull();
}

std::vector<std::string> memberNames(Class* program, Value* object)
{
    ZUtils::Ptr<ZUtils::StringCollector> collector;
    if (!program || ZUtils::failed(program->getMemberNames(object, collector.put())))
        return {};
    return ZUtils::textsOf(collector.get());
}

void appendItem(Array* array, const std::string& name, Value* value)
{
    // The new element is turned into a mapping in place, so the two stores below fill the array's
    // own element.
    ZUtils::Ptr<Mapping> item = newMapping(appendElement(array).get());
    ZUtils::Ptr<Value> key = freshValue();
    key->setString(name.c_str());
    storeNamed(item.get(), "key", key.get());
    storeNamed(item.get(), "value", value);
}

void appendStrings(ZUtils::StringCollector* strings, Array* array)
{
    if (!strings || !array)
        return;
    ZUtils::forEachItem(strings, [&](const char* text) { appendElement(array)->setString(text); });
}

void indentLines(std::string& text, size_t count)
{
    // The search goes on behind the inserted blanks. With count 4 and a newline at 1, blanks fill
    // 2 to 5 and the search resumes at 6, so a newline that directly followed the first is still
    // found there.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1 + count))
        text.insert(at + 1, count, ' ');
}

bool verbosePrinting(Frame* frame)
{
    // Argument 1 may be read only after this count check.
    if (frame->argumentCount() < 2)
        return false;
    ZUtils::Ptr<Mapping> options = mappingOf(frame->arguments()[1]);
    if (!options)
        return false;
    ZUtils::Ptr<Value> key = freshValue();
    key->setString("verbose");
    ZUtils::Ptr<Value> verbose;
    return ZUtils::succeeded(options->find(key.get(), verbose.put())) && verbose && !Value::isFalse(verbose.get());
}

std::string printedText(Value* value, uint32_t count, Value** arguments)
{
    ZUtils::Ptr<Class> type = typeOf(value);
    const char* text = type ? type->describe(value, count, arguments) : nullptr;
    return text ? text : "";
}

// Needs the indexes 0 to mCount - 1 in order, because the comma depends on the index and not on
// what was added. Opening "(", elements "1" and "2" and closing ")" give "(1, 2 )" in the short
// form.
void PrintedElements::add(uint32_t index, const std::string& element)
{
    if (mVerbose) {
        if (index == 0)
            mText += " /* " + std::to_string(mCount) + (mCount > 1 ? " elements */" : " element */");
        mText += "\n";
    }
    mText += element;
    if (index + 1 < mCount)
        mText += ",";
    if (!mVerbose)
        mText += " ";
}

std::string PrintedElements::close(const char* closing)
{
    if (mVerbose) {
        // Indents before the last newline is added, so the closing text stays at the left edge.
        // Newlines inside an element move too, which sets a nested container four blanks deeper
        // per level.
        indentLines(mText, 4);
        mText += "\n";
    }
    return mText + closing;
}

} // namespace ZScripting
