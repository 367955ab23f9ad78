// The texts of the statistics layers that the factory makes.
#include "StatsText.h"

namespace ZScene {

// The text layer class is driven through its own interface, which this library does
// not offer yet: no texts are made, and such statistics layers show no rows until it
// does.
std::unique_ptr<StatsText> makeTextLayerText()
{
    return nullptr;
}

} // namespace ZScene
