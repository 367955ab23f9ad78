// The HTML export log. The document is built and saved with libxml2; the library's
// memory functions and global state belong to the whole process (other libraries of the
// converter parse XML with it), so the log leaves both as they are.
#include "ExportLogger.h"

#include <stdio.h>
#include <time.h>

#include <string>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>
#include <libxml/xmlversion.h>

#include "zutils/Log.h"

namespace ZExport {

namespace {

// libxml2 takes unsigned characters. The cast converts nothing, so text passed through here must
// already be UTF-8.
const xmlChar* x(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// The selectors must match the class names set by place(), logMessage() and levelClass(). Sections
// nest as spans within spans, so the first rule indents each inner section by a further 2em.
constexpr const char* kStyleSheet = "\n\n"
                                    ".section-name .section-name {\n"
                                    "    margin-left: 2em;\n"
                                    "}\n"
                                    ".section-name {\n"
                                    "    margin-top: 5px;\n"
                                    "    vertical-align: top;\n"
                                    "    text-align: centre;\n"
                                    "    font-size: medium;\n"
                                    "    display: block;\n"
                                    "}\n"
                                    ".message {\n"
                                    "    margin-top: 5px;\n"
                                    "    margin-left: 1em;\n"
                                    "    border-width: thin;\n"
                                    "    border-style: groove;\n"
                                    "    font-weight: normal;\n"
                                    "    font-size: 0.83em;\n"
                                    "    padding: 5px;\n"
                                    "}\n"
                                    ".error .message {\n"
                                    "    color: black;\n"
                                    "    background-color: #D00000;\n"
                                    "}\n"
                                    ".warning .message {\n"
                                    "    background-color: #D0D000;\n"
                                    "}\n"
                                    ".debug .message {\n"
                                    "    white-space: nowrap;\n"
                                    "    border-style: none;\n"
                                    "    margin-top: 0px;\n"
                                    "    padding: 0px;\n"
                                    "}\n"
                                    ".success .message {\n"
                                    "    background-color: #00D000;\n"
                                    "}\n"
                                    ".error .string, .warning .string, .info .string, .success .string {\n"
                                    "    display: block;\n"
                                    "    padding-top: 1em;\n"
                                    "}\n"
                                    ".title {\n"
                                    "    text-decoration: underline;\n"
                                    "    font-weight: bold;\n"
                                    "    font-style: normal;\n"
                                    "    text-transform: capitalize;\n"
                                    "}\n"
                                    ".debug .title {\n"
                                    "    font-style: normal;\n"
                                    "    font-weight: normal;\n"
                                    "    text-transform: none;\n"
                                    "    text-decoration: none;\n"
                                    "}\n";

// The word serves both as the CSS class of the entry and as the end of its visible title, so a new
// level needs a rule in the style sheet too. Levels not listed are shown as debug.
const char* levelClass(uint32_t level)
{
    switch (level) {
    case ZUtils::kLogError:
        return "error";
    case ZUtils::kLogWarning:
        return "warning";
    case ZUtils::kLogInfo:
        return "info";
    default:
        return "debug";
    }
}

// A child element holding the text (escaped when the document is saved).
xmlNodePtr addElement(xmlNodePtr parent, const char* name, const char* text = nullptr)
{
    // xmlNewTextChild takes the text literally; xmlNewChild would read an "&" in it as the start
    // of an entity reference.
    return xmlNewTextChild(parent, nullptr, x(name), text ? x(text) : nullptr);
}

// Accepts null so that callers can pass the result of addElement straight in, even when the
// element could not be made.
void setClass(xmlNodePtr element, const char* className)
{
    if (element)
        xmlNewProp(element, x("class"), x(className));
}

} // namespace

// Saves a log that was not closed explicitly. After an explicit close there is no document left,
// and this call returns at once.
ExportLogger::~ExportLogger()
{
    close();
}

// Builds the skeleton of the page and sets mBody, without which messages are dropped. Opening
// again without a close reuses the document but replaces its whole tree, so earlier unsaved
// entries are discarded, while the error and warning counts run on.
ZUtils::Result ExportLogger::open(const char* baseName, const char* target)
{
    // Checks that the libxml2 loaded at run time is compatible with the headers compiled against.
    LIBXML_TEST_VERSION
    mFileName = baseName;
    // The base name "out/hall" gives "out/hall.html", which save() first writes as
    // "out/hall.html.part".
    mFileName += ".html";
    if (!mDocument) {
        mDocument = htmlNewDoc(nullptr, nullptr);
        if (!mDocument)
            return ZUtils::kFailure;
        mDocument->charset = XML_CHAR_ENCODING_UTF8;
    }
    xmlNodePtr html = xmlNewDocNode(mDocument, nullptr, x("html"), nullptr);
    if (!html)
        return ZUtils::kFailure;
    // The former root is handed back and no longer belongs to the document, so xmlFreeDoc would
    // not free it.
    if (xmlNodePtr old = xmlDocSetRootElement(mDocument, html)) {
        xmlUnlinkNode(old);
        xmlFreeNode(old);
    }
    // Elements of open sections were in the old tree: they are made again on need.
    for (Section& section : mSections)
        section.element = nullptr;
    xmlNodePtr head = addElement(html, "head");
    if (!head)
        return ZUtils::kFailure;
    xmlNodePtr style = addElement(head, "style", kStyleSheet);
    if (style)
        xmlNewProp(style, x("type"), x("text/css"));
    // Needs the head element to be in place, since the meta tag is put there. htmlDocDumpMemory
    // later takes its output encoding from this tag.
    htmlSetMetaEncoding(mDocument, x("UTF-8"));
    mBody = addElement(html, "body");
    if (!mBody)
        return ZUtils::kFailure;
    addElement(mBody, "h2", "Export log file");
    if (target) {
        ZUtils::String heading;
        heading.printf("Log for export to \"%s\"", target);
        addElement(mBody, "p", heading.utf8());
    }
    // The time is in UTC. If it cannot be broken down, `created` stays empty and the line is left
    // out.
    const time_t now = time(nullptr);
    struct tm broken {};
    char created[2048] = "";
    if (gmtime_r(&now, &broken))
        strftime(created, sizeof(created), "%X (%p) %a %d %b %Y", &broken);
    if (created[0]) {
        ZUtils::String line;
        line.printf("Created %s", created);
        addElement(mBody, "p", line.utf8());
    }
    return ZUtils::kSuccess;
}

// Walks the open sections from outermost to innermost and creates missing spans on the way, so a
// section without entries leaves no trace in the page. With A and B open, the first message makes
// A in the body and B inside A; once B has ended, the next message lands in A, after B.
xmlNodePtr ExportLogger::place()
{
    xmlNodePtr current = mBody;
    for (Section& section : mSections) {
        if (!section.element) {
            section.element = addElement(current, "span", section.title.utf8());
            setClass(section.element, "section-name");
        }
        // If a span could not be made, the entry goes to the nearest enclosing one that exists.
        if (section.element)
            current = section.element;
    }
    return current;
}

ZUtils::Result ExportLogger::logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text)
{
    // With no open document the message is dropped with success and is not counted either.
    if (!mDocument || !mBody)
        return ZUtils::kSuccess;
    xmlNodePtr parent = place();
    if (level == ZUtils::kLogError)
        ++mErrorCount;
    else if (level == ZUtils::kLogWarning)
        ++mWarningCount;

    const char* className = levelClass(level);
    xmlNodePtr entry = addElement(parent, "div");
    setClass(entry, className);
    xmlNodePtr message = addElement(entry, "div");
    setClass(message, "message");
    // Without a log or a category name the title keeps its form, for example " - error".
    const char* categoryName = log ? log->getCategoryName(category) : nullptr;
    ZUtils::String title;
    title.printf("%s - %s", categoryName ? categoryName : "", className);
    setClass(addElement(message, "span", title.utf8()), "title");
    xmlNodePtr string = addElement(message, "span");
    setClass(string, "string");
    if (!string)
        return ZUtils::kSuccess;
    const std::string all = text ? text : "";
    size_t start = 0;
    // Line feeds would collapse to spaces in HTML, so each becomes a br element. "a\n\nb" gives
    // "a", br, an empty text, br, "b"; a trailing line feed gives a br followed by an empty text.
    for (;;) {
        const size_t end = all.find('\n', start);
        const std::string piece = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        xmlAddChild(string, xmlNewDocText(mDocument, x(piece.c_str())));
        if (end == std::string::npos)
            break;
        xmlNewChild(string, nullptr, x("br"), nullptr);
        start = end + 1;
    }
    return ZUtils::kSuccess;
}

// Plain text goes into the current section as an "info" element, with no title and no effect on
// the counts.
ZUtils::Result ExportLogger::write(const char* text)
{
    if (!mDocument || !mBody)
        return ZUtils::kSuccess;
    addElement(place(), "info", text ? text : "");
    return ZUtils::kSuccess;
}

void ExportLogger::beginSection(const char* format, va_list* arguments)
{
    char title[2048];
    // vsnprintf uses up the list it is given, so it works on a copy and the caller's list can
    // still be read. Titles longer than 2047 bytes are cut.
    va_list copy;
    va_copy(copy, *arguments);
    vsnprintf(title, sizeof(title), format, copy);
    va_end(copy);
    mSections.push_back({title, nullptr});
}

void ExportLogger::endSection()
{
    // Only the record goes: the span stays in the document, which owns it. An end without a
    // matching begin is ignored.
    if (!mSections.empty())
        mSections.pop_back();
}

bool ExportLogger::save()
{
    // The document in its meta encoding, written beside the file and renamed over it, so
    // that an earlier log stays whole when this one cannot be written.
    xmlChar* text = nullptr;
    int size = 0;
    htmlDocDumpMemory(mDocument, &text, &size);
    if (!text)
        return false;
    const std::string path = mFileName.utf8();
    const std::string partial = path + ".part";
    bool written = false;
    if (FILE* file = fopen(partial.c_str(), "wb")) {
        written = fwrite(text, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
        // fclose stands first so that the file is closed even after a short write. Its result
        // counts because buffered data may fail to reach the disk only at this point.
        written = fclose(file) == 0 && written;
        written = written && rename(partial.c_str(), path.c_str()) == 0;
        if (!written)
            remove(partial.c_str());
    }
    // The buffer came from libxml2's allocator and must go back through xmlFree.
    xmlFree(text);
    return written;
}

// The document is freed even when saving failed, so a second call cannot retry: it finds no
// document and returns kFailure. Open sections are kept and get new elements if a log is opened
// again.
ZUtils::Result ExportLogger::close()
{
    if (!mDocument)
        return ZUtils::kFailure;
    const bool saved = save();
    xmlFreeDoc(mDocument);
    mDocument = nullptr;
    mBody = nullptr;
    // Section elements belonged to the document.
    for (Section& section : mSections)
        section.element = nullptr;
    // From here on getFileName() answers with an empty name, so a caller that wants to report the
    // file must ask before closing.
    mFileName = ZUtils::String();
    return saved ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZExport
