// libFuzzer target: the tagged-text readers on any document and path (the input's
// first line is the path, the rest the document, both widened byte by byte). Every
// reader must end, never read out of bounds, and hand back parts of the document.
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "TaggedText.h"
#include "zsetup/Velmor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    ZSetup::WText path = ZSetup::widenBytes(input.substr(0, newline));
    ZSetup::WText text = ZSetup::widenBytes(newline == std::string_view::npos ? "" : input.substr(newline + 1));
    ZSetup::WText element;
    size_t after = ZSetup::readElement(text, path, element);
    if (after != ZSetup::kNotFound && (after > text.size() || element.size() > after))
        __builtin_trap();
    ZSetup::readInnerText(text, path, element);
    ZSetup::readAttribute(text, path, element);
    int64_t value = 0;
    ZSetup::readIntegerValue(text, path, value);
    ZSetup::textToInteger(text);
    std::vector<ZSetup::WText> values;
    ZSetup::gatherValues(text, path, u"Integer/Width", values);
    ZSetup::gatherVersions(text, path, values);
    const char16_t* title = nullptr;
    const char16_t* body = nullptr;
    VELMOR_getPopupText(&title, &body, u"p", path.c_str(), text.c_str());
    VELMOR_languageIsSupported(text.c_str(), path.c_str());
    return 0;
}
