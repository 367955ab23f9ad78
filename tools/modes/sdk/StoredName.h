// The name of a stored object in its database's name index, for messages.
#pragma once

#include <string>

#include "zutils/Unknown.h"

namespace ZScene {

// "" when the object is not stored or has no name.
std::string storedName(ZUtils::Unknown* object);

} // namespace ZScene
