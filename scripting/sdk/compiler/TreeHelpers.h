// The small helpers the compiler's passes share over syntax trees and results.
#pragma once

#include <stdint.h>

#include "zscripting/SyntaxTree.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZScripting {

// The child `index` of `tree` (null where it has none).
inline ZUtils::Ptr<SyntaxTree> childOf(SyntaxTree* tree, uint32_t index)
{
    ZUtils::Ptr<SyntaxTree> child;
    tree->getChild(index, child.put());
    return child;
}

// `kept` takes `result` when it failed and nothing failed before: the first failure of a
// pass that goes on after one is the one reported.
inline void keepFirst(ZUtils::Result& kept, ZUtils::Result result)
{
    if (ZUtils::failed(result) && ZUtils::succeeded(kept))
        kept = result;
}

} // namespace ZScripting
