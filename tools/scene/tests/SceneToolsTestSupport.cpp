#include "SceneToolsTestSupport.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include "zstore/DatabaseManager.h"

namespace SceneToolsTest {

namespace {

std::string shellQuoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

} // namespace

HostRun runHost(const std::string& folder, const std::vector<std::string>& arguments)
{
    const std::string bin = getenv("Z_TEST_BIN_DIR");
    std::string command = "cd " + shellQuoted(folder) + " && LD_LIBRARY_PATH=" + shellQuoted(bin) + " " +
                          shellQuoted(bin + "/zshellhost");
    for (const std::string& argument : arguments)
        command += " " + shellQuoted(argument);
    command += " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, count);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return run;
}

ZUtils::Ptr<ZStore::Database> openDatabase(const std::string& path)
{
    const std::string uri = "file://" + path;
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    return ZUtils::Ptr<ZStore::Database>(database.get());
}

} // namespace SceneToolsTest
