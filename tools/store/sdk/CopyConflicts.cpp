/*
 * Keeps one table for the whole program, from a name to a decision and a resolution, and exchanges
 * it with text files. Reading gathers lines, splits each into three parts and adds an entry;
 * writing prints the table in the same form, so a written file can be read back. Reading adds to
 * the table and does not clear it, and a name already there keeps its entry.
 */
#include "CopyConflicts.h"

#include "zio/Streams.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// Stands between the three parts of a line, as in "name|#|copy|#|keepO". The number 3 in readLine
// is its length and must change with it.
constexpr const char* kSeparator = "|#|";
// The position of a word is the number stored in an entry: "nocopy" is 1. The loops and range
// checks count on four words here and in kResolutions.
constexpr const char* kDecisions[] = {"copy", "nocopy", "existing", "nullify"};
constexpr const char* kResolutions[] = {"renameO", "renameN", "keepO", "keepN"};

void writeMessage(ZUtils::Logger* error, const char* format, const char* uri)
{
    if (!error)
        return;
    ZUtils::String message;
    message.printf(format, uri);
    error->write(message.utf8());
}

void readLine(std::string line)
{
    // Removes the carriage return left by Windows line ends, which would otherwise become part of
    // the resolution.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line[0] == '#')
        return;
    size_t first = line.find(kSeparator);
    if (first == std::string::npos)
        return;
    size_t second = line.find(kSeparator, first + 3);
    if (second == std::string::npos)
        return;
    // For "a|#|copy|#|keepO" the separators are at 1 and 8, so the decision is the 4 characters
    // from 4 and the resolution starts at 11. An unknown word leaves its field at the value a new
    // entry has, and the entry is still added.
    CopyConflictEntry entry;
    entry.parseDecision(line.substr(first + 3, second - first - 3));
    entry.parseResolution(line.substr(second + 3));
    addCopyConflict(line.substr(0, first), entry);
}

} // namespace

void CopyConflictEntry::parseDecision(const std::string& word)
{
    for (int32_t value = 0; value < 4; ++value)
        if (word == kDecisions[value]) {
            decision = value;
            return;
        }
    // A second spelling of "nullify"; it is written back as "nullify".
    if (word == "null") {
        decision = 3;
        return;
    }
    Z_LOG_WARNING("cpconf", "Unrecognised decision: %s", word.c_str());
}

void CopyConflictEntry::parseResolution(const std::string& word)
{
    for (int32_t value = 0; value < 4; ++value)
        if (word == kResolutions[value]) {
            resolution = value;
            return;
        }
    Z_LOG_WARNING("cpconf", "Unrecognised resolution: %s", word.c_str());
}

const char* CopyConflictEntry::decisionName(int32_t decision)
{
    // A number outside the table gives an empty word, so the array is never read past its ends.
    return decision >= 0 && decision < 4 ? kDecisions[decision] : "";
}

const char* CopyConflictEntry::resolutionName(int32_t resolution)
{
    return resolution >= 0 && resolution < 4 ? kResolutions[resolution] : "";
}

std::map<std::string, CopyConflictEntry>& copyConflictTable()
{
    // Created on the first call and kept until the program ends. As a map it is sorted, so files
    // are written in the order of the names.
    static std::map<std::string, CopyConflictEntry> table;
    return table;
}

bool addCopyConflict(const std::string& name, const CopyConflictEntry& entry)
{
    // emplace does not overwrite: for a name already present it returns false and the old entry
    // stays.
    return copyConflictTable().emplace(name, entry).second;
}

ZUtils::Result readConflictFile(ZIO::MediaObject* file, ZUtils::Logger* error)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (!file || ZUtils::failed(file->openRead(0, 0, stream.put())) || !stream) {
        writeMessage(error, "Error: Can't open %s for reading\n", file ? file->uri() : "");
        return ZUtils::kFailure;
    }
    // Lives across the reads, so a line that runs over the end of the 4096-byte buffer is put
    // together from both blocks.
    std::string line;
    char buffer[4096];
    for (;;) {
        uint32_t count = 0;
        if (ZUtils::failed(stream->read(buffer, sizeof buffer, &count, true)) || count == 0)
            break;
        for (uint32_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') {
                readLine(line);
                line.clear();
            } else {
                line += buffer[i];
            }
        }
    }
    // Handles a last line without a newline. When the file ends with one, the line is empty here
    // and is ignored.
    readLine(line);
    return ZUtils::kSuccess;
}

ZUtils::Result writeConflictFile(ZIO::MediaObject* file, ZUtils::Logger* error)
{
    ZUtils::Ptr<ZIO::WriteStream> stream;
    if (!file || ZUtils::failed(file->openWrite(0, stream.put())) || !stream) {
        writeMessage(error, "Error: Can't open %s for writing\n", file ? file->uri() : "");
        return ZUtils::kFailure;
    }
    for (const auto& [name, entry] : copyConflictTable()) {
        std::string line = name + kSeparator + CopyConflictEntry::decisionName(entry.decision) + kSeparator +
                           CopyConflictEntry::resolutionName(entry.resolution) + "\n";
        uint32_t written = 0;
        ZUtils::Result result = stream->write(line.data(), static_cast<uint32_t>(line.size()), &written, true);
        if (ZUtils::failed(result))
            return result;
    }
    // Lets go of the stream before the file is flushed, so that writing has ended by then.
    stream = nullptr;
    return file->flush();
}

} // namespace ZStore
