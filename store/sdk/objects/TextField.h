// The stored form of a text inside the store's classes, and the bound on stored
// sizes.
#pragma once

#include <stdint.h>

#include "zutils/String.h"
#include "zio/Persistent.h"

namespace ZStore {

// The largest text a stored form may carry: what one chunk of a binary stream holds.
// A larger size read from stored data is refused before anything is allocated.
inline constexpr uint32_t kMaxStoredTextBytes = 0x00FFFFFF;

// The largest count of records a stored table may announce.
inline constexpr uint32_t kMaxStoredCount = 0x00FFFFFF;

// A text as a group named `group` holding "size" (the UTF-8 length without
// terminator) and, when the size is not 0, "value" (the text and its terminator).
// Reading rebuilds the text up to its first zero byte, at most size bytes.
ZUtils::Result codeTextField(ZIO::Codec* codec, const char* group, ZUtils::String& text);
// What codeTextField codes inside its group.
ZUtils::Result codeTextFieldContent(ZIO::Codec* codec, ZUtils::String& text);

// "size" and "value" at the codec's current level; "value" is coded also for an
// empty text (one zero byte). Reading empties the text first.
ZUtils::Result codeTextValue(ZIO::Codec* codec, ZUtils::String& text);

} // namespace ZStore
