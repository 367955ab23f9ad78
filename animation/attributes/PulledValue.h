// Taking a value pulled from a value generator into an attribute's member.
#pragma once

namespace ZShell {

// Stores the pulled value unless it counts as the member's own (`same`); whether it
// stored, that is whether the member changed.
template <class T>
bool takePulled(T& member, const T& pulled, bool same)
{
    if (same)
        return false;
    member = pulled;
    return true;
}

// The same where equality counts: a float NaN never compares equal, so it always
// counts as a change.
template <class T>
bool takePulled(T& member, const T& pulled)
{
    return takePulled(member, pulled, pulled == member);
}

} // namespace ZShell
