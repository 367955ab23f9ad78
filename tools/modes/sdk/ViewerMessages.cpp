// The viewer's message layer and its timer.
#include "ViewerMessages.h"

#include <string>

namespace ZScene {

// Keeps the last text up for ten seconds: show restarts the countdown and tick runs it down. While
// loading, tick calls show itself each time, so the loading text can't run out early.
void ViewerMessages::show(const char* text)
{
    if (mLayer) {
        mLayer->setVisible(true);
        mLayer->setText(text);
    }
    mSecondsLeft = kShownSeconds;
}

void ViewerMessages::tick(float seconds, bool loading)
{
    if (loading) {
        mLoadingCounter = (mLoadingCounter + 1) % 64;
        show(("Loading " + std::string(mLoadingCounter / 8, '.')).c_str());
    }
    if (mSecondsLeft > 0.0f) {
        mSecondsLeft -= seconds;
        if (mSecondsLeft <= 0.0f && mLayer)
            mLayer->setVisible(false);
    }
}

} // namespace ZScene
