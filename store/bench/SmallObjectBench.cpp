// Small objects in a ".z2" file database against SQLite, side by side in each
// iteration: 1,000, 10,000 and 100,000 clips of 1 KiB written into a new database and
// flushed (the volume syncs the file), against as many blobs of 1 KiB inserted into a new SQLite
// table in one transaction (synchronous=FULL); then the same objects loaded one by
// one by id from the reopened files. The counter "x_sqlite_rate" is the store's
// object rate over SQLite's (SQLite's time over the store's): at least 1 is as fast.
// Medians over the repetitions are printed last, and the medians of the ratios once
// more after the benchmarks; other builds on the machine only ever slow a run down,
// and they slow both sides of one iteration alike.
//
// Every object the store makes is entered in the index of its class, a name tree kept
// in the database's own pages, by its id written as a decimal name; SQLite's table
// needs no index beside its rows. BM_ClassIndexInsertion times that step alone: as many
// names entered in a stored index of a new database and the database flushed, less the
// same database flushed with its index empty (the file's creation and sync, which the
// store's write pays once anyway), against SQLite's whole write of the objects in the
// same iteration. Its counter "x_sqlite_time" (the step's time over SQLite's) is the
// share of SQLite's time the step takes.
//
// The store holds every object it makes (its entry, the clip, the clip's packet and its
// bytes, the object table's and the class index's share) in memory until the flush
// writes it; SQLite writes its rows through a page cache of 2 MB as it goes.
// BM_HeldObjects times that holding alone: the clips made and written into a new
// database switched to Transient mode, whose flush lets go of every object without
// encoding or writing any, less the same database with no clips, against SQLite's whole
// write in the same iteration ("x_sqlite_time" again). The class index step is part of
// it. What the store's write takes beyond the holding is the encoding of the objects and
// the writing of the file, the work SQLite's write does.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "StoreBenchSupport.h"
#include "zbench/BenchmarkArguments.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zutils/Ptr.h"

