// The stored form of a text inside the store's classes. Its size, like every count the
// store's stored forms announce, is bounded by zio/StoredCount.h when read.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zutils/String.h"

namespace ZStore {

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
