#include "BackgroundProcess.h"

#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace HvInstUi {
namespace {

// Programs started without waiting, reaped once they have ended.
std::mutex startedLock;
std::vector<pid_t>& started()
{
    static auto* children = new std::vector<pid_t>;
    return *children;
}

void reapEnded()
{
    std::lock_guard<std::mutex> guard(startedLock);
    std::erase_if(started(), [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

} // namespace

std::optional<std::vector<std::string>> splitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        char c = commandLine[i];
        if (quoted) {
            if (c == '\\' && i + 1 < commandLine.size() && (commandLine[i + 1] == '"' || commandLine[i + 1] == '\\'))
                word += commandLine[++i];
            else if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

bool startProcess(const std::string& commandLine, bool wait)
{
    reapEnded();
    std::optional<std::vector<std::string>> words = splitCommandLine(commandLine);
    if (!words || words->empty() || (*words)[0].empty() || (*words)[0][0] != '/')
        return false;
    std::vector<char*> arguments;
    for (std::string& word : *words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The installer's own files stay its own.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    int failed = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return false;
    if (wait) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
    } else {
        std::lock_guard<std::mutex> guard(startedLock);
        started().push_back(child);
    }
    return true;
}

} // namespace HvInstUi
