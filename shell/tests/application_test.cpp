// The application stub's three phases. The stub is a process-wide singleton whose
// phases run once, so every scenario runs in a fresh child process (a death test in
// the "threadsafe" style re-runs the test program) and is judged by its exit code
// (1, 2 or 3 for the failing phase) and by what it wrote to its output and errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ApplicationTestClasses.h"
#include "ShellTestSupport.h"
#include "zio/SearchPath.h"
#include "zio/Streams.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zshell/Application.h"
#include "zshellext/EventSource.h"
#include "zutils/ProxyClassFactory.h"

namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

using Step = std::function<void(ZShell::Application*)>;

// Runs the three phases over the words and leaves the process with the exit code of
// the first failing phase (0 when none failed). The output is sent to the error
// stream, which the death test reads. `before` runs after setArguments (for example
// to set the program's own mode), `after` once the phases are over.
[[noreturn]] void runApplication(std::vector<const char*> words, const Step& before = {}, const Step& after = {})
{
    dup2(2, 1);
    ZShell::CApplication application;
    if (!application)
        _exit(99);
    application->setArguments(static_cast<int>(words.size()), words.data());
    if (before)
        before(application.get());
    int code = 0;
    if (ZUtils::failed(application->init()))
        code = 1;
    else if (ZUtils::failed(application->processArguments()))
        code = 2;
    else if (ZUtils::failed(application->run()))
        code = 3;
    if (after)
        after(application.get());
    fflush(stdout);
    fflush(stderr);
    _exit(code);
}

// The program sets its own mode, created by class id.
Step ownMode(const ZUtils::UUID& clsid)
{
    return [clsid](ZShell::Application* application) {
        ZUtils::Ptr<ZShell::ApplicationMode> mode(clsid);
        application->setMode(mode.get());
    };
}

std::string testRegistry()
{
    return std::string(getenv("Z_TEST_BIN_DIR")) + "/zshelltest.zcom";
}

class Application : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Help is an answer: printed in full, it ends the program with 0.
TEST_F(Application, HelpPrintsTheFullUsageAndTheChoices)
{
    EXPECT_EXIT(
        runApplication({"app", "--help", "--unknown"}), ExitedWithCode(0),
        AllOf(HasSubstr("Z framework application stub version 2.3.0.249.\n\n"
                        "Usage: app [OPTION...] [input...]\n\n"
                        "    input = The input files to process\n"),
              // Option providers of other installed libraries add their own lines.
              HasSubstr("The options for app are:\n\n"),
              HasSubstr("    -A, --action=name              The startup action to perform\n"
                        "    -?, -H, -h, --help             Display the usage message\n"
                        "    -M, --mode=[mode]              The application mode to start in, no mode "
                        "means list available modes\n"),
              HasSubstr("    --nostartup                    Stop the application running startup actions\n"),
              HasSubstr("    -I, -P, --path=uri,...         Add a path to the application path search list\n"),
              HasSubstr("    --provided=text                An option of the test provider\n"),
              HasSubstr("    --verbose                      Turn on verbose messages\n"
                        "    --version                      Display the application version banner\n"),
              HasSubstr("\nAvailable modes are:\n\n"),
              // Modes by descending priority.
              ContainsRegex("    beta       Beta test mode\n([^\n]*\n)*    alpha      Alpha test mode\n"
                            "([^\n]*\n)*    taker      Takes over notes\n"),
              HasSubstr("\nSupported input file types are:\n\n"), HasSubstr("    .txt       A test text input\n"),
              HasSubstr("    .zcom      A Z com registry file\n"), HasSubstr("\nSupported URI schemes are:\n\n"),
              HasSubstr("    file       "), Not(HasSubstr("Error processing arguments"))));
}

// The version line is an answer too: printed, it ends the program with 0, and the
// mode chosen does not run.
TEST_F(Application, VersionPrintsTheVersionLineAndEnds)
{
    EXPECT_EXIT(runApplication({"app", "--version"}), ExitedWithCode(0),
                AllOf(HasSubstr("app: Z application framework version 2.3.0.249.\n"
                                "Use --help for more information\n"),
                      Not(HasSubstr("Nothing to do"))));
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "--alphaopt=x", "--provided=y", "--version"}), ExitedWithCode(0),
                AllOf(HasSubstr("Use --help for more information\n"), Not(HasSubstr("alpha ran")),
                      Not(HasSubstr("provider applied"))));
}

