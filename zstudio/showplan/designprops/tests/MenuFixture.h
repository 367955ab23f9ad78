// The context menus that the plan descriptions give an entry of the open plan, read and
// run as the host does.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace PlanTest {

// The menu entries that the description of the interface gives the entry: "-" for a
// separator, else the entry's text ("<submenu>: <item>" inside a submenu).
std::vector<std::string> menuOf(const ZUtils::UUID& interfaceId, const char* entry);

// The texts of the plan commands that act on the arguments a page, a context menu or a
// diagram tool gives them, never on the selection alone (so that the Commands menu
// leaves them disabled).
const std::set<std::string>& planCommandTexts();

// Runs the menu entry with the text, as the host does.
ZUtils::Result runMenuEntry(const ZUtils::UUID& interfaceId, const char* entry, const std::string& text);

} // namespace PlanTest
