#include "NetworkTask.h"

namespace ZNet {

NetworkTask& NetworkTask::instance()
{
    static NetworkTask* sTask = new NetworkTask;
    return *sTask;
}

} // namespace ZNet
