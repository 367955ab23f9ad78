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
        list.clear();
        for (size_t i = 0; i < size; ++i) {
            T element{};
            if (ZUtils::succeeded(codeElement(element)))
                list.push_back(std::move(element));
        }
    } else {
        for (T& element : list) {
            result = codeElement(element);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(name);
}

ZUtils::Result codeObject(ZIO::Codec* codec, const char* name, ZUtils::Ptr<ZShell::Attribute>& attribute,
                          uint32_t flags)
{
    void* coded = codec->isReading() ? nullptr : attribute.get();
    ZUtils::Result result = codec->codeObject(name, nullptr, ZShell::Attribute::kIID, &coded, flags);
    if (codec->isReading()) {
        ZUtils::Ptr<ZShell::Attribute> read;
        read.attach(static_cast<ZShell::Attribute*>(coded));
        if (ZUtils::succeeded(result))
            attribute = std::move(read);
    }
    return result;
}

} // namespace

ZUtils::Result codeAttribute(ZIO::Codec* codec, const char* name, ZUtils::Ptr<ZShell::Attribute>& attribute)
{
    return codeObject(codec, name, attribute, kSingleObject);
}

ZUtils::Result codeAttributeList(ZIO::Codec* codec, const char* name,
                                 std::vector<ZUtils::Ptr<ZShell::Attribute>>& list)
{
    return codeList(codec, name, list, [codec](ZUtils::Ptr<ZShell::Attribute>& element) {
        ZUtils::Result result = codeObject(codec, "element", element, kListElement);
        return ZUtils::succeeded(result) && codec->isReading() && !element ? ZUtils::kFailure : result;
    });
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