TEST_F(Application, ModeChosenByOption)
{
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "--alphaopt=x", "--provided=y"}), ExitedWithCode(0),
                AllOf(HasSubstr("alpha ran with x\n"), HasSubstr("provider finished\n")));
    EXPECT_EXIT(runApplication({"app", "-Mbeta"}), ExitedWithCode(0), HasSubstr("beta ran\n"));
}

TEST_F(Application, ModeNamedByTheFirstWordAndOneInputRepointsTheRoot)
{
    Step printRoot = [](ZShell::Application*) {
        ZIO::CURIManager uris;
        fprintf(stderr, "root is %s\n", uris->getRoot());
    };
    std::string expectedRoot = "root is " + ShellTest::dataFolder().substr(0, ShellTest::dataFolder().size() - 5);
    EXPECT_EXIT(runApplication({"app", "alpha", "data/notes.txt"}, {}, printRoot), ExitedWithCode(0),
                AllOf(HasSubstr("handled notes\n"), HasSubstr("alpha ran with none\n"), HasSubstr(expectedRoot)));
    EXPECT_EXIT(runApplication({"app", "alpha", "data/notes.txt", "data/complete.txt"}, {}, printRoot),
                ExitedWithCode(0), AllOf(HasSubstr("handled complete\n"), Not(HasSubstr(expectedRoot))));
}

TEST_F(Application, UnknownWordsAndModes)
{
    EXPECT_EXIT(runApplication({"app", "bogus"}), ExitedWithCode(2),
                AllOf(HasSubstr("Error processing arguments: Unable to find 'bogus', or unknown mode\n"),
                      HasSubstr("Available modes are:")));
    EXPECT_EXIT(
        runApplication({"app", "--mode=nosuch"}), ExitedWithCode(2),
        AllOf(HasSubstr("Error processing arguments: Mode 'nosuch' not found\n"), HasSubstr("Available modes are:")));
    EXPECT_EXIT(runApplication({"app", "--mode="}), ExitedWithCode(2),
                AllOf(HasSubstr("Available modes are:"), HasSubstr("Supported URI schemes are:"),
                      Not(HasSubstr("Error processing arguments"))));
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "--bogus"}), ExitedWithCode(2),
                HasSubstr("Error processing arguments: Unknown option 'bogus'\n"));
}

TEST_F(Application, ProgramsOwnMode)
{
    EXPECT_EXIT(runApplication({"app", "bogus"}, ownMode(ShellTest::kAlphaModeClass)), ExitedWithCode(2),
                AllOf(HasSubstr("Error processing arguments: Unable to find 'bogus'\n"),
                      Not(HasSubstr("Available modes are:"))));
    EXPECT_EXIT(runApplication({"app", "--mode=beta"}, ownMode(ShellTest::kAlphaModeClass)), ExitedWithCode(0),
                AllOf(HasSubstr("beta ran\n"), Not(HasSubstr("alpha ran"))));
    EXPECT_EXIT(runApplication({"app", "--mode=nosuch"}, ownMode(ShellTest::kAlphaModeClass)), ExitedWithCode(0),
                AllOf(HasSubstr("alpha ran with none\n"), Not(HasSubstr("not found"))));
}

TEST_F(Application, StartsAgainInTheSameProcessWithANewCommandLine)
{
    // A program (a benchmark, a test) may run the application more than once: the
    // second run takes only its own words, and its mode its own options.
    Step again = [](ZShell::Application* application) {
        const char* words[] = {"app", "--mode=alpha", "--alphaopt=second"};
        application->setArguments(3, words);
        const bool ran = ZUtils::succeeded(application->init()) && ZUtils::succeeded(application->processArguments()) &&
                         ZUtils::succeeded(application->run());
        fprintf(stderr, "second start-up %s\n", ran ? "ran" : "failed");
    };
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "--alphaopt=first", "--provided=y"}, {}, again),
                ExitedWithCode(0),
                AllOf(HasSubstr("alpha ran with first\n"), HasSubstr("alpha ran with second\n"),
                      HasSubstr("second start-up ran\n"), Not(HasSubstr("repeated")), Not(HasSubstr("clashes"))));
}

