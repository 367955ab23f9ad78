/*
 * Sets up a throwaway installation root for frame benchmarks, and times frames by their finished
 * drawing. ColdRoot redirects process-wide state, the environment and the URI root, while finish
 * and clearAndPresent work on the current GL context. FrameTimes computes its statistics from the
 * stored times on each call.
 */
#include "FrameBench.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <system_error>

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/URIManager.h"

namespace FrameBench {

namespace fs = std::filesystem;

ColdRoot::ColdRoot(const char* name)
{
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    if (!mkdtemp(pattern.data()))
        return;
    // Set only once mkdtemp has filled in the X's, so after a failure made() is false and the
    // destructor deletes nothing.
    mPath = pattern;
    fs::create_directories(mPath / "config");
    fs::create_directories(mPath / "user-data");
    setenv("XDG_CONFIG_HOME", (mPath / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (mPath / "user-data").c_str(), 1);
    ZIO::CURIManager uris;
    uris->setRoot(mPath.c_str());
}

ColdRoot::~ColdRoot()
{
    // With an error code, remove_all reports a failed deletion here instead of throwing out of the
    // destructor.
    std::error_code error;
    if (made())
        fs::remove_all(mPath, error);
}

void finish()
{
    using Finish = void (*)();
    static const auto glFinish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (glFinish && SDL_GL_GetCurrentContext())
        glFinish();
}

void clearAndPresent(ZDraw::Renderer* device)
{
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    device->clear(ZDraw::kClearAll);
    device->present();
    finish();
}

double FrameTimes::mean() const
{
    return mTimes.empty() ? 0.0 : std::accumulate(mTimes.begin(), mTimes.end(), 0.0) / double(mTimes.size());
}

double FrameTimes::percentile(double fraction) const
{
    if (mTimes.empty())
        return 0.0;
    std::vector<double> sorted = mTimes;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from 1: 150 times at 0.99 give ceil(148.5) = 149, so sorted[148]. The
    // clamp turns rank 0, from fraction 0, into the smallest time.
    const auto rank = size_t(std::ceil(fraction * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace FrameBench
