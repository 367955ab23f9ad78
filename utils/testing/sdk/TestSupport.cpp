/*
 * Implements the shared helpers for files, environment variables, waiting and child processes.
 * Programs are run by building one shell command line, with each variable word quoted, and passing
 * it to a single popen wrapper that collects output and exit code. A test that needs a fresh
 * process runs its own program again through the same path, filtered to that test. Fixtures that
 * last for the whole program are registered as googletest environments.
 */
#include "ztest/TestSupport.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "zsys23.h"
#include "zutils/WorkQueue.h"

namespace ZTest {

TempFolder::TempFolder()
{
    std::string pattern = std::filesystem::temp_directory_path().string() + "/ztest.XXXXXX";
    // mkdtemp replaces the X characters in the string itself, so the pattern holds the real name
    // afterwards. On failure the path stays empty, which the destructor takes as nothing to
    // remove.
    if (mkdtemp(pattern.data()))
        mPath = pattern;
    EXPECT_FALSE(mPath.empty()) << "cannot make a temporary folder";
}

TempFolder::~TempFolder()
{
    if (mPath.empty())
        return;
    std::error_code ignored;
    // Read-only entries made by a test must not keep the folder.
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    // The iterator enters a folder only when it advances, after the loop body, so a folder without
    // read permission is opened up before its entries are listed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mPath, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(mPath, ignored);
}

ScopedEnvironment::ScopedEnvironment(const char* name, std::optional<std::string> value) : mName(name)
{
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv. An unset variable leaves mPrevious without a value and is unset again at the end,
    // unlike one that was set but empty.
    if (const char* previous = getenv(name))
        mPrevious = previous;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (mPrevious)
        setenv(mName.c_str(), mPrevious->c_str(), 1);
    else
        unsetenv(mName.c_str());
}

std::vector<unsigned char> pattern(size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i % 251);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    // The failed ASSERT leaves only this function; the caller carries on with the failure
    // recorded.
    ASSERT_NE(file, nullptr) << path;
    size_t written = bytes.empty() ? 0 : fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    ASSERT_EQ(written, bytes.size());
}

void writeText(const std::string& path, const std::string& text)
{
    writeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> readFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    unsigned char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(file);
    return bytes;
}

std::string readText(const std::string& path)
{
    const std::vector<unsigned char> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool pollUntil(const std::function<bool()>& done, double seconds)
{
    double end = ZIF_ZeroBasedTime() + seconds;
    // The condition is tested before the deadline, so work that finishes during the last pause
    // still counts. `done` can run twice in a round, the second time to skip the pause, so it
    // should bear repeated calls.
    while (!done()) {
        if (ZIF_ZeroBasedTime() > end)
            return false;
        ZIF_PollTasks();
        if (!done())
            ZIF_SuspendFor(0.001);
    }
    return true;
}

namespace {

class PluginEnvironment final : public ::testing::Environment {
public:
    explicit PluginEnvironment(const char* fileName) : mFileName(fileName) {}

    void SetUp() override
    {
        const char* folder = getenv("Z_TEST_BIN_DIR");
        ASSERT_NE(folder, nullptr) << "Z_TEST_BIN_DIR names the folder of " << mFileName;
        std::string path = std::string(folder) + "/" + mFileName;
        // RTLD_NOW resolves the plug-in's functions here, so a missing one fails at start-up and
        // not in the middle of a test. RTLD_LOCAL keeps its symbols from libraries loaded later.
        mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mHandle, nullptr) << dlerror();
    }

private:
    std::string mFileName;
    // Never closed: objects of the plug-in live to the end of the process.
    void* mHandle = nullptr;
};

class WorkQueueShutdown final : public ::testing::Environment {
public:
    void TearDown() override
    {
        ZUtils::CBackgroundWorkQueue queue;
        if (queue)
            queue->shutdown();
    }
};

} // namespace

// googletest takes ownership of the environment and deletes it. Registration has to come before
// the tests are started, or SetUp is not run.
void keepPluginLoaded(const char* fileName)
{
    ::testing::AddGlobalTestEnvironment(new PluginEnvironment(fileName));
}

void shutDownWorkQueueAtEnd()
{
    ::testing::AddGlobalTestEnvironment(new WorkQueueShutdown);
}

