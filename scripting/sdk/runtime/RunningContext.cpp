/*
 * Finds the script thread, binding and primitive types for the calling cooperative task, starting
 * from its task id.
 */
#include "RunningContext.h"

#include "BindingImpl.h"
#include "InterpreterImpl.h"
#include "ThreadImpl.h"
#include "class/ClassImpl.h"
#include "types/PrimitiveTypes.h"
#include "zsys23.h"

namespace ZScripting {

ThreadImpl* runningThread()
{
    return InterpreterImpl::instance()->threadFor(ZIF_CurrentTaskIdCoop(), nullptr, nullptr);
}

BindingImpl* theBinding()
{
    InterpreterImpl* interpreter = InterpreterImpl::instance();
    if (BindingImpl* top = interpreter->threadFor(ZIF_CurrentTaskIdCoop(), nullptr, nullptr)->topBinding())
        return top;
    return interpreter->defaultBinding();
}

Class* primitiveType(int32_t typeChar)
{
    // No type for '0' means the table is not filled yet; theBinding() is called for its effect
    // alone.
    if (!PrimitiveTypes::of('0'))
        theBinding();
    return PrimitiveTypes::of(typeChar);
}

} // namespace ZScripting
