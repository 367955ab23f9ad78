// Small pieces of the callout picture for tests. Corners 3 x 3: a blue outline, the
// outer pixel cut away. Arrows 4 wide and 3 deep: a green outline, the full width where
// they join the box, the middle two pixels one row out, nothing at the tip row.
#pragma once

#include "uiframe/CalloutFrame.h"
#include "zstore/Database.h"

namespace UIFrameTest {

HV::CalloutPieces testPieces();

// The test pieces as PNG clips of their names in an open memory database, connected
// while it lives, so that the picture is drawn.
class PieceDatabase {
public:
    PieceDatabase();

private:
    void store(const char* name, ZImageTools::Image* image);

    ZUtils::Ptr<ZStore::Database> mDatabase;
};

} // namespace UIFrameTest
