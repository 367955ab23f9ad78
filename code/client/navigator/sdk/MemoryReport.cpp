/*
 * Spreads one report over two successful calls of step, linked by the caller's request value and
 * the open stream. The first call writes the live heap and the deltas so far and restarts the
 * tracking; the second writes what was allocated in between and closes the file. The statistics
 * interval is raised when the report begins and put back when it finishes or cannot begin.
 */
#include "MemoryReport.h"

#include "ReportFile.h"
#include "zutils/Statistics.h"

namespace HV {

namespace {

// Blocks grouped by type name and source file.
constexpr uint32_t kSnapshotKind = ZUtils::kGroupByFile | ZUtils::kGroupByName;
// The statistics are gathered rarely while the report runs.
constexpr float kQuietStatsInterval = 10000.0f;
constexpr const char* kRule = "========================================================\n";

void writeCategories(FILE* stream, ZUtils::MemoryCapture* capture)
{
    ZUtils::Ptr<ZUtils::MemoryCaptureIterator> entries;
    if (ZUtils::failed(capture->getEntries(entries.put())) || !entries)
        return;
    while (ZUtils::MemoryDataEntry* entry = entries->next()) {
        const uint32_t count = entry->count();
        // Kilobytes are whole and rounded down, so a group of 1500 bytes prints as 1k. The test on
        // count keeps an empty group from dividing by zero.
        fprintf(stream, "%s(%d) : %s : %d entries using %dk space, size %d to %d, average %d\n",
                entry->file() ? entry->file() : "", static_cast<int>(entry->line()), entry->name() ? entry->name() : "",
                static_cast<int>(count), static_cast<int>(entry->totalBlockBytes() / 1024),
                static_cast<int>(entry->smallestBlock()), static_cast<int>(entry->largestBlock()),
                static_cast<int>(count ? entry->totalBlockBytes() / count : 0));
    }
}

} // namespace

MemoryReport::~MemoryReport()
{
    if (mStream)
        fclose(mStream);
}

std::string MemoryReport::step(uint32_t& request, ZUtils::InstrumentedAllocator* heap)
{
    if (request == 0 || !heap)
        return {};
    // When the deltas failed on an earlier call the stream is already open, so begin is skipped
    // and the heap part is not written twice.
    if (request == 1 && !mStream && !begin(heap))
        return reportNotice({});
    if (!mStream)
        return {};
    ZUtils::Ptr<ZUtils::MemoryCapture> deltas;
    if (ZUtils::failed(heap->captureTracked(kSnapshotKind, deltas.put())) || !deltas)
        return {};
    fputs(kRule, mStream);
    fputs(request == 1 ? "Cumulatives... \n" : "Frame deltas... \n", mStream);
    writeCategories(mStream, deltas.get());
    std::string notice;
    if (request == 1) {
        request = 2;
    } else {
        request = 0;
        finish();
        notice = reportNotice(mPath);
    }
    // Comes after the capture has been written, so that the next call's deltas count from here.
    heap->startTracking();
    return notice;
}

// The report file and the live heap; on failure nothing is written.
bool MemoryReport::begin(ZUtils::InstrumentedAllocator* heap)
{
    ZUtils::CStatsManager stats;
    if (stats) {
        mSavedInterval = stats->getInterval();
        stats->setInterval(kQuietStatsInterval);
    }
    ZUtils::Ptr<ZUtils::MemoryCapture> snapshot;
    // The file is created last, so a failed heap capture leaves no empty report behind.
    if (ZUtils::failed(heap->captureHeap(kSnapshotKind, snapshot.put())) || !snapshot ||
        !(mStream = createReportFile("hvmemory_%4.4d.txt", &mPath))) {
        if (stats)
            stats->setInterval(mSavedInterval);
        return false;
    }
    // The least significant key goes first: the result is ordered by name, then file, then line,
    // provided sort keeps the order of equal entries.
    for (uint32_t key : {ZUtils::kSortByLine, ZUtils::kSortByFile, ZUtils::kSortByName})
        snapshot->sort(key, false);
    fputs(kRule, mStream);
    fputs("Allocations... \n", mStream);
    fprintf(mStream, "Allocated: %d entries using %dk for %dk space, largest %dk\n",
            static_cast<int>(snapshot->usedCount()), static_cast<int>(snapshot->requestedBytes() / 1024),
            static_cast<int>(snapshot->usedBytes() / 1024), static_cast<int>(snapshot->largestUsed() / 1024));
    fprintf(mStream, "Free: %d entries for %dk space, largest %dk\n", static_cast<int>(snapshot->freeCount()),
            static_cast<int>(snapshot->freeBytes() / 1024), static_cast<int>(snapshot->largestFree() / 1024));
    writeCategories(mStream, snapshot.get());
    return true;
}

void MemoryReport::finish()
{
    ZUtils::CStatsManager stats;
    if (stats)
        stats->setInterval(mSavedInterval);
    fclose(mStream);
    // Null marks the report as closed: the destructor does not close it again and a new request
    // begins a new file.
    mStream = nullptr;
}

} // namespace HV
