/*
 * Stores the undo steps, breakpoints and views beside the database and puts them back when it is
 * opened. Saving gathers them from the host into one ProjectContents, codes that in memory and
 * then writes the file; loading runs the other way and touches the host's contents again only
 * after the whole archive was read. One set of coding functions serves both directions, so the
 * order of their calls is the file format. While an archive is read, its size is kept per thread
 * to bound the counts found in it.
 */
#include "ProjectArchive.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "ActionManagerImpl.h"
#include "ProjectArchiveViews.h"
#include "ScriptEditorImpl.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zutils/Implement.h"
#include "zutils/LogSite.h"

namespace ZStudioHost {

namespace {

// 2: the breakpoints follow the steps; 3: the views follow the breakpoints.
constexpr uint32_t kProjectVersion = 3;
// What a count may claim when no archive's bytes are known (a codec read elsewhere).
constexpr uint32_t kMostUnbounded = 1u << 24;

// The size of the archive decodeArchive is reading on this thread (0: none).
thread_local size_t tReadBytes = 0;

// Chains operations: each runs only while every earlier one succeeded.
class Steps {
public:
    template <class F>
    Steps& then(F&& operation)
    {
        // The first failure is kept and later operations are not even called, so a chain may use
        // what its earlier steps have set up.
        if (ZUtils::succeeded(mResult))
            mResult = operation();
        return *this;
    }
    ZUtils::Result result() const { return mResult; }

private:
    ZUtils::Result mResult = ZUtils::kSuccess;
};

ZUtils::Ptr<ZIO::Codec> newArchive()
{
    ZUtils::Ptr<ZIO::Codec> codec(ZStudio::kArchiveCodecClass);
    return codec;
}

// The breakpoints after the steps: a count, then each stored object.
ZUtils::Result codeBreakpoints(ZIO::Codec* archive, std::vector<ZUtils::Ptr<ZStudio::Breakpoint>>& breakpoints)
{
    uint32_t count = static_cast<uint32_t>(breakpoints.size());
    Steps run;
    run.then([&] { return codeCount(archive, "breakpoints", &count, kStoredBytes); });
    // Reading makes the empty slots first, after codeCount has accepted the count; the loop then
    // fills them by index.
    if (ZUtils::succeeded(run.result()) && archive->isReading())
        breakpoints.assign(count, nullptr);
    for (uint32_t i = 0; i < count && ZUtils::succeeded(run.result()); ++i)
        run.then([&] {
            ZUtils::Ptr<ZStudio::Persistable> stored;
            // An object that cannot be stored fails the whole archive, which is why
            // storableBreakpoints sorts such breakpoints out beforehand.
            if (!archive->isReading() && ZUtils::failed(stored.query(breakpoints[i].get())))
                return ZUtils::kFailure;
            const ZUtils::Result coded = codeStored(archive, "breakpoint", stored);
            // On reading, the created object must also answer Breakpoint; a stored object of
            // another kind fails here.
            return ZUtils::succeeded(coded) && archive->isReading() ? breakpoints[i].query(stored.get()) : coded;
        });
    return run.result();
}

// The breakpoints that can be stored.
std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> storableBreakpoints()
{
    std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> kept;
    for (const ZUtils::Ptr<ZStudio::Breakpoint>& breakpoint : hostScripts()->breakpoints()) {
        ZUtils::Ptr<ZStudio::Persistable> stored;
        ZUtils::UUID classId{};
        uint32_t version = 0;
        // Answering Persistable is not enough: getPersistInfo may still refuse, as a rename does
        // while one of its names is too long.
        if (ZUtils::succeeded(stored.query(breakpoint.get())) &&
            ZUtils::succeeded(stored->getPersistInfo(&classId, &version)))
            kept.push_back(breakpoint);
    }
    return kept;
}

ZUtils::Result codeProject(ZIO::Codec* archive, std::vector<ZUtils::Ptr<ZStudio::Action>>& steps, uint32_t* done,
                           std::vector<ZUtils::Ptr<ZStudio::Breakpoint>>& breakpoints, StoredViews& views)
{
    // Writing stores this value; reading replaces it with the archive's own version, which then
    // decides the parts that follow.
    uint32_t version = kProjectVersion;
    uint32_t count = static_cast<uint32_t>(steps.size());
    Steps run;
    run.then([&] { return archive->beginGroup("project"); })
        .then([&] { return archive->codeUInt32("version", &version); })
        .then([&] {
            if (version <= kProjectVersion)
                return ZUtils::kSuccess;
            Z_LOG_ERROR("zstudio", "Cannot restore project version '%u' expected version '%u' or earlier", version,
                        kProjectVersion);
            return ZUtils::kFailure;
        })
        .then([&] { return codeCount(archive, "count", &count, kStoredBytes); })
        .then([&] { return archive->codeUInt32("done", done); })
        .then([&] { return *done <= count ? ZUtils::kSuccess : ZUtils::kFailure; });
    if (ZUtils::succeeded(run.result()) && archive->isReading())
        steps.assign(count, nullptr);
    for (uint32_t i = 0; i < count && ZUtils::succeeded(run.result()); ++i)
        run.then([&] { return codeAction(archive, steps[i]); });
    // An archive of version 1 ends after its steps and one of version 2 after its breakpoints, so
    // reading further would take the group's end for data. A new part needs a higher
    // kProjectVersion and a test like these.
    if (version >= 2)
        run.then([&] { return codeBreakpoints(archive, breakpoints); });
    if (version >= 3)
        run.then([&] { return codeViews(archive, views); });
    return run.then([&] { return archive->endGroup("project"); }).result();
}

} // namespace

std::string projectArchivePath(const std::string& databasePath)
{
    return databasePath + ".zsproject";
}

ZUtils::Result codeCount(ZIO::Codec* archive, const char* name, uint32_t* count, uint32_t itemBytes)
{
    const ZUtils::Result result = archive->codeUInt32(name, count);
    // Only counts read from an archive are bounded; when writing, the count comes from a list in
    // memory.
    if (ZUtils::failed(result) || !archive->isReading())
        return result;
    // Each item takes at least itemBytes in the archive, so its size limits how many there can be:
    // 1000 bytes at 20 an item allow 50, and a count of 51 is refused before the caller makes room
    // for it. An itemBytes of 0 counts as 1 to avoid dividing by zero.
    const uint64_t most = tReadBytes ? tReadBytes / (itemBytes ? itemBytes : 1) : kMostUnbounded;
    return *count > most ? ZUtils::kInvalidData : result;
}

bool isStorable(ZStudio::Action* action)
{
    ZUtils::Ptr<ZStudio::Persistable> persistable;
    ZUtils::UUID classId{};
    uint32_t version = 0;
    if (!action || ZUtils::failed(persistable.query(action)) ||
        ZUtils::failed(persistable->getPersistInfo(&classId, &version)))
        return false;
    // A compound that answers Persistable itself must also pass its own check, since one step
    // inside it that cannot be stored would make coding the whole fail.
    auto* compound = dynamic_cast<CompoundActionImpl*>(action);
    return !compound || compound->isStorable();
}

ZUtils::Result codeStored(ZIO::Codec* archive, const char* group, ZUtils::Ptr<ZStudio::Persistable>& stored)
{
    const bool reading = archive->isReading();
    ZUtils::UUID classId{};
    uint32_t version = 0;
    // Writing needs the class id and version before the group is begun, because they precede the
    // object's own fields.
    if (!reading && (!stored || ZUtils::failed(stored->getPersistInfo(&classId, &version))))
        return ZUtils::kFailure;
    Steps run;
    run.then([&] { return archive->beginGroup(group); })
        .then([&] { return archive->codeUUID("clsid", &classId); })
        .then([&] { return archive->codeUInt32("version", &version); });
    if (reading)
        run.then([&] {
            // The class id just read picks the class to create; an unknown one, or one that does
            // not answer Persistable, gives null and ends the chain before persist is called.
            ZUtils::Ptr<ZStudio::Persistable> created(classId);
            stored = created;
            return created ? ZUtils::kSuccess : ZUtils::kFailure;
        });
    // On reading, this is the version found in the archive, not the class's current one, so the
    // object itself decides whether it can read it.
    return run.then([&] { return stored->persist(archive, version); })
        .then([&] { return archive->endGroup(group); })
        .result();
}

ZUtils::Result codeAction(ZIO::Codec* archive, ZUtils::Ptr<ZStudio::Action>& action)
{
    ZUtils::Ptr<ZStudio::Persistable> stored;
    if (!archive->isReading() && (!action || ZUtils::failed(stored.query(action.get()))))
        return ZUtils::kFailure;
    const ZUtils::Result coded = codeStored(archive, "action", stored);
    // Reading turns the created object into an Action and fails if it is something else; writing
    // leaves the caller's pointer alone.
    return ZUtils::succeeded(coded) && archive->isReading() ? action.query(stored.get()) : coded;
}

bool encodeArchive(const std::function<ZUtils::Result(ZIO::Codec*)>& code, std::vector<char>* bytes)
{
    ZUtils::Ptr<ZIO::Codec> archive = newArchive();
    ZIO::CDataStream stream;
    ZUtils::Ptr<ZIO::WriteStream> out;
    // The order matters: the codec is synced after the last field and the stream closed after
    // that, before its bytes are taken. Any failure leaves the caller's bytes unchanged.
    if (!archive || !stream || ZUtils::failed(out.query(stream.get())) ||
        ZUtils::failed(archive->beginWrite(out.get())) || ZUtils::failed(code(archive.get())) ||
        ZUtils::failed(archive->syncLevel()) || ZUtils::failed(stream->close()))
        return false;
    const auto* data = reinterpret_cast<const char*>(stream->data());
    bytes->assign(data, data + stream->available());
    return true;
}

bool decodeArchive(const std::vector<char>& bytes, const std::function<ZUtils::Result(ZIO::Codec*)>& code)
{
    ZUtils::Ptr<ZIO::Codec> archive = newArchive();
    ZIO::CDataStream stream;
    ZUtils::Ptr<ZIO::WriteStream> in;
    ZUtils::Ptr<ZIO::ReadStream> reader;
    uint32_t written = 0;
    // Nested reads (a pane's own fields) keep the bound of the archive around them.
    const size_t around = tReadBytes;
    // Set before any reading, since codeCount consults it during the call to code below.
    tReadBytes = bytes.size();
    // The bytes are copied into a memory stream, which is closed for writing before the codec
    // reads from it. The check of the written count catches a short write.
    const bool read = archive && stream && ZUtils::succeeded(in.query(stream.get())) &&
                      ZUtils::succeeded(reader.query(stream.get())) &&
                      ZUtils::succeeded(in->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true)) &&
                      written == bytes.size() && ZUtils::succeeded(stream->close()) &&
                      ZUtils::succeeded(archive->beginRead(reader.get())) && ZUtils::succeeded(code(archive.get()));
    // Put back on failure too, as the chain above has no early return; otherwise later reads on
    // this thread would be bounded by the wrong size.
    tReadBytes = around;
    return read;
}

