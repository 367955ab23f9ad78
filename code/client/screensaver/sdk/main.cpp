// halvoran-screensaver: the screen-saver launcher. In screen-saver mode it starts the
// installed main program with "--screensaver" (attract mode, input exits) and waits
// until that program and every process it started have ended. The main program is
// named by the text value "Screensaver" of the key "Software\Halvoran2\Channel" of the
// user's registry; its text value "ScreensaverContent", when set, names the database the
// screen saver shows (the installer's "Screensaver content"), handed on as
// "--database=<name>". It draws no preview: the preview and settings modes end at once.
// In screen-saver mode it ends with 0 once the program's family has ended, with 1 when
// the program could not be started. "--help" (or "-h") before the mode's words prints the
// usage and ends with 0; another word there that begins with "-" is an unknown option:
// a message and the usage, exit code 2.
//
//     halvoran-screensaver [/s] [arguments for the main program...]
#include <spawn.h>
#include <stdio.h>
#include <sys/prctl.h>

#include <string>
#include <vector>

#include "LauncherCommandLine.h"
#include "ProcessFamily.h"
#include "zinstancelock/InstanceLock.h"
#include "zregistry/Registry.h"
#include "zutils/ProductVersion.h"

extern char** environ;

namespace {

constexpr const char* kRegistryKey = "Software\\Halvoran2\\Channel";
constexpr const char* kProgramValue = "Screensaver";
constexpr const char* kContentValue = "ScreensaverContent";
// The longest program path read (the buffer's size less its terminator).
constexpr size_t kMaxPath = 259;

const char* const kUsage =
    "usage: halvoran-screensaver [/s | /p <window> | /c[:<window>]] [arguments for the main program...]\n"
    "Starts the installed main program as the screen saver (/s, the default) and waits for it;\n"
    "the preview (/p) and the settings (/c) end at once.\n";

// The exit code when a word before the mode's words is an option: 0 after the usage for
// "--help" or "-h" or the version line for "--version", 2 for any other; -1 when there
// is none.
int answerOptions(const HV::LauncherCommandLine& line)
{
    for (const std::string& word : line.words) {
        if (word == "--help" || word == "-h") {
            fputs(kUsage, stdout);
            return 0;
        }
        if (word == "--version") {
            puts(ZUtils::versionLine("halvoran-screensaver").c_str());
            return 0;
        }
        if (word.size() > 1 && word[0] == '-') {
            fprintf(stderr, "halvoran-screensaver: unknown option '%s'\n\n%s", word.c_str(), kUsage);
            return 2;
        }
    }
    return -1;
}

std::vector<std::string> blankSeparatedWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// Starts the program with the words as its arguments (no shell reads them); its id,
// or 0 when it could not be started.
pid_t start(const std::string& program, const std::string& arguments)
{
    std::vector<std::string> words = blankSeparatedWords(arguments);
    words.insert(words.begin(), program);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

// "--database=<name>" for the content chosen for the screen saver, with a blank after it;
// "" when none was chosen or the name is not one word of letters, digits, '_' and '-'.
std::string contentArgument(const ZRegistry::Key& key)
{
    std::string name;
    if (key.getString(kContentValue, name) != ZRegistry::Status::Ok || name.empty() || name.size() > kMaxPath ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") != std::string::npos)
        return {};
    return "--database=" + name + " ";
}

int runScreenSaver(const ZRegistry::Key& key, const HV::LauncherCommandLine& line)
{
    HV::ProcessFamily family;
    printf("Starting\n");
    std::string program;
    ZRegistry::ValueType type{};
    if (key.valueType(kProgramValue, type) != ZRegistry::Status::Ok || type != ZRegistry::ValueType::String ||
        key.getString(kProgramValue, program) != ZRegistry::Status::Ok || program.size() > kMaxPath) {
        printf("Halvoran path not found\n");
        return 1;
    }
    printf("Read %s = %s, %d\n", kProgramValue, program.c_str(), int(program.size() + 1));
    const std::string arguments = contentArgument(key) + line.rest + " --screensaver";
    printf("Running \"%s\" %s\n", program.c_str(), arguments.c_str());
    fflush(stdout);
    const pid_t pid = start(program, arguments);
    if (pid == 0) {
        printf("Couldn't start %s\n", program.c_str());
        return 1;
    }
    family.add(pid, 0);
    family.wait();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i)
        text += (i > 1 ? " " : "") + std::string(argv[i]);
    const HV::LauncherCommandLine line = HV::parseLauncherCommandLine(text);
    if (const int end = answerOptions(line); end >= 0)
        return end;
    printf("Pure command line: %s\n", text.c_str());
    for (const std::string& word : line.words)
        printf("Param:[%s]\n", word.c_str());
    switch (line.mode) {
    case HV::LauncherMode::ScreenSaver:
        printf("Screensaver mode\n");
        break;
    case HV::LauncherMode::Preview:
        printf("Preview mode\nParent HWND=%llu\n", static_cast<unsigned long long>(line.window));
        break;
    case HV::LauncherMode::Settings:
        printf("Settings mode\nParent HWND=%llu\n", static_cast<unsigned long long>(line.window));
        break;
    }
    if (line.window == 0 && ZInstanceLock::isHeld("HalvoranUniqueMutex")) {
        printf("Another copy of Halvoran is running. Quitting.\n");
        return 1;
    }
    ZRegistry::Key key;
    if (ZRegistry::Key().open(kRegistryKey, key) != ZRegistry::Status::Ok) {
        printf("Halvoran registry key not found\n");
        return 1;
    }
    int result = 1;
    if (line.mode == HV::LauncherMode::Preview) {
        // No preview window can be drawn into on this desktop.
        result = -1;
    } else if (line.mode == HV::LauncherMode::ScreenSaver) {
        // Orphans of the started program come to the launcher, to be waited for.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        result = runScreenSaver(key, line);
    }
    printf("Returned %d\n", result);
    return result;
}
