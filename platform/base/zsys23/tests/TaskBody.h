// A cooperative task's body made from a lambda, so that each test states its tasks in
// place: ZIF_CreateTaskCoop(&TaskBody::entry, &body, &task, name).
#pragma once

#include <functional>

namespace ZSysTest {

struct TaskBody {
    std::function<void()> run;
    static int entry(void* self)
    {
        static_cast<TaskBody*>(self)->run();
        return 0;
    }
};

} // namespace ZSysTest
