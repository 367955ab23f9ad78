// Where each listed object stands in the scene, as the object tree shows it: a node
// that follows another node (its world matrix bound to that node's) under that node, a
// node in a container under the container, a level's zones under the level; an object
// whose parent is not shown goes up to the nearest shown one, and the rest stand at the
// top. A chain that comes back to where it started stands at the top where it closes.
// Objects no plug-in describes are not loaded to find out.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "EntryManagerImpl.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

// For each of the entries (by index), the index of its parent among them, or
// kNoParent. `shown[i]` says whether the tree lists entry i: a hidden entry is never
// a parent (its own parent stands in for it). `levels`, when given, gains the object
// ids of the levels among them.
inline constexpr size_t kNoParent = static_cast<size_t>(-1);
std::vector<size_t> sceneParents(const std::vector<ZUtils::Ptr<EntryImpl>>& entries, const std::vector<bool>& shown,
                                 std::vector<uint32_t>* levels = nullptr);
// The object id of what places the entry's node: the node its world matrix follows,
// else its container; 0 for none (a zone, which its level lists, among them).
uint32_t placerOf(EntryImpl* entry);

} // namespace ZStudioHost
