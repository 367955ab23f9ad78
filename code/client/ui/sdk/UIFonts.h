// The UI manager's fonts, for the controls that draw text.
#pragma once

#include <stdint.h>

#include "zscenerenderables/Font.h"
#include "zutils/Ptr.h"

namespace HV {

// The manager's font `index`; null without a manager or without that font.
ZUtils::Ptr<ZScene::Font> uiFont(uint32_t index);

} // namespace HV
