// Critical sections: recursive mutexes between operating-system threads. Cooperative
// tasks share one thread, so they never block each other here, as on the original
// platform where a critical section is owned by a thread.
#include "zsys23.h"

#include "HandleTable.h"

#include <pthread.h>

#include <mutex>
#include <shared_mutex>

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

// Guards the table: threads create and destroy sections while others enter theirs.
std::shared_mutex& sectionsLock()
{
    static auto* lock = new std::shared_mutex(); // lives as long as the process
    return *lock;
}

CriticalSection* findSection(int32_t section)
{
    std::shared_lock<std::shared_mutex> reading(sectionsLock());
    return sections().find(section);
}

} // namespace

extern "C" {

int32_t ZIF_CreateCriticalSection(void)
{
    auto made = std::make_unique<CriticalSection>();
    std::unique_lock<std::shared_mutex> writing(sectionsLock());
    return sections().add(std::move(made));
}

void ZIF_DestroyCriticalSection(int32_t section)
{
    std::unique_ptr<CriticalSection> removed;
    std::unique_lock<std::shared_mutex> writing(sectionsLock());
    removed = sections().remove(section);
}

void ZIF_EnterCriticalSection(int32_t section)
{
    if (CriticalSection* cs = findSection(section))
        pthread_mutex_lock(&cs->mutex);
}

void ZIF_ExitCriticalSection(int32_t section)
{
    if (CriticalSection* cs = findSection(section))
        pthread_mutex_unlock(&cs->mutex);
}

} // extern "C"
