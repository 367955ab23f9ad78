// 100,000 small tasks through the threaded scheduler (ticked as fast as the main
// thread can) and through a plain thread pool (std::thread workers taking plain job
// records, a few at a time, from a queue under a mutex and a condition variable, the
// queue's storage reused from run to run; the jobs are all queued at once, as the
// scheduler has all its tasks before it ticks), with the same number of worker
// threads (2 × processors − 2; the argument gives the processors, 0 the machine's).
// Also the pool's workers fed as the tick
// feeds the runners (every job handed out and taken back by the main thread, at most
// three per worker in flight): the cost of that hand-off alone; and the same hand-off
// with each job carried as the scheduler's interfaces need it (a context and a handle
// made and freed on the main thread, reference counts on the task, the handle and the
// scheduler), without the scheduler's lists and priorities. Prints the rates as shares
// of one another, all measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ThreadedScheduler.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zthreads/ThreadService.h"
#include "zutils/WorkQueue.h"

namespace {

constexpr int kTasks = 100000;

// The small job both sides run.
inline uint64_t smallWork(uint64_t seed)
{
    uint64_t value = seed;
    for (int i = 0; i < 64; ++i)
        value = value * 6364136223846793005ull + 1442695040888963407ull;
    return value;
}

std::atomic<uint64_t> gSink{0};

// A worker without work spins a while on the processor, then yields it.
inline void relax(int round)
{
#if defined(__x86_64__) || defined(__i386__)
    if (round < 128) {
        __builtin_ia32_pause();
        return;
    }
#endif
    (void)round;
    std::this_thread::yield();
}

class SmallTask : public ZUtils::Implement<HV::Task> {
public:
    explicit SmallTask(uint64_t seed) : mSeed(seed) {}
    ZUtils::Result run(HV::TaskContext*) override
    {
        gSink.fetch_add(smallWork(mSeed), std::memory_order_relaxed);
        return ZUtils::kSuccess;
    }

private:
    uint64_t mSeed;
};

// The processors to plan for: the benchmark's argument, or (0) the machine's.
uint32_t processors(const benchmark::State& state)
{
    if (state.range(0) > 0)
        return static_cast<uint32_t>(state.range(0));
    ZUtils::Ptr<HV::ProcessorService> service(HV::kProcessorServiceClass);
    return service ? service->getProcessorCount() : 2;
}

void BM_ThreadedScheduler(benchmark::State& state)
{
    auto scheduler = ZUtils::make<HV::ThreadedSchedulerImpl>(processors(state));
    std::vector<ZUtils::Ptr<HV::Task>> tasks;
    for (int i = 0; i < kTasks; ++i)
        tasks.push_back(ZUtils::make<SmallTask>(i));
    for (auto _ : state) {
        for (const ZUtils::Ptr<HV::Task>& task : tasks) {
            ZUtils::Ptr<HV::TaskHandle> handle;
            scheduler->schedule(task.get(), handle.put());
            handle->keepAlive();
        }
        while (scheduler->getTaskCount() > 0)
            scheduler->tick(nullptr, 0, 0.0f);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.counters["runners"] = scheduler->runnerCount();
    scheduler->quit();
}
BENCHMARK(BM_ThreadedScheduler)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The job the pool runs: the same small work as a task, then the count of finished
// jobs. Plain data, so the pool's queue keeps it in storage reused from run to run.
struct PoolJob {
    uint64_t seed;
    std::atomic<int>* done;
};

class PlainPool {
public:
    PlainPool(uint32_t threads, size_t capacity)
    {
        mJobs.reserve(capacity);
        for (uint32_t i = 0; i < threads; ++i)
            mThreads.emplace_back([this] { work(); });
    }
    ~PlainPool()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mQuit = true;
        }
        mWake.notify_all();
        for (std::thread& thread : mThreads)
            thread.join();
    }
    // Queues all the jobs under one lock and wakes the workers once, as the scheduler
    // is handed all its tasks before its ticks dispatch them. The queue's storage is
    // kept from the last run: a steady run allocates nothing.
    void submitAll(const PoolJob* jobs, size_t count)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mNext == mJobs.size()) {
                mJobs.clear();
                mNext = 0;
            }
            mJobs.insert(mJobs.end(), jobs, jobs + count);
        }
        mWake.notify_all();
    }

