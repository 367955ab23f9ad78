// What the benchmarks of whole frames on llvmpipe share: a temporary installation root
// that starts every cache empty, GL's finish, the anchor's frame (the window cleared
// and presented, the least any frame costs) and the statistics of frame times.
//
//     FrameBench::ColdRoot root("demoplanet-bench");   // before anything reads a setting
//     ... frames, each followed by FrameBench::finish() ...
//     FrameBench::clearAndPresent(device);            // one frame of the anchor
#pragma once

#include <filesystem>
#include <vector>

namespace ZDraw {
class Renderer;
}

namespace FrameBench {

// A new folder "/tmp/<name>.XXXXXX" made the URI manager's installation root, with a
// configuration folder and a user data folder of its own (XDG_CONFIG_HOME,
// XDG_DATA_HOME): the clip cache, the settings and the fetched content start empty.
// The folder goes with the object.
class ColdRoot {
public:
    explicit ColdRoot(const char* name);
    ~ColdRoot();
    ColdRoot(const ColdRoot&) = delete;
    ColdRoot& operator=(const ColdRoot&) = delete;

    // False when the folder could not be made (nothing else was changed then).
    bool made() const { return !mPath.empty(); }
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// Waits until GL has drawn everything asked of it (nothing without a current context).
void finish();

// One frame of the anchor on the device: its window cleared to black and presented,
// then finished.
void clearAndPresent(ZDraw::Renderer* device);

// Frame times in seconds.
class FrameTimes {
public:
    void add(double seconds) { mTimes.push_back(seconds); }
    size_t size() const { return mTimes.size(); }
    double mean() const;
    // The time that a share `fraction` (0.5: the median, 0.99) of the frames do not
    // exceed; 0 without frames.
    double percentile(double fraction) const;

private:
    std::vector<double> mTimes;
};

} // namespace FrameBench
