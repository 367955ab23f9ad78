// What the build tools' tests share: tagged test images, the triangles of a shuffled
// grid, and stored objects read back from the database the shell host wrote (the host
// itself runs through ZTest::runShellHost).
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zmath/Quat.h"
#include "zmath/Vector.h"
#include "zscene/Transform.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace SceneToolsTest {

// The texel (x, y) of the test images tagged `tag`: red and green the low bits of the
// coordinates, blue the tag, opaque (so that every texel tells where it came from).
uint32_t taggedTexel(uint32_t x, uint32_t y, uint32_t tag);

// Writes a PNG file of width x height tagged texels.
void writePng(const std::string& path, uint32_t width, uint32_t height, uint32_t tag = 0);

// The triangles of a grid of n x n quads, two each, over the (n + 1) x (n + 1) vertices
// numbered row by row, in an order shuffled by the seed.
std::vector<std::array<uint32_t, 3>> shuffledGridTriangles(uint32_t n, uint32_t seed);

// The folder of the build's test font (Z_TEST_FONT).
std::string fontFolder();

// The database file opened in `mode`, made when it is opened for writing and absent
// (null when it cannot be).
ZUtils::Ptr<ZStore::Database> openDatabase(const std::string& path, int32_t mode = ZStore::ReadOnly);

// The object of that name with the interface T, or null.
template <class T>
ZUtils::Ptr<T> named(ZStore::Database* database, const char* name);

// A new stored transform in the container, placed as given; with a parent, its world
// matrix follows the parent's.
ZUtils::Ptr<ZScene::Transform> placedTransform(ZStore::Database* database, ZScene::Container* container,
                                               const char* name, ZScene::Node* parent,
                                               const ZMath::Vec3<float>& position,
                                               const ZMath::Quat4f& orientation = ZMath::Quat4f(0, 0, 0, 1),
                                               const ZMath::Vec3<float>& scale = ZMath::Vec3<float>(1, 1, 1));

// A trace listener attached to the process log while it lives (make it with
// ZUtils::make and call attach): writes down each entered call with its depth, and
// notes a leave that closes nothing.
class TraceRecorder : public ZUtils::Implement<ZUtils::TraceListener> {
public:
    struct Entry {
        int depth;
        std::string text;
    };

    void attach() { ZUtils::CLog::theLog()->addTraceListener(this); }
    void detach() { ZUtils::CLog::theLog()->removeTraceListener(this); }
    void enter(const char* text) override { entries.push_back({depth++, text}); }
    void leave() override { unbalanced = unbalanced || --depth < 0; }
    // The depths at which the text was entered.
    std::vector<int> depthsOf(const std::string& text) const
    {
        std::vector<int> depths;
        for (const Entry& entry : entries)
            if (entry.text == text)
                depths.push_back(entry.depth);
        return depths;
    }

    std::vector<Entry> entries;
    int depth = 0;
    bool unbalanced = false;
};

} // namespace SceneToolsTest

#include "zstore/Index.h"

template <class T>
ZUtils::Ptr<T> SceneToolsTest::named(ZStore::Database* database, const char* name)
{
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<T> object;
    if (database && ZUtils::succeeded(database->getNameIndex(names.put())) && names)
        names->getObject(name, T::kIID, object.putVoid());
    return object;
}
