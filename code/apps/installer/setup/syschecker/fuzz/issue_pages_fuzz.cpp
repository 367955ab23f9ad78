// libFuzzer target: a requirements server's answer (the input, widened byte by byte)
// turned into issue pages, and read page by page through the C interface as a caller
// shows them. However many issues and however long a header the answer has, the
// pages' texts stay within their budget, and the pages are built once for the answer.
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "IssuePages.h"
#include "ModuleState.h"
#include "zsetup/Velmor.h"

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
    const uint64_t builds = ZSetup::moduleState().issueBuilds;
    const uint32_t count = VELMOR_getIssueCount(document.c_str());
    for (uint32_t i = 0; i < count; ++i) {
        const char16_t* page = nullptr;
        if (VELMOR_getIssueHtml(&page, i, document.c_str()) != 0 || std::u16string_view(page) != pages[i].text)
            __builtin_trap();
    }
    if (ZSetup::moduleState().issueBuilds > builds + 1)
        __builtin_trap();
    return 0;
}
