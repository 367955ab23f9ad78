// The memory report's two parts and its listing of allocation sites.
#include "MemoryDumpReport.h"

#include <stdio.h>

#include <vector>

namespace ZScene {

namespace {

// Blocks grouped by line, file and name.
constexpr uint32_t kSiteGrouping = ZUtils::kGroupByLine | ZUtils::kGroupByFile | ZUtils::kGroupByName;
constexpr const char* kRule = "========================================================\n";

// The values go through C varargs, so callers cast each number to int to match %d. Text beyond
// 1023 characters is cut, and the line's closing newline goes with it.
void writef(ZUtils::Logger* output, const char* format, auto... values)
{
    char text[1024];
    snprintf(text, sizeof text, format, values...);
    output->write(text);
}

// The entries are plain pointers that outlive the iterator, so callers hold the capture while they
// use them. A failed getEntries gives an empty list, which nonEmpty treats like an empty capture.
std::vector<ZUtils::MemoryDataEntry*> entriesOf(ZUtils::MemoryCapture* capture)
{
    std::vector<ZUtils::MemoryDataEntry*> entries;
    ZUtils::Ptr<ZUtils::MemoryCaptureIterator> iterator;
    if (ZUtils::succeeded(capture->getEntries(iterator.put())) && iterator)
        while (ZUtils::MemoryDataEntry* entry = iterator->next())
            entries.push_back(entry);
    return entries;
}

// The capture's sites by name (unnamed first), with what is still allocated when asked.
void listSites(ZUtils::MemoryCapture* capture, ZUtils::Logger* output, bool withLive)
{
    // Sorted before the entries are fetched, since the list keeps the order in which the iterator
    // gives them. Both passes below share that list.
    capture->sort(ZUtils::kSortByName, false);
    const std::vector<ZUtils::MemoryDataEntry*> entries = entriesOf(capture);
    for (ZUtils::MemoryDataEntry* entry : entries) {
        const uint32_t count = entry->count();
        // Shifting by 10 turns bytes into whole kilobytes, rounded down: 2560 bytes print as 2k
        // and 1000 bytes as 0k. The average is a whole number too, and a site with a count of zero
        // prints 0 instead of dividing by it.
        writef(output, "%s(%d), %s, %d entries using %dk space, size %d to %d, average %d\n",
               entry->file() ? entry->file() : "Unknown", int(entry->line()),
               entry->name() ? entry->name() : "Anonymous", int(count), int(entry->totalRequestedBytes() >> 10),
               int(entry->smallestRequest()), int(entry->largestRequest()),
               int(count ? entry->totalRequestedBytes() / count : 0));
    }
    if (!withLive)
        return;
    output->write("\nStill Allocated:\n\n");
    // Sites whose blocks have all been freed are left out here, though the first list still shows
    // them.
    for (ZUtils::MemoryDataEntry* entry : entries)
        if (entry->liveCount() != 0)
            writef(output, "%s(%d), %s, %d entries using %dk space\n", entry->file() ? entry->file() : "Unknown",
                   int(entry->line()), entry->name() ? entry->name() : "Anonymous", int(entry->liveCount()),
                   int(entry->liveRequestedBytes() >> 10));
}

// A capture with at least one entry, else null.
ZUtils::Ptr<ZUtils::MemoryCapture> nonEmpty(ZUtils::Result result, ZUtils::Ptr<ZUtils::MemoryCapture> capture)
{
    if (ZUtils::failed(result) || !capture || entriesOf(capture.get()).empty())
        return nullptr;
    return capture;
}

} // namespace

// A report moves from kRequested to kFrameDeltasPending to kIdle, one successful call at a time.
// Further calls return at once until request() starts another.
void MemoryDumpReport::step(ZUtils::InstrumentedAllocator* heap, ZUtils::Logger* output)
{
    if (mState == kIdle || !heap || !output)
        return;
    if (mState == kRequested) {
        ZUtils::Ptr<ZUtils::MemoryCapture> capture;
        const ZUtils::Result result = heap->captureHeap(kSiteGrouping, capture.put());
        capture = nonEmpty(result, capture);
        // Returning without touching mState is what makes the next tick try again.
        if (!capture)
            return;
        output->write(kRule);
        output->write("Allocations... \n");
        writef(output, "Allocated: %d entries using %dk for %dk space, largest %dk\n", int(capture->usedCount()),
               int(capture->requestedBytes() >> 10), int(capture->usedBytes() >> 10),
               int(capture->largestUsed() >> 10));
        writef(output, "Free: %d entries for %dk space, largest %dk\n", int(capture->freeCount()),
               int(capture->freeBytes() >> 10), int(capture->largestFree() >> 10));
        listSites(capture.get(), output, false);
    }
    ZUtils::Ptr<ZUtils::MemoryCapture> sites;
    // On the first tick this runs after the heap part is written, so an empty result here leaves
    // kRequested in place and the next tick writes the heap part again.
    const ZUtils::Result result = heap->captureTracked(kSiteGrouping, sites.put());
    sites = nonEmpty(result, sites);
    if (!sites)
        return;
    output->write(kRule);
    output->write(mState == kRequested ? "Cumulatives... \n" : "Frame deltas... \n");
    listSites(sites.get(), output, true);
    // The heading above depends on the old state, so the state moves on only after the sites are
    // listed.
    mState = mState == kRequested ? kFrameDeltasPending : kIdle;
    // Restarted after both parts: the second tick then sees only what came after the first, and
    // the next report's cumulative counts begin where this one ended.
    heap->startTracking();
}

} // namespace ZScene
