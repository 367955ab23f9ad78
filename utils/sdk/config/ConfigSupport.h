// What the two configuration stores share: the text copy protocol, copying an entry
// from one store into another, and walking an object collector.
#pragma once

#include <stdint.h>

#include <functional>

#include "zutils/Config.h"

namespace ZUtils {

// Copies the zero-terminated `text` of `length` bytes into the caller's buffer as
// ConfigEntry::getString describes.
void copyConfigText(const char* text, uint32_t length, char* buffer, uint32_t* size);

// ConfigHost::importEntry for any store.
Result importConfigEntry(ConfigHost* target, ConfigEntry* source, const char* parentPath);

// Calls `visit` with every item of an object collector, in order.
void forEachCollected(Unknown* collector, const std::function<void(Unknown* item)>& visit);

} // namespace ZUtils
