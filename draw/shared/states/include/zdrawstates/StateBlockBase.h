// The state storage shared by every state block and shader of every driver. A device
// asks a block for this interface to tell its own blocks from foreign objects and to
// reach their states.
#pragma once

#include "zdrawstates/StateStorage.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class StateBlockBase : public ZUtils::Unknown {
public:
    Z_INTERFACE(StateBlockBase, ZUtils::Unknown, "{A160B881-035A-11D9-B416-00A0C9302C7B}");

    StateStorage& states() { return mStates; }
    const StateStorage& states() const { return mStates; }

protected:
    virtual ~StateBlockBase() = default;

private:
    StateStorage mStates;
};

} // namespace ZDraw
