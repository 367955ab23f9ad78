// The issue pages of a requirements server's answer: each issue that carries support
// text becomes a piece of HTML (header, title, support text, navigation, footer) that
// the installer shows to explain a failed requirement; the issues' configuration texts
// are gathered for the installer script.
#pragma once

#include <string>
#include <vector>

#include "TaggedText.h"

namespace ZSetup {

struct IssuePage {
    std::string filePath; // empty until written
    WText text;
};

// The text between the first "<name>" and the first "</name>", both from the start;
// `position` is just after the close tag, or -1 (text empty) without the open tag.
WText elementText(WView name, WView document, long& position);

// How many characters the page texts of a page list hold at most, all pages together.
constexpr size_t kIssuePageBudget = size_t{32} << 20;

// Pages whose text would take the list's page texts past kIssuePageBudget are left out
// (their configuration text is still gathered).
void buildIssuePages(WView document, std::vector<IssuePage>& pages, WText& configuration);
// Writes page `index` as "zass<index + 1>.html" in the private temporary folder.
void writeIssuePage(std::vector<IssuePage>& pages, size_t index);
// Reads a saved answer, builds and writes its pages; the configuration text.
WText processResponseFile(std::vector<IssuePage>& pages, const std::string& responsePath);

} // namespace ZSetup
