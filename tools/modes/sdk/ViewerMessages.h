// The viewer's on-screen messages: a text layer that shows the last message, or the
// loading text while a load is pending, and hides ten seconds after the last one.
#pragma once

#include <stdint.h>

#include "zscenerenderables/TextLayer.h"
#include "zutils/Ptr.h"

namespace ZScene {

class ViewerMessages {
public:
    static constexpr float kShownSeconds = 10.0f;

    void setLayer(TextLayer* layer) { mLayer = layer; }
    // Shows the text and starts the ten seconds again.
    void show(const char* text);
    // One tick of `seconds`: while loading, "Loading " with one more dot every eight
    // ticks (0 to 7 dots, then again from none); then the time left counts down and
    // the layer hides when it runs out.
    void tick(float seconds, bool loading);

private:
    ZUtils::Ptr<TextLayer> mLayer;
    float mSecondsLeft = 0.0f;
    uint32_t mLoadingCounter = 0;
};

} // namespace ZScene
