#include "StoredLists.h"

#include "zio/StoredCount.h"

namespace ZInput {

namespace {

template <class CodeElement, class T>
ZUtils::Result codeList(ZIO::Codec* codec, const char* name, std::vector<T>& list, CodeElement codeElement)
{
    bool reading = codec->isReading();
    size_t size = list.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        // Sized once and only cut: each element is read into its entry, which stays put.
        // An element of a class not installed here is passed over; after any other
        // failure the stream is out of step and the list ends there (a damaged count
        // would otherwise have every further element fail in turn).
        list.assign(size, T{});
        size_t read = 0;
        for (size_t i = 0; i < size; ++i) {
            const ZUtils::Result element = codeElement(list[read]);
            if (ZUtils::succeeded(element))
                ++read;
            else if (element != ZUtils::kClassNotAvailable)
                break;
        }
        list.resize(read);
    } else {
        for (T& element : list) {
            result = codeElement(element);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(name);
}

// Reading decodes into `attribute` itself; a failed read keeps the attribute held before.
ZUtils::Result codeObject(ZIO::Codec* codec, const char* name, ZUtils::Ptr<ZShell::Attribute>& attribute,
                          uint32_t flags)
{
    if (!codec->isReading()) {
        void* coded = attribute.get();
        return codec->codeObject(name, nullptr, ZShell::Attribute::kIID, &coded, flags);
    }
    ZUtils::Ptr<ZShell::Attribute> previous = std::move(attribute);
    ZUtils::Result result = codec->codeObject(name, nullptr, ZShell::Attribute::kIID, attribute.putVoid(), flags);
    if (ZUtils::failed(result))
        attribute = std::move(previous);
    return result;
}

} // namespace

ZUtils::Result codeAttribute(ZIO::Codec* codec, const char* name, ZUtils::Ptr<ZShell::Attribute>& attribute)
{
    return codeObject(codec, name, attribute, kSingleObject);
}

ZUtils::Result codeAttributeList(ZIO::Codec* codec, const char* name, std::vector<ZUtils::Ptr<ZShell::Attribute>>& list)
{
    return codeList(codec, name, list, [codec](ZUtils::Ptr<ZShell::Attribute>& element) {
        return codeObject(codec, "element", element, kListElement);
    });
}

void dropEmpty(std::vector<ZUtils::Ptr<ZShell::Attribute>>& list)
{
    std::erase_if(list, [](const ZUtils::Ptr<ZShell::Attribute>& entry) { return !entry; });
}

ZUtils::Result codeSymbolList(ZIO::Codec* codec, const char* name, std::vector<uint32_t>& list)
{
    return codeList(codec, name, list, [codec](uint32_t& element) { return codec->codeSymbol("element", &element); });
}

ZUtils::Result codeUInt32List(ZIO::Codec* codec, const char* name, std::vector<uint32_t>& list)
{
    return codeList(codec, name, list, [codec](uint32_t& element) { return codec->codeUInt32("element", &element); });
}

} // namespace ZInput