HostRun runShellHost(const std::string& folder, const std::vector<std::string>& arguments, const std::string& input)
{
    return runProgram("zshellhost", folder, arguments, input);
}

std::string shellQuoted(const std::string& text)
{
    std::string result = "'";
    // A single quote cannot stand inside single quotes, so it closes the word, adds an escaped
    // quote and opens the word again: it's becomes 'it'\''s'.
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

HostRun runCommand(const std::string& command)
{
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t count;
    // The output is drained before pclose, which waits for the command; a command blocked on a
    // full pipe would never end.
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, count);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return run;
}

std::string thisProgram()
{
    // The process number is spelled out because /proc/self/exe would name the shell that resolves
    // it. The path works while this process lives, and it waits for the child.
    return "/proc/" + std::to_string(getpid()) + "/exe";
}

namespace {

// The leak checker's options for a run that does not scan thread storage, as the test
// runner (run-with-private-home.sh) gives a program whose leak checker's tracer crashed
// at exit: its suppressions and those of what only thread storage holds, in one file
// beside the runner's. Empty when the runner's suppressions are not known.
std::string optionsWithoutThreadStorage(const std::string& folder)
{
    const char* given = getenv("LSAN_OPTIONS");
    const std::string options = given ? given : "";
    const std::string key = "suppressions=";
    const size_t at = options.find(key);
    if (at == std::string::npos)
        return {};
    // The path runs to the next colon. Without one, find gives npos, the length becomes huge and
    // substr stops at the end of the text.
    const std::string system = options.substr(at + key.size(), options.find(':', at) - at - key.size());
    const std::filesystem::path tls = std::filesystem::path(system).parent_path() / "lsan-tls.supp";
    const std::string both = folder + "/lsan-both.supp";
    // cat fails if either file is missing; the empty answer then makes the caller keep its first
    // result.
    if (runCommand("cat " + shellQuoted(system) + " " + shellQuoted(tls.string()) + " > " + shellQuoted(both)).exitCode)
        return {};
    // The added settings come last so that they override the earlier ones, which is why the joined
    // file must repeat the runner's suppressions.
    return options + ":use_tls=0:suppressions=" + both;
}

} // namespace

// The child runs the same test from its start, so the call must depend on a condition that is
// false in a fresh process; otherwise each child would start another.
void runCurrentTestAlone()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(test, nullptr) << "no test is running";
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const std::string command = thisProgram() + " --gtest_filter=" + shellQuoted(name) + " 2>&1";
    HostRun run = runCommand(command);
    // The leak checker's tracer crashes now and then at exit on a thread's storage table
    // it misreads: once more, the leak check still on, without scanning thread storage.
    if (run.exitCode != 0 && run.output.find("Tracer caught signal") != std::string::npos) {
        // The folder holds the joined suppressions file and must outlive the second run, whose
        // result replaces the first.
        TempFolder folder;
        if (const std::string options = optionsWithoutThreadStorage(folder.path()); !options.empty())
            run = runCommand("LSAN_OPTIONS=" + shellQuoted(options) + " " + command);
    }
    EXPECT_EQ(run.exitCode, 0) << name << " run alone:\n" << run.output;
    // A filter that matched nothing would pass as well.
    EXPECT_NE(run.output.find("[ RUN      ] " + name + "\n"), std::string::npos) << name << " did not run alone:\n"
                                                                                 << run.output;
}

HostRun runProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments,
                   const std::string& input)
{
    const auto quoted = shellQuoted;
    const char* bin = getenv("Z_TEST_BIN_DIR");
    const std::string folderOfPrograms = bin ? bin : ".";
    // The cd comes first, so a relative program folder, including the fallback ".", is taken from
    // `folder`. The library path is set for this one command and lets it find shared libraries
    // beside the program.
    std::string command = "cd " + quoted(folder) + " && LD_LIBRARY_PATH=" + quoted(folderOfPrograms) + " " +
                          quoted(folderOfPrograms + "/" + program);
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    // With no input the program meets end of file at once and cannot wait on the terminal.
    command += input.empty() ? std::string(" </dev/null") : " <" + quoted(input);
    command += " 2>&1";
    return runCommand(command);
}

} // namespace ZTest
