#include "IssuePages.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZSpec {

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
        if (!support.empty())
            pages.push_back({std::string(), header + title + support + navigation + footer});
        if (!config.empty())
            configuration += config + u"\n";
        rest = rest.substr(static_cast<size_t>(position));
    }
}

const std::string& privateTemporaryFolder()
{
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base == '/' ? base : "/tmp") + "/zspec-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return std::string();
        return pattern;
    }();
    return folder;
}

std::string writePrivateFile(const std::string& name, const std::string& bytes)
{
    const std::string& folder = privateTemporaryFolder();
    if (folder.empty() || name.find('/') != std::string::npos)
        return {};
    std::string path = folder + "/" + name;
    // Replacing means removing the old file first: the new one is always made afresh.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return {};
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return {};
        }
        done += static_cast<size_t>(wrote);
    }
    if (::close(fd) != 0)
        return {};
    return path;
}

bool readWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    bool whole = done == bytes.size();
    if (!whole)
        bytes.resize(done);
    return whole;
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
    if (!readWholeFile(responsePath, bytes))
        return configuration;
    size_t first = pages.size();
    buildIssuePages(utf8ToWide(bytes), pages, configuration);
    for (size_t i = first; i < pages.size(); ++i)
        writeIssuePage(pages, i);
    return configuration;
}

} // namespace ZSpec
