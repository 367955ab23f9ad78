// libFuzzer target: a requirements document (the input, widened byte by byte) read
// and judged offline against a fixed report, in the language of its first line. The
// reader must take time in proportion to the document and never crash.
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "OfflineJudgement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ZSetup::WText report =
        u"<Map name=\"Computer\"><Integer name=\"Memory\">268435456</Integer></Map><List name=\"Processors\"><Map>"
        u"<Integer name=\"MaxClockSpeed\">unknown</Integer></Map></List><Map name=\"OperatingSystem\">"
        u"<String name=\"Name\">Debian</String></Map>";
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ZSetup::WText requirements = ZSetup::widenBytes(input);
    ZSetup::WText language = ZSetup::widenBytes(input.substr(0, input.find('\n')));
    ZSetup::readRequirements(requirements);
    ZSetup::OfflineResult result = ZSetup::judgeOffline(report, requirements, language, &requirements);
    size_t count = ZSetup::offlineResponseCount(result.document);
    for (size_t i = 0; i <= count; ++i)
        ZSetup::offlineResponseAt(result.document, i);
    return 0;
}
