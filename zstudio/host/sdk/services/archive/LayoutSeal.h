// The main window's arrangement of its docked panels as the project archive keeps it:
// Qt's saved state behind a seal, a keyed digest of it with a key of this user's own
// (made once, kept in the user's settings). Only a layout this program wrote for this
// user is handed back to Qt: Qt's reader trusts the counts in the bytes, and a crafted
// layout could keep it reading for minutes or make it build thousands of tool bars.
//
//     views.layout = sealLayout(window->saveState());
//     QByteArray state;
//     if (unsealLayout(views.layout, &state))
//         window->restoreState(state);
#pragma once

#include <vector>

#include <QByteArray>

namespace ZStudioHost {

// The largest sealed layout taken; a window's real arrangement takes a few kilobytes.
inline constexpr size_t kMostLayoutBytes = 1u << 20;

// The state sealed with this user's key.
std::vector<char> sealLayout(const QByteArray& state);
// The state inside the sealed bytes; false (and no state) for bytes this program did not
// seal with this user's key, or more than kMostLayoutBytes.
bool unsealLayout(const std::vector<char>& sealed, QByteArray* state);

} // namespace ZStudioHost
