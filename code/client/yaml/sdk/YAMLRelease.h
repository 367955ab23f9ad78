// Releases the references a collection or a pair holds without recursion: a composed
// tree can be as deep as the reader allows (aliases included), and a fiber's stack is
// small. The outermost release keeps a list of references still to drop; a collection
// or pair that dies while that list is open hands its own references over to it
// instead of dropping them itself.
#pragma once

#include <utility>
#include <vector>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace HV {

class YAMLRelease {
public:
    // Takes over the references held in `held` (emptied) and drops them.
    template <class T>
    static void dropAll(std::vector<ZUtils::Ptr<T>>& held)
    {
        for (ZUtils::Ptr<T>& item : held)
            hand(item.detach());
        held.clear();
        drain();
    }

    template <class T>
    static void drop(ZUtils::Ptr<T>& held)
    {
        hand(held.detach());
        drain();
    }

private:
    static void hand(ZUtils::Unknown* reference);
    static void drain();
};

} // namespace HV
