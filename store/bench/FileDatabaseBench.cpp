// The ".z2" file database opened by URI: creating, flushing, reopening and loading
// 100,000 small objects (texts), reported as objects per second ("items_per_second");
// writing and reading back a large clip, reported as bytes per second (the reads of
// clips of 1 GiB, 512 MiB and 64 MiB, the smallest showing what opening the database
// costs); and, for comparison, reading a plain file of the clip's size with read(2). The
// clip read also reads the plain file in the same run and reports its time over the
// plain read's ("x_plain_read"; after the benchmarks the median over the repetitions of
// each size). A clip keeps its bytes in packets of 128 KiB, each an object of its own
// that is read with a call of its own: the clip read is also set against the plain file
// read in pieces of a packet's size ("x_packet_read"), the step the packets require.
// Rates are of wall time, as the file work waits on the disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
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
#include "zstore/Text.h"
#include "zutils/Ptr.h"

namespace {

constexpr uint32_t kObjects = 100000;
constexpr uint64_t kClipBytes = uint64_t(1) << 30;
constexpr uint32_t kPiece = 1u << 20;
// The size of a clip's packets.
constexpr uint32_t kPacket = 128u << 10;
constexpr const char* kClipName = "bench.raw";

// The clip read's time over the plain read's, of each repetition, by clip size; and
// over the plain read in packet-sized pieces.
std::map<uint64_t, std::vector<double>> gClipOverPlain;
std::map<uint64_t, std::vector<double>> gClipOverPackets;

std::vector<uint8_t> pieceOfBytes()
{
    std::vector<uint8_t> piece(kPiece);
    for (size_t i = 0; i < piece.size(); ++i)
        piece[i] = static_cast<uint8_t>((i * 31 + (i >> 8)) & 0xFF);
    return piece;
}

bool createTexts(ZStore::Database* database)
{
    char text[32];
    for (uint32_t i = 0; i < kObjects; ++i) {
        ZUtils::Ptr<ZStore::Text> object;
        if (ZUtils::failed(
                database->createObject(0, nullptr, ZStore::CText::kCLSID, ZStore::Text::kIID, object.putVoid())))
            return false;
        snprintf(text, sizeof(text), "object %u", i);
        object->setText(text);
    }
    return true;
}

// Writes `bytes` into a new clip of a new database at `uri` and flushes it.
bool writeClip(const std::string& uri, const std::vector<uint8_t>& piece, uint64_t bytes = kClipBytes)
{
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    if (!database)
        return false;
    ZUtils::Ptr<ZStore::Clip> clip;
    if (ZUtils::failed(database->createObject(0, kClipName, ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid())))
        return false;
    {
        ZUtils::Ptr<ZIO::WriteStream> out;
        if (ZUtils::failed(clip->openWrite(0, out.put())))
            return false;
        for (uint64_t at = 0; at < bytes; at += kPiece) {
            uint32_t written = 0;
            if (ZUtils::failed(out->write(piece.data(), kPiece, &written, true)) || written != kPiece)
                return false;
        }
    }
    return ZUtils::succeeded(database->flush());
}

// Reads the whole clip of the database at `uri`; returns the bytes read.
uint64_t readClip(const std::string& uri, std::vector<uint8_t>& buffer)
{
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZStore::Clip> clip;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (!database || ZUtils::failed(database->getNameIndex(names.put())) ||
        ZUtils::failed(names->getObject(kClipName, ZStore::Clip::kIID, clip.putVoid())) ||
        ZUtils::failed(clip->openRead(0, 0, in.put())))
        return 0;
    uint64_t total = 0;
    uint32_t count = 0;
    while (in->read(buffer.data(), kPiece, &count, true) == ZUtils::kSuccess && count)
        total += count;
    return total;
}

void BM_FileDatabaseObjects(benchmark::State& state)
{
    BenchFolder folder("zstore-file-bench");
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder.file("objects.z2");
    const std::string uri = "file://" + path;
    for (auto _ : state) {
        unlink(path.c_str());
        {
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            if (!database || !createTexts(database.get()) || ZUtils::failed(database->flush())) {
                state.SkipWithError("cannot write the objects");
                break;
            }
        }
        ZStore::CDatabase reopened(uri.c_str(), ZStore::ReadOnly);
        if (!reopened || loadTexts(reopened.get()) != kObjects) {
            state.SkipWithError("objects missing after reopening");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}

void BM_FileDatabaseClipWrite(benchmark::State& state)
{
    BenchFolder folder("zstore-file-bench");
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder.file("clip.z2");
    const std::vector<uint8_t> piece = pieceOfBytes();
    for (auto _ : state) {
        unlink(path.c_str());
        if (!writeClip("file://" + path, piece)) {
            state.SkipWithError("cannot write the clip");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kClipBytes));
}

// Writes `bytes` to a plain file at `path` and syncs it, as the database's flush
// syncs the clip: both files are then read from clean pages, not while the system is
// still writing one of them back.
bool writePlainFile(const std::string& path, uint64_t bytes = kClipBytes)
{
    const std::vector<uint8_t> piece = pieceOfBytes();
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    for (uint64_t at = 0; written && at < bytes; at += kPiece)
        written = write(fd, piece.data(), kPiece) == ssize_t(kPiece);
    if (written)
        written = fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    return written;
}

// Reads the plain file at `path` with read(2), in pieces of `piece` bytes (the clip
// reads' size unless told) into the buffer, one after the other.
uint64_t readPlainFile(const std::string& path, std::vector<uint8_t>& buffer, uint32_t piece = kPiece)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    uint64_t total = 0;
    for (ssize_t n; fd >= 0 && (n = read(fd, buffer.data() + total % kPiece, piece)) > 0;)
        total += uint64_t(n);
    if (fd >= 0)
        close(fd);
    return total;
}

double secondsOf(const std::function<bool()>& run, bool* ok)
{
    const auto start = std::chrono::steady_clock::now();
    *ok = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The clip read of the argument's bytes, and in the same run the same amount read from
// a plain file: the counter "x_plain_read" is the clip read's time over the plain
// read's.
void BM_FileDatabaseClipRead(benchmark::State& state)
{
    BenchFolder folder("zstore-file-bench");
    const std::string path = folder.file("clip.z2");
    const std::string plain = folder.file("plain.raw");
    const std::string uri = "file://" + path;
    const uint64_t bytes = uint64_t(state.range(0));
    if (!folder.ok() || !writeClip(uri, pieceOfBytes(), bytes) || !writePlainFile(plain, bytes)) {
        state.SkipWithError("cannot write the clip or the plain file");
        return;
    }
    std::vector<uint8_t> buffer(kPiece);
    double clipSeconds = 0, plainSeconds = 0, packetSeconds = 0;
    for (auto _ : state) {
        bool ok = false;
        clipSeconds += secondsOf([&] { return readClip(uri, buffer) == bytes; }, &ok);
        if (!ok) {
            state.SkipWithError("clip read short");
            break;
        }
        state.PauseTiming();
        plainSeconds += secondsOf([&] { return readPlainFile(plain, buffer) == bytes; }, &ok);
        if (ok)
            packetSeconds += secondsOf([&] { return readPlainFile(plain, buffer, kPacket) == bytes; }, &ok);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("plain file read short");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    if (plainSeconds > 0) {
        gClipOverPlain[bytes].push_back(clipSeconds / plainSeconds);
        state.counters["x_plain_read"] = clipSeconds / plainSeconds;
    }
    if (packetSeconds > 0) {
        gClipOverPackets[bytes].push_back(clipSeconds / packetSeconds);
        state.counters["x_packet_read"] = clipSeconds / packetSeconds;
    }
}

// The same amount read from a plain file with read(2), in pieces of the same size.
void BM_PlainFileRead(benchmark::State& state)
{
    BenchFolder folder("zstore-file-bench");
    const std::string path = folder.file("plain.raw");
    if (!folder.ok() || !writePlainFile(path)) {
        state.SkipWithError("cannot write the plain file");
        return;
    }
    std::vector<uint8_t> buffer(kPiece);
    for (auto _ : state) {
        if (readPlainFile(path, buffer) != kClipBytes) {
            state.SkipWithError("plain file read short");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kClipBytes));
}

BENCHMARK(BM_FileDatabaseObjects)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FileDatabaseClipWrite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FileDatabaseClipRead)
    ->Arg(int64_t(kClipBytes))
    ->Arg(int64_t(512) << 20)
    ->Arg(int64_t(64) << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& [bytes, ratios] : gClipOverPlain) {
        std::sort(ratios.begin(), ratios.end());
        printf("clip read / plain read of the same %llu MiB (median of %zu): %.2f\n",
               static_cast<unsigned long long>(bytes >> 20), ratios.size(), ratios[ratios.size() / 2]);
    }
    for (auto& [bytes, ratios] : gClipOverPackets) {
        std::sort(ratios.begin(), ratios.end());
        printf("clip read / plain read of the same %llu MiB in 128 KiB pieces (median of %zu): %.2f\n",
               static_cast<unsigned long long>(bytes >> 20), ratios.size(), ratios[ratios.size() / 2]);
    }
    return 0;
}
