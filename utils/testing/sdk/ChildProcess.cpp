/*
 * Runs a test's code in a forked child and reports how the child ended or what text it made. Both
 * runners leave the child through _exit, so the parent's exit handlers do not run a second time
 * there.
 */
#include "ztest/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace ZTest {

int exitStatusInChild(const std::function<void()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A signal comes back negated: a body killed by signal 6 gives -6.
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

std::string textFromChild(const std::function<std::string()>& scenario)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "<no pipe>";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::string result = scenario();
        ssize_t ignored = write(channel[1], result.data(), result.size());
        (void)ignored;
        _exit(0);
    }
    // With this write end open, the read would never meet end of file.
    close(channel[1]);
    std::string result = readToEnd(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return result;
}

std::string readToEnd(int descriptor)
{
    std::string text;
    char block[4096];
    ssize_t got;
    while ((got = read(descriptor, block, sizeof block)) > 0)
        text.append(block, size_t(got));
    close(descriptor);
    return text;
}

} // namespace ZTest
