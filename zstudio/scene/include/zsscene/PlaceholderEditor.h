// The placeholder's editor objects in zsscene: the handler of ZScene::Placeholder and
// ZScene::CPlaceholder, whose page picks the original node the placeholder stands for
// (any object with ZScene::Node). The interface description (based on ZScene::Node) and
// the class description have name-based ids; the Node page is shown beside the page.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr const char* kPlaceholderOriginalKey = "zstudio:scene:PlaceholderOriginal";

inline constexpr ZUtils::UUID kPlaceholderHandlerClass =
    ZUtils::UUID::literal("{A37EB062-6520-11DC-8777-0019D1E12A59}");

} // namespace ZStudio
