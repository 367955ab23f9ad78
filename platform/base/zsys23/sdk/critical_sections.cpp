// Critical sections: recursive mutexes between operating-system threads. Cooperative
// tasks share one thread, so they never block each other here, as on the original
// platform where a critical section is owned by a thread.
#include "zsys23.h"

#include "HandleTable.h"

#include <pthread.h>

namespace {

struct CriticalSection {
    CriticalSection()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
        pthread_mutex_init(&mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    ~CriticalSection() { pthread_mutex_destroy(&mutex); }

    pthread_mutex_t mutex;
};

zsys23::HandleTable<CriticalSection>& sections()
{
    static auto* table = new zsys23::HandleTable<CriticalSection>(); // lives as long as the process
    return *table;
}

} // namespace

extern "C" {

int32_t ZIF_CreateCriticalSection(void)
{
    return sections().add(std::make_unique<CriticalSection>());
}

void ZIF_DestroyCriticalSection(int32_t section)
{
    sections().remove(section);
}

void ZIF_EnterCriticalSection(int32_t section)
{
    if (CriticalSection* cs = sections().find(section))
        pthread_mutex_lock(&cs->mutex);
}

void ZIF_ExitCriticalSection(int32_t section)
{
    if (CriticalSection* cs = sections().find(section))
        pthread_mutex_unlock(&cs->mutex);
}

} // extern "C"
