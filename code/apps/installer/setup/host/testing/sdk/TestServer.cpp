/*
 * Starts a Python script with its standard input and output on pipes, and blocks until the first
 * output line gives the port or the output ends. The input pipe's write end is kept for the
 * object's lifetime, as closing it is the signal to stop.
 */
#include "zsetuphost/TestServer.h"

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ZSetupTest {

TestServer::TestServer(const std::string& script, const std::vector<std::string>& arguments)
{
    int toServer[2], fromServer[2];
    // Close-on-exec, so that the server holds no end of its own input open.
    if (pipe2(toServer, O_CLOEXEC) != 0)
        return;
    if (pipe2(fromServer, O_CLOEXEC) != 0) {
        close(toServer[0]);
        close(toServer[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not inherit close-on-exec, so descriptors 0 and 1 survive into
    // the script while the pipe ends themselves are closed there.
    posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
    std::vector<std::string> words = {"python3", script};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0)
        pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(toServer[0]);
    // Must come before the read: with this write end still open, a script that dies early would
    // never give end of file and fgets would hang.
    close(fromServer[1]);
    input_ = toServer[1];
    FILE* output = fdopen(fromServer[0], "r");
    char line[64] = {};
    if (output && fgets(line, sizeof line, output))
        std::sscanf(line, "port %hu", &port_);
    if (output)
        fclose(output);
}

TestServer::~TestServer()
{
    // Closing comes before waiting, as the script ends only once its input closes; the other order
    // would wait forever.
    if (input_ >= 0)
        close(input_);
    int status = 0;
    if (pid_)
        waitpid(pid_, &status, 0);
}

} // namespace ZSetupTest