TEST_F(Application, InputsAreHandedToTheirHandlerByMimeType)
{
    EXPECT_EXIT(runApplication({"app", "data/notes.txt"}), ExitedWithCode(0),
                AllOf(HasSubstr("handled notes\n"), HasSubstr("taker ran\n")));
    EXPECT_EXIT(runApplication({"app", "data/complete.txt"}), ExitedWithCode(0),
                AllOf(HasSubstr("handled complete\n"), Not(HasSubstr(" ran"))));
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "data/other.xml"}), ExitedWithCode(2),
                AllOf(HasSubstr("Error processing arguments: Unable to handle '"), HasSubstr("other.xml'\n")));
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "data/notes.txt", "data/missing.txt"}), ExitedWithCode(2),
                HasSubstr("Error processing arguments: Unable to find 'data/missing.txt'\n"));
}

TEST_F(Application, NothingToDo)
{
    EXPECT_EXIT(runApplication({"app"}), ExitedWithCode(3),
                AllOf(HasSubstr("Error processing arguments: Nothing to do\n"), HasSubstr("Available modes are:")));
}

TEST_F(Application, OptionProviders)
{
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "--provided=refuse"}), ExitedWithCode(2),
                AllOf(HasSubstr("Use --help for more information\n"), Not(HasSubstr("alpha ran"))));
    EXPECT_EXIT(runApplication({"app", "--mode=alpha", "--provided=y"}), ExitedWithCode(0),
                HasSubstr("provider applied\n"));
}

// A provider acts (an output database is emptied or created) only on a command line
// that is accepted whole and asks for no help.
TEST_F(Application, OptionProvidersDoNotActOnARefusedCommandLineOrOnHelp)
{
    const std::vector<std::vector<const char*>> answered = {
        {"app", "--help", "--provided=y"},
        {"app", "--mode=alpha", "--provided=y", "--help"},
    };
    for (const std::vector<const char*>& words : answered) {
        SCOPED_TRACE(words[1] + std::string(" ") + words[2]);
        EXPECT_EXIT(runApplication(words), ExitedWithCode(0), Not(HasSubstr("provider applied")));
    }
    const std::vector<std::vector<const char*>> refused = {
        {"app", "--mode=alpha", "--provided=y", "--bogus"},
        {"app", "--mode=nosuch", "--provided=y"},
        {"app", "bogus", "--provided=y"},
        {"app", "--mode=alpha", "data/notes.txt", "data/missing.txt", "--provided=y"},
    };
    for (const std::vector<const char*>& words : refused) {
        SCOPED_TRACE(words[1] + std::string(" ") + words[2]);
        EXPECT_EXIT(runApplication(words), ExitedWithCode(2), Not(HasSubstr("provider applied")));
    }
}

TEST_F(Application, RegistryInputs)
{
    std::string registry = testRegistry();
    EXPECT_EXIT(runApplication({"app", registry.c_str(), "--mode=shelltest", "--greeting=hi"}), ExitedWithCode(0),
                HasSubstr("shelltest: hi, 1 inputs\n"));
    EXPECT_EXIT(runApplication({"app", registry.c_str(), registry.c_str(), "--mode=shelltest"}), ExitedWithCode(0),
                HasSubstr("shelltest: hello, 2 inputs\n"));
    EXPECT_EXIT(runApplication({"app", registry.c_str()}), ExitedWithCode(3),
                HasSubstr("Error processing arguments: Nothing to do\n"));
}

