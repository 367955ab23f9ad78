// Helpers shared by the test programs of every library.
//
//     ZTest::TempFolder folder;                       // removed with its contents
//     ZTest::writeFile(folder / "data.bin", ZTest::pattern(1000));
//     ASSERT_TRUE(ZTest::pollUntil([&] { return done; }));
//     auto object = ZTest::create<ZIO::URIManager>(ZIO::CURIManager::kCLSID);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Symbol.h"

namespace ZTest {

using ZUtils::make;

// The current reference count of a component.
inline uint32_t refCount(ZUtils::Unknown* object)
{
    object->addRef();
    return object->release();
}

// An instance of the class made by class id through the factory manager, asking for
// interface I; a test failure is recorded (and null returned) when it cannot be made.
template <class I>
ZUtils::Ptr<I> create(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> object(classId);
    EXPECT_TRUE(object) << "cannot make an instance of " << classId.toString().utf8();
    return object;
}

// The symbol id of a name (bound on first use).
inline uint32_t symbol(const char* name)
{
    return ZUtils::internSymbol(name);
}

// A new, empty folder under the system's temporary folder, removed with everything in
// it (read-only entries included) when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return mPath; }
    // The path of a name inside the folder.
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }
    std::string file(const char* name) const { return *this / name; }

private:
    std::string mPath;
};

// Sets (or, with no value, removes) an environment variable for the object's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string mName;
    std::optional<std::string> mPrevious;
};

// Bytes 0, 1, 2 ... 250, 0, 1 ... (a pattern with a period that no block size shares).
std::vector<unsigned char> pattern(size_t size);
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
// Writes the text's bytes as they are (no line-ending translation).
void writeText(const std::string& path, const std::string& text);
// The whole file; empty when it cannot be read.
std::vector<unsigned char> readFile(const std::string& path);
// The whole file as text; empty when it cannot be read.
std::string readText(const std::string& path);

// A run of the build's shell host (zshellhost in Z_TEST_BIN_DIR) in `folder` with the
// arguments: its exit code (128 when it did not end normally) and what it wrote to
// standard output and standard error together. `input` (a file name in `folder`, or
// empty for none) becomes its standard input.
struct HostRun {
    int exitCode = -1;
    std::string output;
};
HostRun runShellHost(const std::string& folder, const std::vector<std::string>& arguments,
                     const std::string& input = std::string());
// The same for another program of the build's program folder.
HostRun runProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& arguments,
                   const std::string& input = std::string());
// A shell command line run to its end: its exit code (128 when it did not end normally)
// and what it wrote to standard output.
HostRun runCommand(const std::string& command);
// This test program's file, to run again as a child process.
std::string thisProgram();
// Runs the current test again, alone, in a new process of this test program: its
// failure (with the child's output) is the current test's.
void runCurrentTestAlone();
// When `processChanged` (the process has reached a state the test cannot run in, such
// as a program's end having shut its work queue down), runs the current test again
// alone in a new process and answers true: the test has nothing left to do here.
inline bool ranApartIf(bool processChanged)
{
    if (processChanged)
        runCurrentTestAlone();
    return processChanged;
}
// The text as one word of a shell command line, in single quotes.
std::string shellQuoted(const std::string& text);

// Runs the cooperative tasks' poll (ZIF_PollTasks) until `done` holds or `seconds`
// have passed, idling a millisecond between polls; whether `done` held. The default
// leaves room for a sanitized build on a loaded machine, where work a test waits for
// can take many times as long as on an idle one.
bool pollUntil(const std::function<bool()>& done, double seconds = 30.0);

// Process-wide fixtures, registered once from a test program's support file:
// keeps the plug-in (a file name in the build's program folder, Z_TEST_BIN_DIR)
// loaded from the start to the end of the program, for objects that live that long.
void keepPluginLoaded(const char* fileName);
// Shuts the background work queue down when the program's tests have run.
void shutDownWorkQueueAtEnd();

} // namespace ZTest
