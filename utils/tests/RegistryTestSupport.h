// Helpers of the registry-file and library-loading tests: a recorder of what the
// log receives while it lives, and running a scenario in a child process (whose
// factory manager starts as the parent's is, and whose loaded libraries and
// classes go away with it).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ztest/LogRecorder.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"

using ZTest::LogRecorder;

// Runs `scenario` in a child process and gives back the text it returned
// ("<child failed>" when the child did not end normally).
inline std::string inChildProcess(const std::function<std::string()>& scenario)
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
        _exit(0); // no static destructors: the parent still owns the shared state
    }
    close(channel[1]);
    std::string result;
    char block[512];
    ssize_t got;
    while ((got = read(channel[0], block, sizeof block)) > 0)
        result.append(block, size_t(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return result;
}
