// The name an object is stored under in its database.
#pragma once

#include <string>

#include "zutils/Unknown.h"

namespace ZScene {

// "" for an object that is not stored or has no name.
std::string storedName(ZUtils::Unknown* object);

} // namespace ZScene