TEST_F(Application, QuitAndSetMode)
{
    Step check = [](ZShell::Application* application) {
        ZUtils::Ptr<ZShell::ApplicationMode> alpha(ShellTest::kAlphaModeClass);
        ZUtils::Ptr<ZShell::ApplicationMode> current;
        application->getMode(current.put());
        fprintf(stderr, "same mode again: %d\n", application->setMode(current.get()));
        ZUtils::Result quitResult = application->quit();
        fprintf(stderr, "quit: %d, quitting %d\n", quitResult, application->isQuitting());
        fprintf(stderr, "quit again: %d\n", application->quit() == ZUtils::kFailure);
        fprintf(stderr, "mode after quitting: %d\n", application->setMode(alpha.get()) == ZUtils::kFailure);
    };
    EXPECT_EXIT(runApplication({"app", "--version"}, {}, check), ExitedWithCode(0),
                AllOf(HasSubstr("same mode again: 0\n"), HasSubstr("quit: 0, quitting 1\n"),
                      HasSubstr("quit again: 1\n"), HasSubstr("mode after quitting: 1\n")));
}

// Heard events: their symbols and whether the source was the application.
struct HeardEvents final : ZUtils::Implement<ZShellExt::EventHandler> {
    ZUtils::Result handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event) override
    {
        text += std::to_string(event->getSymbol()) + (source == application ? " from the application " : " ");
        return ZUtils::kSuccess;
    }
    ZUtils::Unknown* application = nullptr;
    std::string text;
};

// Whoever registered with the application's event source for the quit event hears it
// once, when the application quits; a handler of another symbol, or one removed, does
// not.
TEST_F(Application, QuitFiresTheQuitEventOnce)
{
    Step check = [](ZShell::Application* application) {
        ZUtils::Ptr<ZShellExt::EventSource> events;
        fprintf(stderr, "event source %d\n", events.query(application));
        if (!events)
            return;
        auto quit = ZUtils::make<HeardEvents>(), other = ZUtils::make<HeardEvents>(),
             removed = ZUtils::make<HeardEvents>();
        quit->application = static_cast<ZShell::Console*>(application);
        events->addEventHandler(ZShell::kQuitEvent, quit.get());
        events->addEventHandler(ZShell::kQuitEvent + 1, other.get());
        events->addEventHandler(ZShell::kQuitEvent, removed.get());
        events->removeEventHandler(removed.get());
        application->quit();
        application->quit();
        events->removeEventHandler(quit.get());
        events->removeEventHandler(other.get());
        fprintf(stderr, "quit heard [%s] other [%s] removed [%s]\n", quit->text.c_str(), other->text.c_str(),
                removed->text.c_str());
    };
    EXPECT_EXIT(runApplication({"app", "--version"}, {}, check), ExitedWithCode(0),
                AllOf(HasSubstr("event source 0\n"),
                      HasSubstr("quit heard [458752 from the application ] other [] removed []\n")));
}

TEST_F(Application, ConsoleAndInterfaces)
{
    Step check = [](ZShell::Application* application) {
        ZUtils::Ptr<ZUtils::Logger> output, errors;
        ZUtils::Ptr<ZIO::ReadStream> input;
        fprintf(stderr, "output %d error %d input %d\n", application->getOutput(output.put()),
                application->getError(errors.put()), application->getInput(input.put()));
        ZUtils::Ptr<ZIO::SearchPathHandler> paths;
        application->getSearchPath(paths.put());
        fprintf(stderr, "search path %d\n", paths ? 1 : 0);
        ZUtils::Ptr<ZUtils::RegistryLoader> loader;
        ZUtils::Ptr<ZShell::Console> console;
        ZUtils::Ptr<ZShell::Options> options;
        fprintf(stderr, "loader %d console %d options %d\n", loader.query(application), console.query(application),
                application->getOptions(options.put()));
        ZUtils::Ptr<ZShell::Application> again(ZShell::CApplication::kCLSID);
        fprintf(stderr, "singleton %d\n", again.get() == application);
        fprintf(stderr, "missing registry %d\n", loader->loadRegistry("nosuch.zcom", nullptr, nullptr));
    };
    EXPECT_EXIT(runApplication({"app", "--version"}, {}, check), ExitedWithCode(0),
                AllOf(HasSubstr("output 0 error 0 input 0\n"), HasSubstr("search path 1\n"),
                      HasSubstr("loader 0 console 0 options 0\n"), HasSubstr("singleton 1\n"),
                      HasSubstr("missing registry -2147221503\n")));
}

} // namespace
