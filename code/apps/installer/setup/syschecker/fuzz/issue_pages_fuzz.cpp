// libFuzzer target: a requirements server's answer (the input, widened byte by byte)
// turned into issue pages. However many issues and however long a header the answer
// has, the pages' texts stay within their budget.
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "IssuePages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZSetup::WText document = ZSetup::widenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<ZSetup::IssuePage> pages;
    ZSetup::WText configuration;
    ZSetup::buildIssuePages(document, pages, configuration);
    size_t total = 0;
    for (const ZSetup::IssuePage& page : pages)
        total += page.text.size();
    if (total > ZSetup::kIssuePageBudget)
        __builtin_trap();
    return 0;
}
