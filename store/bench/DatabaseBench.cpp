// Creating, flushing, reopening and loading 100,000 small objects (texts) in a memory
// and an XML database. Reports objects per second ("items_per_second"). The memory
// database keeps its objects only in memory, so it is loaded again without a reopen.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "StoreBenchSupport.h"
#include "zbench/BenchmarkArguments.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Text.h"
#include "zutils/Ptr.h"

namespace {

constexpr uint32_t kObjects = 100000;

void createTexts(ZStore::Database* database)
{
    char text[32];
    for (uint32_t i = 0; i < kObjects; ++i) {
        ZUtils::Ptr<ZStore::Text> object;
        if (ZUtils::failed(
                database->createObject(0, nullptr, ZStore::CText::kCLSID, ZStore::Text::kIID, object.putVoid()))) {
            fprintf(stderr, "createObject failed\n");
            exit(1);
        }
        snprintf(text, sizeof(text), "object %u", i);
        object->setText(text);
    }
}

void BM_MemoryDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        ZUtils::Ptr<ZStore::Database> database;
        database.create(ZStore::CMemoryDatabase::kCLSID);
        database->setMode(ZStore::ReadWrite);
        database->open();
        createTexts(database.get());
        database->flush();
        if (loadTexts(database.get()) != kObjects)
            state.SkipWithError("objects missing");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}

void BM_XMLDatabase(benchmark::State& state)
{
    char folder[] = "/tmp/zstore-bench.XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/bench.zml2";
    const std::string uri = "file://" + path;
    for (auto _ : state) {
        unlink(path.c_str());
        {
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            if (!database) {
                state.SkipWithError("cannot open the database");
                break;
            }
            createTexts(database.get());
            if (ZUtils::failed(database->flush()))
                state.SkipWithError("flush failed");
        }
        ZStore::CDatabase reopened(uri.c_str(), ZStore::ReadWrite);
        if (!reopened || loadTexts(reopened.get()) != kObjects)
            state.SkipWithError("objects missing after reopening");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
    unlink(path.c_str());
    rmdir(folder);
}

BENCHMARK(BM_MemoryDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XMLDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return ZBench::runBenchmarks(argc, argv);
}
