// 100,000 small tasks through the threaded scheduler (ticked as fast as the main
// thread can) and through a plain thread pool (std::thread workers taking
// std::function jobs, a few at a time, from a queue under a mutex and a condition
// variable; the jobs are all queued at once, as the scheduler has all its tasks before
// it ticks), with the same number of worker threads (2 × processors − 2; the argument
// gives the processors, 0 the machine's). Prints the scheduler's rate as a share of
// the pool's, both measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ThreadedScheduler.h"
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

class PlainPool {
public:
    explicit PlainPool(uint32_t threads)
    {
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
    // is handed all its tasks before its ticks dispatch them.
    void submitAll(std::vector<std::function<void()>>& jobs)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            for (std::function<void()>& job : jobs)
                mJobs.push_back(std::move(job));
        }
        jobs.clear();
        mWake.notify_all();
    }

private:
    // Takes up to kBatch jobs at a time: with jobs this short, workers taking one each
    // would mostly wait for the mutex.
    void work()
    {
        constexpr size_t kBatch = 16;
        std::vector<std::function<void()>> batch;
        batch.reserve(kBatch);
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mMutex);
                mWake.wait(lock, [this] { return mQuit || !mJobs.empty(); });
                if (mJobs.empty())
                    return;
                while (!mJobs.empty() && batch.size() < kBatch) {
                    batch.push_back(std::move(mJobs.front()));
                    mJobs.pop_front();
                }
            }
            for (std::function<void()>& job : batch)
                job();
            batch.clear();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mJobs;
    bool mQuit = false;
    std::vector<std::thread> mThreads;
};

void BM_PlainThreadPool(benchmark::State& state)
{
    uint32_t count = processors(state);
    uint32_t threads = count > 1 ? 2 * count - 2 : 1;
    PlainPool pool(threads);
    std::vector<std::function<void()>> jobs;
    jobs.reserve(kTasks);
    for (auto _ : state) {
        std::atomic<int> done{0};
        std::mutex mutex;
        std::condition_variable finished;
        for (int i = 0; i < kTasks; ++i)
            jobs.emplace_back([i, &done, &mutex, &finished] {
                gSink.fetch_add(smallWork(i), std::memory_order_relaxed);
                if (done.fetch_add(1) + 1 == kTasks) {
                    std::lock_guard<std::mutex> lock(mutex);
                    finished.notify_one();
                }
            });
        pool.submitAll(jobs);
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&] { return done.load() == kTasks; });
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.counters["runners"] = threads;
}
BENCHMARK(BM_PlainThreadPool)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* processors : {"/2", "/4", "/0"}) {
        const std::string suffix = std::string(processors) + "/real_time";
        const auto scheduler = reporter.best("BM_ThreadedScheduler" + suffix);
        const auto pool = reporter.best("BM_PlainThreadPool" + suffix);
        if (scheduler && pool && *scheduler > 0)
            printf("threaded scheduler rate / plain pool rate%s: %.2f\n", processors, *pool / *scheduler);
    }
    benchmark::Shutdown();
    // The threaded scheduler's fallback holds the background work queue.
    ZUtils::CBackgroundWorkQueue()->shutdown();
    return 0;
}