private:
    // Takes up to kBatch jobs at a time: with jobs this short, workers taking one each
    // would mostly wait for the mutex.
    void work()
    {
        constexpr size_t kBatch = 16;
        PoolJob batch[kBatch];
        for (;;) {
            size_t taken = 0;
            {
                std::unique_lock<std::mutex> lock(mMutex);
                mWake.wait(lock, [this] { return mQuit || mNext < mJobs.size(); });
                if (mNext == mJobs.size())
                    return;
                while (mNext < mJobs.size() && taken < kBatch)
                    batch[taken++] = mJobs[mNext++];
            }
            for (size_t i = 0; i < taken; ++i) {
                gSink.fetch_add(smallWork(batch[i].seed), std::memory_order_relaxed);
                if (batch[i].done->fetch_add(1, std::memory_order_acq_rel) + 1 == kTasks)
                    batch[i].done->notify_one();
            }
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    // The jobs queued, those before mNext taken.
    std::vector<PoolJob> mJobs;
    size_t mNext = 0;
    bool mQuit = false;
    std::vector<std::thread> mThreads;
};

void BM_PlainThreadPool(benchmark::State& state)
{
    uint32_t count = processors(state);
    uint32_t threads = count > 1 ? 2 * count - 2 : 1;
    PlainPool pool(threads, kTasks);
    std::vector<PoolJob> jobs(kTasks);
    std::atomic<int> done{0};
    for (auto _ : state) {
        done.store(0);
        for (int i = 0; i < kTasks; ++i)
            jobs[i] = PoolJob{static_cast<uint64_t>(i), &done};
        pool.submitAll(jobs.data(), jobs.size());
        for (int seen = done.load(std::memory_order_acquire); seen != kTasks;
             seen = done.load(std::memory_order_acquire))
            done.wait(seen, std::memory_order_acquire);
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.counters["runners"] = threads;
}
BENCHMARK(BM_PlainThreadPool)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The step the scheduler's design requires, alone: the main thread hands every job to
// the workers and takes every one back, at most three per worker in flight, as the tick
// does with the tasks, with nothing else the scheduler keeps (no contexts, handles,
// priorities or run list). Each worker has a lane of its own: the main thread fills its
// slots, the worker counts the jobs it has finished, and neither takes a lock.
// What the scheduler's interfaces make of every job, handed out and taken back by the
// main thread: a context made for it, its handle, and a reference from the context on
// the task and on the scheduler, from the handle on itself while the task runs (as the
// handle that is kept alive). The worker reads the job from the context and writes its
// status there.
struct JobRecords {
    struct Counted {
        std::atomic<uint32_t> references{1};
        void addRef() { references.fetch_add(1, std::memory_order_relaxed); }
        bool release() { return references.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    };
    struct Handle : Counted {
        int32_t status = 0;
    };
    struct Context {
        uint64_t seed;
        Counted* task;
        Counted* scheduler;
        Handle* handle;
        std::atomic<int32_t> status{0};
    };

    std::vector<Counted> tasks = std::vector<Counted>(kTasks);
    Counted scheduler;

    uint64_t make(uint64_t job)
    {
        auto* handle = new Handle;
        handle->addRef();
        Counted& task = tasks[job % kTasks];
        task.addRef();
        scheduler.addRef();
        return reinterpret_cast<uint64_t>(new Context{job, &task, &scheduler, handle});
    }
    static uint64_t seed(uint64_t value) { return reinterpret_cast<const Context*>(value)->seed; }
    static void finished(uint64_t value)
    {
        reinterpret_cast<Context*>(value)->status.store(1, std::memory_order_release);
    }
    static void complete(uint64_t value)
    {
        auto* context = reinterpret_cast<Context*>(value);
        context->handle->status = context->status.load(std::memory_order_acquire);
        context->handle->release();
        if (context->handle->release())
            delete context->handle;
        context->task->release();
        context->scheduler->release();
        delete context;
    }
};

// Jobs as their bare numbers.
struct BareJobs {
    static uint64_t make(uint64_t job) { return job; }
    static uint64_t seed(uint64_t value) { return value; }
    static void finished(uint64_t) {}
    static void complete(uint64_t) {}
};

template <class Jobs>
class HandOffPool {
public:
    static constexpr uint32_t kPerWorker = 3;

    explicit HandOffPool(uint32_t threads) : mLanes(threads)
    {
        for (Lane& lane : mLanes)
            mThreads.emplace_back([this, &lane] { work(lane); });
    }
    ~HandOffPool()
    {
        mQuit.store(true);
        for (std::thread& thread : mThreads)
            thread.join();
    }
    // Runs jobs 0 to count - 1, polling the lanes as fast as the thread can.
    void runAll(uint64_t count)
    {
        uint64_t next = 0;
        uint64_t finished = 0;
        while (finished < count) {
            for (Lane& lane : mLanes) {
                const uint64_t done = lane.done.load(std::memory_order_acquire);
                finished += done - lane.collected;
                for (; lane.collected != done; ++lane.collected)
                    mJobs.complete(lane.seeds[lane.collected % kSlots]);
                uint64_t given = lane.given.load(std::memory_order_relaxed);
                while (given - done < kPerWorker && next < count) {
                    lane.seeds[given % kSlots] = mJobs.make(next++);
                    ++given;
                }
                lane.given.store(given, std::memory_order_release);
            }
        }
    }

private:
    static constexpr uint32_t kSlots = 4;
    struct Lane {
        alignas(64) std::atomic<uint64_t> given{0};
        uint64_t seeds[kSlots] = {};
        uint64_t collected = 0;
        alignas(64) std::atomic<uint64_t> done{0};
    };

    void work(Lane& lane)
    {
        uint64_t taken = 0;
        int idle = 0;
        while (!mQuit.load(std::memory_order_relaxed)) {
            if (lane.given.load(std::memory_order_acquire) == taken) {
                relax(++idle);
                continue;
            }
            idle = 0;
            const uint64_t job = lane.seeds[taken % kSlots];
            gSink.fetch_add(smallWork(Jobs::seed(job)), std::memory_order_relaxed);
            Jobs::finished(job);
            lane.done.store(++taken, std::memory_order_release);
        }
    }

    Jobs mJobs;
    std::vector<Lane> mLanes;
    std::atomic<bool> mQuit{false};
    std::vector<std::thread> mThreads;
};

template <class Jobs>
void handOff(benchmark::State& state)
{
    uint32_t count = processors(state);
    uint32_t threads = count > 1 ? 2 * count - 2 : 1;
    HandOffPool<Jobs> pool(threads);
    for (auto _ : state)
        pool.runAll(kTasks);
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.counters["runners"] = threads;
}

void BM_HandOffPool(benchmark::State& state)
{
    handOff<BareJobs>(state);
}
BENCHMARK(BM_HandOffPool)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandOffPoolWithRecords(benchmark::State& state)
{
    handOff<JobRecords>(state);
}
BENCHMARK(BM_HandOffPoolWithRecords)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* processors : {"/2", "/4", "/0"}) {
        const std::string suffix = std::string(processors) + "/real_time";
        const auto scheduler = reporter.best("BM_ThreadedScheduler" + suffix);
        const auto pool = reporter.best("BM_PlainThreadPool" + suffix);
        const auto handOff = reporter.best("BM_HandOffPool" + suffix);
        if (scheduler && pool && *scheduler > 0)
            printf("threaded scheduler rate / plain pool rate%s: %.2f\n", processors, *pool / *scheduler);
        if (handOff && pool && *handOff > 0)
            printf("hand-off pool rate / plain pool rate%s: %.2f\n", processors, *pool / *handOff);
        if (scheduler && handOff && *scheduler > 0)
            printf("threaded scheduler rate / hand-off pool rate%s: %.2f\n", processors, *handOff / *scheduler);
        const auto records = reporter.best("BM_HandOffPoolWithRecords" + suffix);
        if (records && handOff && *records > 0)
            printf("hand-off with records rate / hand-off pool rate%s: %.2f\n", processors, *handOff / *records);
        if (scheduler && records && *scheduler > 0)
            printf("threaded scheduler rate / hand-off with records rate%s: %.2f\n", processors, *records / *scheduler);
    }
    benchmark::Shutdown();
    // The threaded scheduler's fallback holds the background work queue.
    ZUtils::CBackgroundWorkQueue()->shutdown();
    return 0;
}
