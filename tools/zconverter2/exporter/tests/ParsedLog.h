// A saved HTML export log read back with libxml2 (no network), for tests to select
// its nodes and texts by XPath. Shared by the exporter's tests and the converter's.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace ZExportTest {

class ParsedLog {
public:
    explicit ParsedLog(const std::string& path)
    {
        mDocument = htmlReadFile(path.c_str(), "UTF-8", HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
        if (mDocument)
            mXPath = xmlXPathNewContext(mDocument);
    }
    ~ParsedLog()
    {
        if (mXPath)
            xmlXPathFreeContext(mXPath);
        if (mDocument)
            xmlFreeDoc(mDocument);
    }
    ParsedLog(const ParsedLog&) = delete;
    ParsedLog& operator=(const ParsedLog&) = delete;

    explicit operator bool() const { return mXPath != nullptr; }

    // The nodes the expression selects (none when the log could not be read).
    std::vector<xmlNodePtr> select(const std::string& expression) const
    {
        std::vector<xmlNodePtr> nodes;
        if (!mXPath)
            return nodes;
        xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), mXPath);
        if (found && found->nodesetval)
            for (int i = 0; i < found->nodesetval->nodeNr; ++i)
                nodes.push_back(found->nodesetval->nodeTab[i]);
        xmlXPathFreeObject(found);
        return nodes;
    }
    size_t count(const std::string& expression) const { return select(expression).size(); }
    // The text of the first node selected ("" when none).
    std::string text(const std::string& expression) const
    {
        auto nodes = select(expression);
        return nodes.empty() ? "" : contentOf(nodes[0]);
    }
    // The texts of the nodes the expression selects.
    std::vector<std::string> texts(const std::string& expression) const
    {
        std::vector<std::string> found;
        for (xmlNodePtr node : select(expression))
            found.push_back(contentOf(node));
        return found;
    }

private:
    static std::string contentOf(xmlNodePtr node)
    {
        xmlChar* content = xmlNodeGetContent(node);
        std::string result = content ? reinterpret_cast<const char*>(content) : "";
        xmlFree(content);
        return result;
    }

    xmlDocPtr mDocument = nullptr;
    xmlXPathContextPtr mXPath = nullptr;
};

} // namespace ZExportTest
