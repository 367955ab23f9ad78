// Where running code finds its script thread and its binding.
#pragma once

#include <stdint.h>

#include "zscripting/Runtime.h"

namespace ZScripting {

class BindingImpl;
class ThreadImpl;

// The script thread of the calling cooperative task, made on first use; not counted.
ThreadImpl* runningThread();
// The top of the running thread's binding stack, else the process-wide default
// binding; not counted.
BindingImpl* theBinding();
// The type object of a primitive type character of the running binding (not counted);
// null for a character without one.
Class* primitiveType(int32_t typeChar);

} // namespace ZScripting
