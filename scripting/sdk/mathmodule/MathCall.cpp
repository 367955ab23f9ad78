/*
 * Fetches the parts of a script call once and tests its arguments for the member functions. The
 * constructor takes "this", the result and the own program from the frame into pointers that last
 * as long as the object. The is functions just answer yes or no, whereas needs and the check
 * functions also raise a script error through the frame, so a caller only has to return when they
 * fail.
 */
#include "mathmodule/MathCall.h"

#include <stdarg.h>
#include <stdio.h>

namespace ZScripting {

MathCall::MathCall(Frame* frame) : mFrame(frame)
{
    frame->objectContext(mSelf.put());
    frame->result(mResult.put());
    frame->program(mProgram.put());
}

const char* MathCall::programName() const
{
    return mProgram ? mProgram->getName() : "";
}

bool MathCall::needs(uint32_t needed) const
{
    if (count() >= needed)
        return true;
    Frame::errorf(mFrame, "%s.%s() expects at least %u argument%s.", programName(), mFrame->name(), needed,
                  needed > 1 ? "s" : "");
    return false;
}

// Compares program pointers, so a type merely related to the expected one doesn't match. A null
// program yields false, which lets isNamed pass on the outcome of a failed lookup.
bool MathCall::isOf(uint32_t index, Class* program) const
{
    if (index >= count() || !program)
        return false;
    ZUtils::Ptr<Class> type;
    argument(index)->getClass(type.put());
    return type.get() == program;
}

bool MathCall::isNamed(uint32_t index, const char* programName) const
{
    ZUtils::Ptr<Class> program;
    mFrame->findProgram(programName, program.put());
    return isOf(index, program.get());
}

bool MathCall::checkClass(uint32_t index, Class* program) const
{
    if (isOf(index, program))
        return true;
    // The actual type stays empty for an argument that wasn't given, so the message can still be
    // built. Arguments are numbered from 1 in the message: index 0 is reported as argument 1.
    const char* actual = "";
    ZUtils::Ptr<Class> type;
    if (index < count()) {
        argument(index)->getClass(type.put());
        actual = type ? type->getName() : "";
    }
    Frame::errorf(mFrame, "%s.%s, wrong type for argument %u: expected: %s, got: %s", programName(), mFrame->name(),
                  index + 1, program ? program->getName() : "", actual);
    return false;
}

bool MathCall::checkNamed(uint32_t index, const char* programName) const
{
    ZUtils::Ptr<Class> program;
    mFrame->findProgram(programName, program.put());
    if (program)
        return checkClass(index, program.get());
    Frame::errorf(mFrame, "%s.%s, wrong type for argument %u: expected: %s, got: %s", this->programName(),
                  mFrame->name(), index + 1, programName, "");
    return false;
}

Class* MathCall::findProgram(const char* name)
{
    // The program is kept in a member, so the returned pointer is meant for use until the next
    // findProgram call or the end of this object.
    mFound = nullptr;
    mFrame->findProgram(name, mFound.put());
    return mFound.get();
}

Class* MathCall::castTarget() const
{
    if (!needs(1) || !Frame::checkArgumentType(mFrame, 0, "p"))
        return nullptr;
    return reinterpret_cast<Class*>(argument(0)->getData());
}

void MathCall::refuseCast(Class* target) const
{
    Frame::errorf(mFrame, "cannot cast %s to %s", programName(), target ? target->getName() : "");
}

void MathCall::fail(const char* message) const
{
    Frame::errorf(mFrame, "%s", message);
}

void appendf(std::string& text, const char* format, ...)
{
    char buffer[64];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the length of the full text, not of the part that fitted. A text of 70
    // characters returns 70 but leaves 63 and the terminator in the buffer, so 63 are appended. A
    // negative return appends nothing.
    const int length = vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (length > 0)
        text.append(buffer,
                    static_cast<size_t>(length) < sizeof buffer ? static_cast<size_t>(length) : sizeof buffer - 1);
}

} // namespace ZScripting
