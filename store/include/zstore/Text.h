// A stored text: one UTF-8 text as a component, storable like any other object.
//
//     ZStore::CText text;
//     text->setText("caf\xC3\xA9");
//     puts(text->getText());
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ZStore {

class Text : public ZUtils::Unknown {
public:
    Z_INTERFACE(Text, ZUtils::Unknown, "{B0CA288C-0191-4D2D-8543-E5A8697744A8}");

    // Replaces the text; null empties it. 0.
    virtual ZUtils::Result setText(const char* utf8) = 0;
    // The text, never null; valid until the next setText or the last release.
    virtual const char* getText() = 0;
};

// A new, empty text object ("ZStore::CText").
class CText : public ZUtils::Ptr<Text> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{502E7B34-926A-47E7-B3F2-4D468A109F03}");
    CText() : Ptr(kCLSID) {}
};

// Hands out a new text object holding `utf8` (null: empty) with a reference; 0.
// kFailure (and null) when none can be made; kInvalidData (raised) without `out`.
inline ZUtils::Result newText(const char* utf8, Text** out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = nullptr;
    CText text;
    if (!text)
        return ZUtils::kFailure;
    text->setText(utf8);
    *out = text.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStore
