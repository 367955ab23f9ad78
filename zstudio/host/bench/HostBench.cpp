// The editor host on Qt's offscreen platform, the real main window and plug-ins: a
// database of N objects (a level, zones of transforms, every tenth transform following
// the one before it) as ".z2" and as XML, opened to the filled and painted tree; a
// rename and a create at N objects up to the repainted row (each undone out of the
// clock). The anchor is the database console opening the same file and listing it
// ("zshellhost --mode=edit -c=list <file>", the process timed from start to end, its
// output thrown away). Goals: the ".z2" at 10,000 objects in 0.4 s and at most 1.5x the
// anchor, the XML in 0.6 s, a rename or a create in 5 ms, and flat from 1,000 to
// 10,000 objects. The ratios are printed at the end.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zmessage/Message.h"
#include "zscene/Level.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/Host.h"
#include "zstudiohost/MainWindow.h"

extern char** environ;

namespace {

constexpr int kZones = 10;
// What the benchmarks' names end with (they are timed by the wall clock).
constexpr const char* kRealTime = "/real_time";
const int kCounts[] = {1000, 10000};

std::filesystem::path gFolder;
std::filesystem::path gConsole;
ZStudioHost::MainWindow* gWindow = nullptr;

std::string databasePath(const char* format, int count)
{
    return (gFolder / ("objects" + std::to_string(count) + "." + format)).string();
}

// The level, its zones and the transforms, `count` objects in all.
bool writeDatabase(const std::string& path, int count)
{
    ZStore::CDatabaseManager manager;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadWrite);
    if (!manager || !database)
        return false;
    ZUtils::Ptr<ZScene::Level> level;
    database->createObject(0, "world", ZScene::CLevel::kCLSID, ZScene::Level::kIID, level.putVoid());
    if (!level)
        return false;
    std::vector<ZUtils::Ptr<ZScene::Zone>> zones(kZones);
    for (int zone = 0; zone < kZones; ++zone) {
        const std::string name = "zone" + std::to_string(zone);
        database->createObject(0, name.c_str(), ZScene::CZone::kCLSID, ZScene::Zone::kIID, zones[zone].putVoid());
        if (!zones[zone] || ZUtils::failed(level->addNode(zones[zone].get())))
            return false;
    }
    ZUtils::Ptr<ZScene::Transform> before;
    for (int i = 0; i < count - 1 - kZones; ++i) {
        char name[16];
        snprintf(name, sizeof name, "node%05d", i);
        ZUtils::Ptr<ZScene::Transform> transform;
        database->createObject(0, name, ZScene::CTransform::kCLSID, ZScene::Transform::kIID, transform.putVoid());
        // In blocks, so that a transform follows one of its own zone.
        const int zone = i * kZones / (count - 1 - kZones);
        if (!transform || ZUtils::failed(zones[zone]->addNode(transform.get())))
            return false;
        transform->setPosition({static_cast<float>(i), 0.0f, 0.0f});
        if (i % 10 == 9 && before && (i - 1) * kZones / (count - 1 - kZones) == zone)
            transform->setInput(ZScene::kAttrWorldMatrix, 0, before.get(), ZScene::kAttrWorldMatrix, 0);
        before = transform;
    }
    const bool flushed = ZUtils::succeeded(database->flush());
    manager->disconnect(database.get());
    return flushed;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void open(benchmark::State& state, const std::string& path)
{
    std::string problem;
    if (!gWindow->openDatabase(path, &problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    settle();
}

void OpenToFilledTree(benchmark::State& state, const char* format, int count)
{
    const std::string path = databasePath(format, count);
    for (auto _ : state) {
        open(state, path);
        gWindow->objectTree()->viewport()->repaint();
    }
    state.counters["rows"] = gWindow->objectTree()->topLevelItemCount();
}

// The database console opening the file and listing its objects, as a process.
void ConsoleList(benchmark::State& state, const char* format, int count)
{
    const std::string path = databasePath(format, count);
    const std::string program = gConsole.string();
    std::vector<std::string> words = {program, "--mode=edit", "-c=list", path};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the database console did not list the database");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&files);
}

ZUtils::Result runCommand(const ZUtils::UUID& command, ZMessage::Message* context)
{
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    return executor ? executor->executeByClassId(command, context) : ZUtils::kFailure;
}

void undo()
{
    ZStudioHost::hostActions()->undo();
    settle();
}

// The timed change ends when its row is repainted; its undo, untimed, gives the next
// iteration the same database.
void repaintThenUndo(benchmark::State& state)
{
    settle();
    gWindow->objectTree()->viewport()->repaint();
    state.PauseTiming();
    undo();
    state.ResumeTiming();
}

void RenameToRepaintedRow(benchmark::State& state, int count)
{
    open(state, databasePath("z2", count));
    ZStudioHost::EntryImpl* entry = nullptr;
    for (const auto& listed : ZStudioHost::hostEntries()->entries())
        if (listed->getName() == std::string("node00500"))
            entry = listed.get();
    if (!entry) {
        state.SkipWithError("no node00500");
        return;
    }
    std::string problem;
    for (auto _ : state) {
        if (!gWindow->renameEntry(entry->oid(), "renamed node", &problem)) {
            state.SkipWithError(problem.c_str());
            break;
        }
        repaintThenUndo(state);
    }
}

void CreateToRepaintedRow(benchmark::State& state, int count)
{
    open(state, databasePath("z2", count));
    for (auto _ : state) {
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
        if (!context || !text) {
            state.SkipWithError("no command context");
            break;
        }
        text->setText("made node");
        context->setType(ZStudio::kCommandContextMessage);
        context->addUUIDField(ZStudio::kClassIdField, ZScene::CTransform::kCLSID);
        context->addObjectField(ZStudio::kNewValueObjectField, text.get());
        if (ZUtils::failed(runCommand(ZStudio::kCreateObjectCommand, context.get()))) {
            state.SkipWithError("the create command failed");
            break;
        }
        repaintThenUndo(state);
    }
}

void milliseconds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    gConsole = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zshellhost";
    char folder[] = "/tmp/zstudio_host_bench.XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    gFolder = folder;
    int status = 0;
    {
        ZStudioHost::Host host;
        for (int count : kCounts)
            for (const char* format : {"z2", "zml2"})
                if (!writeDatabase(databasePath(format, count), count)) {
                    fprintf(stderr, "zstudio_host_bench: %s could not be written\n",
                            databasePath(format, count).c_str());
                    status = 1;
                }
        ZStudioHost::MainWindow window;
        window.show();
        gWindow = &window;
        BestTimeReporter::Pairs pairs;
        // Each pair in rounds: the editor, then the console on the same file.
        for (int count : kCounts)
            for (const char* format : {"z2", "zml2"}) {
                const std::string suffix = std::string("/") + format + "/" + std::to_string(count);
                for (int round = 0; round < 3; ++round) {
                    benchmark::RegisterBenchmark(("OpenToFilledTree" + suffix).c_str(), OpenToFilledTree, format, count)
                        ->Apply(milliseconds);
                    benchmark::RegisterBenchmark(("ConsoleList" + suffix).c_str(), ConsoleList, format, count)
                        ->Apply(milliseconds);
                }
                pairs.emplace_back("OpenToFilledTree" + suffix + kRealTime, "ConsoleList" + suffix + kRealTime);
            }
        for (int count : kCounts) {
            const std::string n = "/" + std::to_string(count);
            benchmark::RegisterBenchmark(("RenameToRepaintedRow" + n).c_str(), RenameToRepaintedRow, count)
                ->Apply(milliseconds);
            benchmark::RegisterBenchmark(("CreateToRepaintedRow" + n).c_str(), CreateToRepaintedRow, count)
                ->Apply(milliseconds);
        }
        // Growth from 1,000 to 10,000 objects.
        for (const char* measure :
             {"OpenToFilledTree/z2", "OpenToFilledTree/zml2", "RenameToRepaintedRow", "CreateToRepaintedRow"})
            pairs.emplace_back(std::string(measure) + "/10000" + kRealTime, std::string(measure) + "/1000" + kRealTime);
        BestTimeReporter reporter;
        if (status == 0) {
            benchmark::RunSpecifiedBenchmarks(&reporter);
            reporter.printRatios(pairs);
        }
        benchmark::Shutdown();
        gWindow = nullptr;
    }
    std::filesystem::remove_all(gFolder);
    return status;
}
