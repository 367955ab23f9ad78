// An ordered list of counted attract shots, each held once: the attract data, the
// showcase shots and the shots a condition excludes.
#pragma once

#include <algorithm>
#include <vector>

#include "navigator/AttractShots.h"
#include "zutils/Ptr.h"

namespace HV {

class ShotList {
public:
    // Appends the shot with a reference; false for null or a shot listed already.
    bool add(AttractShot* shot)
    {
        if (!shot || contains(shot))
            return false;
        mShots.emplace_back(shot);
        return true;
    }
    // Removes the shot, keeping the order of the others; false when not listed.
    bool remove(AttractShot* shot)
    {
        const auto found = find(shot);
        if (found == mShots.end())
            return false;
        mShots.erase(found);
        return true;
    }
    bool contains(AttractShot* shot) const { return find(shot) != mShots.end(); }
    uint32_t size() const { return static_cast<uint32_t>(mShots.size()); }
    bool empty() const { return mShots.empty(); }
    AttractShot* at(uint32_t index) const { return mShots[index].get(); }

private:
    std::vector<ZUtils::Ptr<AttractShot>>::const_iterator find(AttractShot* shot) const
    {
        return std::find_if(mShots.begin(), mShots.end(),
                            [shot](const ZUtils::Ptr<AttractShot>& held) { return held.get() == shot; });
    }

    std::vector<ZUtils::Ptr<AttractShot>> mShots;
};

} // namespace HV
