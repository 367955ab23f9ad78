/*
 * Captures a few frames with the profiler and writes the result as an HTML page.
 * ProfileReport::step is called repeatedly and counts the capture down; when it ends, write sorts
 * the profiler's sections into roots, called and never called. Page holds the sections and the
 * capture time and turns them into tables and linked blocks. The whole page is first built as a
 * tree of Element objects, which writeElement then puts into the file in one pass.
 */
#include "ProfileReport.h"

#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include "ReportFile.h"
#include "zutils/Ptr.h"

namespace HV {

namespace {

constexpr int32_t kCapturedFrames = 10;

// An element of the page: its children are written before its own text.
struct Element {
    explicit Element(std::string name, std::string text = {}) : name(std::move(name)), text(std::move(text)) {}
    // The reference returned points into the children vector, so the next add to the same parent
    // may leave it dangling. Finish with one child before adding its sibling, as the code below
    // does with its tables and rows.
    Element& add(Element child)
    {
        children.push_back(std::move(child));
        return children.back();
    }
    // Returns the element itself, not a child, so calls can be chained; setting an attribute again
    // replaces its value.
    Element& set(const std::string& attribute, std::string value)
    {
        attributes[attribute] = std::move(value);
        return *this;
    }

    std::string name;
    std::string text;
    std::map<std::string, std::string> attributes; // written in ascending order
    std::vector<Element> children;
};

void writeElement(FILE* file, const Element& element)
{
    fprintf(file, "<%s", element.name.c_str());
    for (const auto& [attribute, value] : element.attributes)
        fprintf(file, " %s=\"%s\"", attribute.c_str(), value.c_str());
    fputs(">", file);
    for (const Element& child : element.children)
        writeElement(file, child);
    fprintf(file, "%s</%s>\r\n", element.text.c_str(), element.name.c_str());
}

// The pattern must take exactly one double. Results longer than 63 characters are cut.
std::string format(const char* pattern, double value)
{
    char text[64];
    snprintf(text, sizeof text, pattern, value);
    return text;
}

// Takes seconds: 0.0025 gives "2.50ms".
std::string milliseconds(double seconds)
{
    return format("%4.2fms", seconds * 1000.0);
}

std::string count(uint32_t value)
{
    return std::to_string(static_cast<int>(value));
}

// Links and anchors both build on this text and must agree: id 255 is "ff" in the anchor and "#ff"
// in the link.
std::string anchorOf(uint32_t id)
{
    char text[16];
    snprintf(text, sizeof text, "%x", id);
    return text;
}

struct Section {
    ZUtils::Ptr<ProfileSection> section;
    std::string name;
};

class Page {
public:
    Page(Profiler* profiler, std::map<uint32_t, Section> sections)
        : mTotal(profiler->getCaptureTime()), mSections(std::move(sections))
    {}

    std::string share(double time) const { return format("%3.2f%%", time * 100.0 / mTotal); }
    // A callee or caller may have an id that was not collected; it gets an empty name. The static
    // string keeps the returned reference valid.
    const std::string& nameOf(uint32_t id) const
    {
        static const std::string kUnknown;
        auto found = mSections.find(id);
        return found == mSections.end() ? kUnknown : found->second.name;
    }
    Element link(uint32_t id) const { return Element("a", nameOf(id)).set("href", "#" + anchorOf(id)); }
    Element anchor(uint32_t id) const { return Element("a", nameOf(id)).set("id", anchorOf(id)); }

    // The block of a section; a root's total and own times are the capture's.
    void addBlock(Element& body, uint32_t id, bool root) const
    {
        // Unlike nameOf, at() throws for an unknown id, so addBlock may be called only with ids
        // that were collected.
        ProfileSection* section = mSections.at(id).section.get();
        const double total = root ? mTotal : section->getTotalTime();
        const double self = root ? mTotal : section->getSelfTime();
        body.add(Element("hr"));
        body.add(Element("h2")).add(anchor(id));
        body.add(Element("p", "Total time spent in function was " + milliseconds(total) + " (" + share(total) + ")"));

        // The section's own row must stay first, because addTable recognises it by its position.
        std::vector<ProfileLink> costs{{self, section->getCallCount(), id}};
        ProfileLink link;
        for (uint32_t i = 0; i < section->getCalleeCount(); ++i)
            if (ZUtils::succeeded(section->getCallee(i, link)))
                costs.push_back(link);
        std::vector<ProfileLink> callers;
        for (uint32_t i = 0; i < section->getCallerCount(); ++i)
            if (ZUtils::succeeded(section->getCaller(i, link)))
                callers.push_back(link);
        // The costs always contain the own row, so only the callers' table can be empty and be
        // dropped.
        addTable(body, "Cost breakdown", costs, true, total);
        addTable(body, "Called by", callers, false, total);
    }

private:
    // The first row is the section's own when `selfFirst`.
    void addTable(Element& body, const char* title, const std::vector<ProfileLink>& rows, bool selfFirst,
                  double total) const
    {
        if (rows.empty())
            return;
        body.add(Element("h3", title));
        Element& table = body.add(Element("table"));
        Element& header = table.add(Element("tr"));
        for (const char* heading : {"Parent %", "Time", "Capture %", "Count", "Section"})
            header.add(Element("th", heading));
        for (size_t i = 0; i < rows.size(); ++i) {
            const ProfileLink& row = rows[i];
            Element& line = table.add(Element("tr"));
            // "Parent %" is measured against the section the block is about, in the callers' table
            // too. With a section total of 4 ms and a capture of 20 ms, a row of 1 ms shows 25.00%
            // here and 5.00% under "Capture %".
            line.add(Element("td", format("%3.2f%%", row.time * 100.0 / total))).set("align", "right");
            line.add(Element("td", milliseconds(row.time))).set("align", "right");
            line.add(Element("td", share(row.time))).set("align", "right");
            line.add(Element("td", count(row.count))).set("align", "right");
            Element& cell = line.add(Element("td"));
            if (selfFirst && i == 0)
                cell.text = "**self**";
            else
                cell.add(link(row.section));
        }
    }

