/*
 * Keeps several lists of pointers to the same clickables in step: one of them all, one for each
 * class and one of the space bodies. Adding files a clickable by the answers it gives at that
 * moment, while removal finds it again by its scene node. Lookups answer through an out parameter,
 * which they clear when there is nothing to give. One persist() serves reading and writing; it
 * codes the class map entry by entry and the two flat lists as plain links.
 */
#include "ClickableManagerImpl.h"

#include <algorithm>

#include "StoredLinks.h"
#include "clickable/ClickableClasses.h"
#include "zio/StoredVersion.h"
#include "zutils/Random.h"

namespace HV {

namespace {

// The match is by pointer identity of the node, not by name or content.
bool hasNode(Clickable* clickable, ZScene::Node* node)
{
    ZUtils::Ptr<ZScene::Node> held;
    clickable->getNode(held.put());
    return held.get() == node;
}

// Removes the first clickable of the node; whether there was one.
bool removeFirstOf(std::vector<ZUtils::Ptr<Clickable>>& list, ZScene::Node* node)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [node](const ZUtils::Ptr<Clickable>& each) { return hasNode(each.get(), node); });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

ZUtils::Result handOutAt(const std::vector<ZUtils::Ptr<Clickable>>& list, uint32_t index, Clickable** out)
{
    if (index >= list.size()) {
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
    return ZUtils::handOut(list[index], out);
}

} // namespace

// Duplicates are not looked for: a clickable added twice is counted twice and takes two removals.
// The pointer must not be null, as its class is read at once.
ZUtils::Result ClickableManagerImpl::addClickable(Clickable* clickable)
{
    mAll.emplace_back(clickable);
    mByClass[clickable->getClickableClass()].emplace_back(clickable);
    ZUtils::Ptr<Clickable> spaceBody;
    clickable->getSpaceBody(spaceBody.put());
    if (!spaceBody)
        mSpaceBodies.emplace_back(clickable);
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableManagerImpl::removeClickable(ZScene::Node* node)
{
    const auto found = std::find_if(mAll.begin(), mAll.end(),
                                    [node](const ZUtils::Ptr<Clickable>& each) { return hasNode(each.get(), node); });
    if (found == mAll.end())
        return ZUtils::kFailure;
    // Read before the erase, which invalidates the iterator.
    const uint32_t clickableClass = (*found)->getClickableClass();
    mAll.erase(found);
    if (!removeFirstOf(mByClass[clickableClass], node))
        return ZUtils::kFailure;
    // The answer is ignored, since a clickable that lies on a space body was never in this list.
    removeFirstOf(mSpaceBodies, node);
    return ZUtils::kSuccess;
}

uint32_t ClickableManagerImpl::getClassCount(uint32_t clickableClass)
{
    // Looked up with find(), as operator[] would add an empty list for an unknown class, and that
    // list would then be stored.
    const auto found = mByClass.find(clickableClass);
    return found == mByClass.end() ? 0 : static_cast<uint32_t>(found->second.size());
}

ZUtils::Result ClickableManagerImpl::getByClass(uint32_t clickableClass, uint32_t index, Clickable** out)
{
    const auto found = mByClass.find(clickableClass);
    if (found == mByClass.end() || index >= found->second.size()) {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    return ZUtils::handOut(found->second[index], out);
}

ZUtils::Result ClickableManagerImpl::getClickable(uint32_t index, Clickable** out)
{
    return handOutAt(mAll, index, out);
}

ZUtils::Result ClickableManagerImpl::getRandomByClass(uint32_t clickableClass, Clickable** out)
{
    *out = nullptr;
    const auto found = mByClass.find(clickableClass);
    // A class whose last clickable was removed keeps an empty list; without this test size() - 1
    // below would wrap around.
    if (found == mByClass.end() || found->second.empty())
        return ZUtils::kFailure;
    const List& list = found->second;
    ZUtils::CStrongRandomGenerator random;
    if (!random)
        return ZUtils::kFailure;
    // With 5 clickables a draw of 0.5 gives 2.5, cut to index 2.
    const size_t index = static_cast<size_t>(static_cast<float>(list.size()) * random->nextFloat());
    // A draw just below 1 may round up to the count in float.
    return ZUtils::handOut(list[std::min(index, list.size() - 1)], out);
}

ZUtils::Result ClickableManagerImpl::getSpaceBodyAt(uint32_t index, Clickable** out)
{
    return handOutAt(mSpaceBodies, index, out);
}

ZUtils::Result ClickableManagerImpl::codeByClass(ZIO::Codec* codec)
{
    // The number of classes when writing; when reading, the loop below runs to the value the group
    // leaves here.
    size_t size = mByClass.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "clickablesByClass", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mByClass.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t key = 0;
            // A failed key leaves the stream out of step: the classes end there.
            if (ZUtils::failed(codec->codeSymbol("key", &key)))
                break;
            codeLinks(codec, "value", mByClass[key]);
        }
    } else {
        for (auto& [key, list] : mByClass) {
            // The map's key is const and the codec takes a pointer it may write through, so a copy
            // is passed.
            uint32_t written = key;
            codec->codeSymbol("key", &written);
            codeLinks(codec, "value", list);
        }
    }
    return codec->endGroup("clickablesByClass");
}

ZUtils::Result ClickableManagerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codeByClass(codec);
    codeLinks(codec, "allClickables", mAll);
    codeLinks(codec, "spaceBodyClickables", mSpaceBodies);
    return ZUtils::kSuccess;
}

} // namespace HV
