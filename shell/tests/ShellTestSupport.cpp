#include "ShellTestSupport.h"

#include <limits.h>
#include <stdlib.h>

#include <vector>

#include "zutils/Allocator.h"

namespace ShellTest {

ZUtils::Ptr<ZTest::TextLogger> makeLogger()
{
    return ZUtils::make<ZTest::TextLogger>();
}

void parse(ZShell::Options* options, std::initializer_list<const char*> words)
{
    std::vector<const char*> argv(words);
    options->parseArguments(static_cast<int>(argv.size()), argv.data());
}

std::vector<std::string> entriesOf(ZShell::StringListOption* list)
{
    std::vector<std::string> entries;
    for (uint32_t i = 0; i < list->getCount(); ++i)
        entries.push_back(list->getEntry(i));
    return entries;
}

std::string dataFolder()
{
    // The tests run in the folder that holds them.
    char folder[PATH_MAX];
    std::string data = realpath("data", folder) ? folder : "data";
    return data + "/";
}

} // namespace ShellTest