    double mTotal;
    std::map<uint32_t, Section> mSections;
};

} // namespace

// The request is 0 when idle, 1 to start and 2 while capturing. The starting call already counts
// down, from 10 to 9; the tenth call reaches 0 and the eleventh -1, which writes the report.
std::string ProfileReport::step(uint32_t& request, Profiler* profiler)
{
    if (request == 0)
        return {};
    if (request == 1) {
        profiler->startCapture();
        request = 2;
        mCountdown = kCapturedFrames;
    }
    if (--mCountdown >= 0)
        return {};
    // Cleared before writing, so one request gives one attempt, even if no file can be made.
    request = 0;
    return reportNotice(write(profiler));
}

std::string ProfileReport::write(Profiler* profiler)
{
    std::map<uint32_t, Section> sections;
    std::vector<uint32_t> roots, called, neverCalled;
    for (uint32_t i = 0; i < profiler->getSectionCount(); ++i) {
        uint32_t id = 0;
        ZUtils::Ptr<ProfileSection> section;
        if (ZUtils::failed(profiler->getSectionId(i, id)) || ZUtils::failed(profiler->getSection(id, section.put())) ||
            !section)
            continue;
        const char* name = section->getName();
        // Being a root is tested first, so a root without calls is still listed as a root.
        if (section->isRoot())
            roots.push_back(id);
        else if (section->getCallCount() != 0)
            called.push_back(id);
        else
            neverCalled.push_back(id);
        sections[id] = Section{section, name ? name : ""};
    }

    std::string path;
    FILE* file = createReportFile("hvprofile_%4.4d.html", &path);
    // An empty path tells the caller that no report was written.
    if (!file)
        return {};
    const double total = profiler->getCaptureTime();
    // The sections move into the page here; from now on only the id lists may be used directly.
    const Page page(profiler, std::move(sections));
    Element html("html");
    Element& body = html.add(Element("body"));
    body.add(Element("h1", "Halvoran profile capture"));
    // Ten frames in 0.2 s read "Ran for 10 frames in 200.00ms (50.00fps)".
    char ran[128];
    snprintf(ran, sizeof ran, "Ran for %d frames in %s (%2.2ffps)", kCapturedFrames, milliseconds(total).c_str(),
             kCapturedFrames / total);
    body.add(Element("p", ran));
    body.add(Element("h2", "Contents"));
    Element& rootTable = body.add(Element("table"));
    rootTable.add(Element("tr")).add(Element("th", "Roots"));
    for (uint32_t id : roots)
        rootTable.add(Element("tr")).add(Element("td")).add(page.link(id));
    Element& calledTable = body.add(Element("table"));
    Element& header = calledTable.add(Element("tr"));
    for (const char* heading : {"Capture %", "Time", "Count", "Section"})
        header.add(Element("th", heading));
    for (uint32_t id : called) {
        // Fetched from the profiler again, as the map now belongs to the page.
        ZUtils::Ptr<ProfileSection> section;
        profiler->getSection(id, section.put());
        Element& row = calledTable.add(Element("tr"));
        row.add(Element("td", page.share(section->getTotalTime())));
        row.add(Element("td", milliseconds(section->getTotalTime())));
        row.add(Element("td", count(section->getCallCount())));
        row.add(Element("td")).add(page.link(id));
    }
    for (uint32_t id : roots)
        page.addBlock(body, id, true);
    for (uint32_t id : called)
        page.addBlock(body, id, false);
    body.add(Element("h2", "Never called"));
    Element& list = body.add(Element("ul"));
    // These sections get no block, so their anchor stands here and links from other blocks still
    // have somewhere to land.
    for (uint32_t id : neverCalled)
        list.add(Element("li")).add(page.anchor(id));
    writeElement(file, html);
    fclose(file);
    return path;
}

} // namespace HV