namespace {

constexpr uint32_t kObjectBytes = 1024;
constexpr int kRepetitions = 5;

// The ratio of every repetition, by what was measured ("write", "read").
std::map<std::string, std::vector<double>> gRatios;

// The bytes of object i: different for every object.
std::vector<uint8_t> objectBytes(uint32_t i)
{
    std::vector<uint8_t> bytes(kObjectBytes);
    for (uint32_t k = 0; k < kObjectBytes; ++k)
        bytes[k] = static_cast<uint8_t>((k * 31 + i * 7 + (k >> 8)) & 0xFF);
    return bytes;
}

std::vector<std::vector<uint8_t>> allObjects(uint32_t count)
{
    std::vector<std::vector<uint8_t>> objects;
    objects.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        objects.push_back(objectBytes(i));
    return objects;
}

template <typename Run>
double secondsOf(Run&& run, bool* ok)
{
    const auto start = std::chrono::steady_clock::now();
    *ok = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- the store ------------------------------------------------------------------------

// Makes a clip in a new database for each object, writes its bytes and flushes. In
// Transient mode (`held`) the flush lets go of every object without writing it: the
// file holds only the new database's own objects.
bool writeClips(const std::string& path, const std::vector<std::vector<uint8_t>>& objects, bool held = false)
{
    unlink(path.c_str());
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    if (!database || (held && ZUtils::failed(database->setMode(ZStore::Transient))))
        return false;
    for (const std::vector<uint8_t>& bytes : objects) {
        ZUtils::Ptr<ZStore::Clip> clip;
        ZUtils::Ptr<ZIO::WriteStream> out;
        uint32_t written = 0;
        if (ZUtils::failed(
                database->createObject(0, nullptr, ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid())) ||
            ZUtils::failed(clip->openWrite(0, out.put())) ||
            ZUtils::failed(out->write(bytes.data(), kObjectBytes, &written, true)) || written != kObjectBytes)
            return false;
    }
    return ZUtils::succeeded(database->flush());
}

// Enters `count` ids in a stored index of a new database by their decimal names, as an
// object's class index is given each object made, and flushes the database.
bool enterIds(const std::string& path, uint32_t count)
{
    unlink(path.c_str());
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    ZUtils::Ptr<ZStore::Index> index;
    if (!database || ZUtils::failed(database->createObject(0, nullptr, ZStore::CIndex::kCLSID, ZStore::Index::kIID,
                                                           index.putVoid())))
        return false;
    char name[16];
    for (uint32_t oid = 1; oid <= count; ++oid) {
        snprintf(name, sizeof name, "%u", oid);
        if (ZUtils::failed(index->add(name, oid)))
            return false;
    }
    return ZUtils::succeeded(database->flush());
}

// Loads every clip by id and reads its bytes; true when all are there, whole.
bool readClips(const std::string& path, std::vector<uint8_t>& buffer, uint32_t count)
{
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::EnumOID> ids;
    if (!database || ZUtils::failed(database->enumObjectsOfClass(ZStore::CClip::kCLSID, ids.put())) || !ids)
        return false;
    uint32_t loaded = 0;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<ZStore::Clip> clip;
        ZUtils::Ptr<ZIO::ReadStream> in;
        uint32_t count = 0;
        if (ZUtils::failed(database->getObject(oid, ZStore::Clip::kIID, clip.putVoid())) ||
            ZUtils::failed(clip->openRead(0, 0, in.put())) ||
            ZUtils::failed(in->read(buffer.data(), kObjectBytes, &count, true)) || count != kObjectBytes)
            return false;
        ++loaded;
    }
    return loaded == count;
}

// --- SQLite ---------------------------------------------------------------------------

class SqliteFile {
public:
    SqliteFile(const std::string& path, int flags)
    {
        if (sqlite3_open_v2(path.c_str(), &mDb, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(mDb);
            mDb = nullptr;
        }
    }
    ~SqliteFile() { sqlite3_close(mDb); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;
    explicit operator bool() const { return mDb != nullptr; }
    bool exec(const char* sql) { return sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* get() const { return mDb; }

private:
    sqlite3* mDb = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr); }
    ~Statement() { sqlite3_finalize(mStatement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return mStatement != nullptr; }
    sqlite3_stmt* get() const { return mStatement; }

private:
    sqlite3_stmt* mStatement = nullptr;
};

bool writeSqlite(const std::string& path, const std::vector<std::vector<uint8_t>>& objects)
{
    unlink(path.c_str());
    SqliteFile db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!db || !db.exec("PRAGMA synchronous=FULL") ||
        !db.exec("CREATE TABLE objects(id INTEGER PRIMARY KEY, data BLOB NOT NULL)") || !db.exec("BEGIN"))
        return false;
    {
        Statement insert(db.get(), "INSERT INTO objects(data) VALUES(?)");
        if (!insert)
            return false;
        for (const std::vector<uint8_t>& bytes : objects) {
            if (sqlite3_bind_blob(insert.get(), 1, bytes.data(), kObjectBytes, SQLITE_STATIC) != SQLITE_OK ||
                sqlite3_step(insert.get()) != SQLITE_DONE || sqlite3_reset(insert.get()) != SQLITE_OK)
                return false;
        }
    }
    return db.exec("COMMIT");
}

// Loads every blob by id and copies its bytes out; true when all are there, whole.
bool readSqlite(const std::string& path, std::vector<uint8_t>& buffer, uint32_t count)
{
    SqliteFile db(path, SQLITE_OPEN_READONLY);
    if (!db)
        return false;
    Statement select(db.get(), "SELECT data FROM objects WHERE id = ?");
    if (!select)
        return false;
    for (uint32_t id = 1; id <= count; ++id) {
        if (sqlite3_bind_int64(select.get(), 1, id) != SQLITE_OK || sqlite3_step(select.get()) != SQLITE_ROW ||
            sqlite3_column_bytes(select.get(), 0) != int(kObjectBytes))
            return false;
        memcpy(buffer.data(), sqlite3_column_blob(select.get(), 0), kObjectBytes);
        sqlite3_reset(select.get());
    }
    return true;
}

// --- the benchmarks -------------------------------------------------------------------

// Milliseconds per iteration of each side, and the ratio of the rates.
void reportSeconds(benchmark::State& state, const char* measured, double storeSeconds, double sqliteSeconds)
{
    const double iterations = static_cast<double>(state.iterations());
    if (storeSeconds <= 0 || iterations <= 0)
        return;
    state.counters["store_ms"] = storeSeconds * 1000 / iterations;
    state.counters["sqlite_ms"] = sqliteSeconds * 1000 / iterations;
    state.counters["x_sqlite_rate"] = sqliteSeconds / storeSeconds;
    gRatios[std::string(measured) + " of " + std::to_string(state.range(0))].push_back(sqliteSeconds / storeSeconds);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The files of one benchmark (a new folder each time) and the objects they hold.
struct SideBySide {
    explicit SideBySide(benchmark::State& state)
        : folder("zstore-small-bench"), store(folder.file("objects.z2")), sqlite(folder.file("objects.sqlite")),
          count(uint32_t(state.range(0))), objects(allObjects(count))
    {
        folder.file("objects.sqlite-journal");
    }

    BenchFolder folder;
    const std::string store;
    const std::string sqlite;
    const uint32_t count;
    const std::vector<std::vector<uint8_t>> objects;
};

// Each iteration times the store's run on the benchmark's clock and SQLite's run
// outside it; the first run that fails ends the benchmark with its message.
template <typename StoreRun, typename SqliteRun>
void timeSideBySide(benchmark::State& state, const char* measured, uint32_t count, StoreRun&& storeRun,
                    const char* storeFailure, SqliteRun&& sqliteRun, const char* sqliteFailure)
{
    double storeSeconds = 0, sqliteSeconds = 0;
    for (auto _ : state) {
        bool ok = false;
        storeSeconds += secondsOf(storeRun, &ok);
        if (!ok) {
            state.SkipWithError(storeFailure);
            break;
        }
        state.PauseTiming();
        sqliteSeconds += secondsOf(sqliteRun, &ok);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(sqliteFailure);
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    reportSeconds(state, measured, storeSeconds, sqliteSeconds);
}

void BM_SmallObjectWrite(benchmark::State& state)
{
    SideBySide files(state);
    timeSideBySide(
        state, "write", files.count, [&] { return writeClips(files.store, files.objects); }, "cannot write the clips",
        [&] { return writeSqlite(files.sqlite, files.objects); }, "cannot write the SQLite table");
}

void BM_SmallObjectRead(benchmark::State& state)
{
    SideBySide files(state);
    if (!files.folder.ok() || !writeClips(files.store, files.objects) || !writeSqlite(files.sqlite, files.objects)) {
        state.SkipWithError("cannot write the files");
        return;
    }
    std::vector<uint8_t> buffer(kObjectBytes);
    timeSideBySide(
        state, "read", files.count, [&] { return readClips(files.store, buffer, files.count); },
        "clips missing or short", [&] { return readSqlite(files.sqlite, buffer, files.count); },
        "SQLite rows missing or short");
}

// Times one step of the store's write: `run` with the benchmark's objects, less `run`
// with none (what the step's database costs by itself), against SQLite's whole write,
// all in the same iteration. The step's time over SQLite's is recorded as `measured`.
template <typename Run>
void timeStep(benchmark::State& state, SideBySide& files, const char* measured, Run&& run, const char* failure)
{
    double stepWithObjects = 0, emptySeconds = 0, sqliteSeconds = 0;
    for (auto _ : state) {
        bool ok = false;
        stepWithObjects += secondsOf([&] { return run(files.count); }, &ok);
        if (!ok) {
            state.SkipWithError(failure);
            break;
        }
        state.PauseTiming();
        emptySeconds += secondsOf([&] { return run(0); }, &ok);
        if (ok)
            sqliteSeconds += secondsOf([&] { return writeSqlite(files.sqlite, files.objects); }, &ok);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("cannot write the SQLite table");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * files.count);
    const double iterations = static_cast<double>(state.iterations());
    if (sqliteSeconds > 0 && iterations > 0) {
        const double stepSeconds = stepWithObjects - emptySeconds;
        state.counters["step_ms"] = stepSeconds * 1000 / iterations;
        state.counters["sqlite_ms"] = sqliteSeconds * 1000 / iterations;
        state.counters["x_sqlite_time"] = stepSeconds / sqliteSeconds;
        gRatios[std::string(measured) + " step's time / SQLite write's, of " + std::to_string(files.count)].push_back(
            stepSeconds / sqliteSeconds);
    }
}

void BM_ClassIndexInsertion(benchmark::State& state)
{
    SideBySide files(state);
    timeStep(
        state, files, "class index", [&](uint32_t count) { return enterIds(files.store, count); },
        "cannot enter the ids");
}

void BM_HeldObjects(benchmark::State& state)
{
    SideBySide files(state);
    const std::vector<std::vector<uint8_t>> none;
    timeStep(
        state, files, "held objects",
        [&](uint32_t count) { return writeClips(files.store, count ? files.objects : none, true); },
        "cannot make the clips");
}

// The sizes and the timing every case here shares.
void objectCounts(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->UseRealTime();
}

BENCHMARK(BM_SmallObjectWrite)->Apply(objectCounts)->Iterations(1);
BENCHMARK(BM_ClassIndexInsertion)->Apply(objectCounts)->Iterations(1);
BENCHMARK(BM_HeldObjects)->Apply(objectCounts)->Iterations(1);
BENCHMARK(BM_SmallObjectRead)->Apply(objectCounts)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [measured, ratios] : gRatios)
        if (measured.find(" step's time ") != std::string::npos)
            printf("%s (median of %zu): %.2f\n", measured.c_str(), ratios.size(), median(ratios));
        else
            printf("store %s rate / SQLite's (median of %zu): %.2f\n", measured.c_str(), ratios.size(), median(ratios));
    return 0;
}