bool saveProjectArchive(const std::string& path, std::string* problem)
{
    size_t doneSteps = 0;
    ProjectContents contents;
    // Counts the done steps among the storable ones, which is the number codeProject checks
    // against the list.
    contents.steps = hostActions()->storableSteps(&doneSteps);
    contents.done = static_cast<uint32_t>(doneSteps);
    contents.breakpoints = storableBreakpoints();
    contents.views = currentViews();
    std::vector<char> bytes;
    // Coded in memory before the file is opened: opening truncates it, so a coding failure leaves
    // the previous archive as it was.
    if (!writeProjectArchive(contents, &bytes)) {
        *problem = "The undo history could not be stored.";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open and a failed write as well, because the stream keeps its error state
    // until it is tested here.
    if (!file.flush()) {
        *problem = "The project archive \"" + path + "\" could not be written.";
        return false;
    }
    return true;
}

bool loadProjectArchive(const std::string& path, std::string* problem)
{
    // Cleared before anything can fail, so the previous database's steps and breakpoints do not
    // remain with the new one.
    hostActions()->clear();
    hostScripts()->restore({});
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return true;
    const std::vector<char> content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ProjectContents contents;
    // Read into local contents, so an archive that breaks off halfway brings nothing into the
    // host.
    if (!readProjectArchive(content, &contents)) {
        *problem = "The project archive \"" + path + "\" could not be read; the undo history starts empty.";
        return false;
    }
    // Steps and done count belong together: the count says where in the list the history stands.
    hostActions()->restore(std::move(contents.steps), contents.done);
    hostScripts()->restore(std::move(contents.breakpoints));
    restoreViews(contents.views);
    return true;
}

bool writeProjectArchive(ProjectContents& contents, std::vector<char>* bytes)
{
    return encodeArchive(
        [&](ZIO::Codec* archive) {
            return codeProject(archive, contents.steps, &contents.done, contents.breakpoints, contents.views);
        },
        bytes);
}

bool readProjectArchive(const std::vector<char>& bytes, ProjectContents* contents)
{
    return decodeArchive(bytes, [&](ZIO::Codec* archive) {
        return codeProject(archive, contents->steps, &contents->done, contents->breakpoints, contents->views);
    });
}

ArchiveCodecFactory::ArchiveCodecFactory() : BaseFactoryImpl(&ZUtils::Implement<ZIO::Codec>::_getIds) {}

ZUtils::Result ArchiveCodecFactory::createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    // An outer object is refused, with the result already null.
    if (outer)
        return ZUtils::kNoAggregation;
    ZIO::CBinaryCodec codec;
    return codec ? codec->queryInterface(iid, out) : ZUtils::kFailure;
}

} // namespace ZStudioHost
