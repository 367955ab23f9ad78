// Doubles of what content asks of attract mode, the documentaries, the menu system
// and the database manager: shots and documentaries found by name in a table, and
// singletons that record what they are given.
#pragma once

#include <string>
#include <vector>

namespace ContentTest {

// Installs the doubles (once the libraries they stand in for are loaded).
void installAttractDoubles();

// Makes the named shots, documentaries and clickables findable by name (and clears
// every record below).
void setStoredNames(const std::vector<std::string>& shots, const std::vector<std::string>& documentaries,
                    const std::vector<std::string>& clickables);

// What the singletons hold now, by name.
struct AttractState {
    std::vector<std::string> attractShots;
    std::vector<std::string> showcaseShots;
    std::vector<std::string> documentaries;
    std::string benchmarkShot;
    std::string benchmarkClickable;
    std::string startingShot;
    std::string startingClickable;
};
AttractState& attractState();

// What the menu's isMenuVisible answers (its fade level above 0).
void setFading(bool fading);

// The failures the account was told about.
std::vector<int32_t>& reportedErrors();

} // namespace ContentTest
