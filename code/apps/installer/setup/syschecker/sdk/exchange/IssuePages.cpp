#include "IssuePages.h"

#include "CheckerFiles.h"

namespace ZSetup {

WText elementText(WView name, WView document, long& position)
{
    WText open = u"<" + WText(name) + u">";
    WText close = u"</" + WText(name) + u">";
    size_t start = document.find(open);
    size_t end = document.find(close);
    if (start == WView::npos || end == WView::npos || end < start + open.size()) {
        position = -1;
        return {};
    }
    position = static_cast<long>(end + close.size());
    return WText(document.substr(start + open.size(), end - start - open.size()));
}

void buildIssuePages(WView document, std::vector<IssuePage>& pages, WText& configuration)
{
    size_t pageCharacters = 0;
    for (const IssuePage& page : pages)
        pageCharacters += page.text.size();
    long position = 0;
    WText header = elementText(u"Header", document, position);
    WText footer = elementText(u"Footer", document, position);
    WView rest = document;
    for (;;) {
        WText issue = elementText(u"Issue", rest, position);
        if (position < 0)
            return;
        long ignored = 0;
        WText title = elementText(u"Title", issue, ignored);
        WText navigation = elementText(u"Navigation", issue, ignored);
        WText support = elementText(u"SupportText", issue, ignored);
        WText config = elementText(u"ConfigText", issue, ignored);
        // Every page repeats the header and the footer: an answer of many issues with a
        // long header would otherwise ask for far more memory (and files) than it holds.
        size_t size = header.size() + title.size() + support.size() + navigation.size() + footer.size();
        if (!support.empty() && pageCharacters <= kIssuePageBudget && size <= kIssuePageBudget - pageCharacters) {
            pages.push_back({std::string(), header + title + support + navigation + footer});
            pageCharacters += size;
        }
        if (!config.empty())
            configuration += config + u"\n";
        rest = rest.substr(static_cast<size_t>(position));
    }
}

void writeIssuePage(std::vector<IssuePage>& pages, size_t index)
{
    if (index >= pages.size())
        return;
    std::string path = writePrivateFile("zass" + std::to_string(index + 1) + ".html", wideToUtf8(pages[index].text));
    if (!path.empty())
        pages[index].filePath = path;
}

WText processResponseFile(std::vector<IssuePage>& pages, const std::string& responsePath)
{
    std::string bytes;
    WText configuration;
    if (readWholeFile(responsePath, bytes) != FileRead::Ok)
        return configuration;
    size_t first = pages.size();
    buildIssuePages(utf8ToWide(bytes), pages, configuration);
    for (size_t i = first; i < pages.size(); ++i)
        writeIssuePage(pages, i);
    return configuration;
}

} // namespace ZSetup
