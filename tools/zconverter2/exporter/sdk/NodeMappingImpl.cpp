// A node mapping's links, name, instances, module, animation segments, ranges, slots and
// parent container. The export driver's operations are in NodeExportDriver.cpp.
#include "zexporter/NodeMappingImpl.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "zscene/Node.h"
#include "zstore/Text.h"
#include "zutils/CollectObjects.h"

namespace ZExport {

namespace {

// The ids are kept in one text attribute as quoted decimals parted by spaces, such as "'3' '7' ".
// The quotes mark where an id begins and ends.
constexpr const char* kSegmentsAttribute = "zAnimationSegments";
constexpr const char* kCanBeContainerAttribute = "canBeContainer";

using MappingList = std::vector<ZUtils::Ptr<NodeMapping>>;

// Mappings are compared by address, so two mappings with the same name are still different
// entries.
MappingList::iterator findIn(MappingList& list, NodeMapping* mapping)
{
    return std::find_if(list.begin(), list.end(), [mapping](const auto& entry) { return entry.get() == mapping; });
}

// The operation of the mapping at the other end of a link that records or drops `self`
// in turn.
using LinkBack = ZUtils::Result (NodeMapping::*)(NodeMapping* mapping);

// Adds the mapping to the list once and has it link back to `self`.
ZUtils::Result linkInto(MappingList& list, NodeMapping& self, NodeMapping* mapping, LinkBack linkBack)
{
    if (!mapping)
        return ZUtils::kInvalidData;
    if (findIn(list, mapping) != list.end())
        return ZUtils::kSuccess;
    // The entry must be in the list before the other side is called. When a.addInput(b) runs,
    // b.addOutput(a) calls a.addInput(b) again, which finds b listed and returns; in the other
    // order the two would call each other without end.
    list.emplace_back(mapping);
    (mapping->*linkBack)(&self);
    return ZUtils::kSuccess;
}

// Takes the mapping off the list and has it drop its link back to `self`.
ZUtils::Result unlinkFrom(MappingList& list, NodeMapping& self, NodeMapping* mapping, LinkBack unlinkBack)
{
    auto found = findIn(list, mapping);
    if (found == list.end())
        return ZUtils::kSuccess;
    // The list may hold the last reference to the mapping, so it is held here until it has dropped
    // its link. The entry is erased first for the same reason as in linkInto: the call that comes
    // back finds nothing and stops.
    ZUtils::Ptr<NodeMapping> held = *found;
    list.erase(found);
    (held.get()->*unlinkBack)(&self);
    return ZUtils::kSuccess;
}

// Any failure of the collecting is reported as plain kFailure, so its own code does not reach the
// caller.
ZUtils::Result collect(const MappingList& list, ZUtils::UnknownCollector** out)
{
    auto objectOf = [](const auto& entry) -> ZUtils::Unknown* { return entry.get(); };
    if (ZUtils::failed(ZUtils::collectObjects(list, objectOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

// The caller owns the reference added here and must release it. An index past the end gives null
// and kInvalidData, which the walks over outputs treat as no mapping.
ZUtils::Result entryAt(const MappingList& list, uint32_t index, NodeMapping** out)
{
    if (index >= list.size()) {
        *out = nullptr;
        return ZUtils::kInvalidData;
    }
    *out = list[index].get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// An empty slot is a failure and leaves the caller's pointer untouched, so callers must start with
// a null pointer or go by the result. A filled slot is handed out with a reference that the caller
// owns.
ZUtils::Result handOut(const ZUtils::Ptr<ZUtils::Unknown>& slot, ZUtils::Unknown** out)
{
    if (!slot)
        return ZUtils::kFailure;
    *out = slot.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// The segment ids' text: the text attribute, or nothing when it cannot be read.
ZUtils::Result readSegments(NodeMapping& self, ZUtils::String* text)
{
    ZUtils::Ptr<ZStore::Text> attribute;
    ZUtils::Result result = self.getStringAttribute(kSegmentsAttribute, attribute.put());
    if (ZUtils::succeeded(result) && attribute)
        *text = attribute->getText();
    // A read that succeeds without giving an attribute is turned into a failure, so on success the
    // text has really been filled in.
    return ZUtils::succeeded(result) && !attribute ? ZUtils::kFailure : result;
}

// The value of a token "'<decimal>'"; false for any other token.
bool readToken(const std::string& token, int64_t* value)
{
    // Three characters are the least that can hold two quotes and something between, which also
    // makes digits[0] valid below.
    if (token.size() < 3 || token.front() != '\'' || token.back() != '\'')
        return false;
    const std::string digits = token.substr(1, token.size() - 2);
    size_t start = digits[0] == '-' ? 1 : 0;
    // Eleven characters are enough for "-2147483648", and no number of that length overflows 64
    // bits. A lone minus sign is refused.
    if (start == digits.size() || digits.size() > 11)
        return false;
    for (size_t i = start; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    *value = strtoll(digits.c_str(), nullptr, 10);
    return true;
}

// Runs of spaces and a space at the end give no empty tokens: "'3'  '7' " yields "'3'" and "'7'".
std::vector<std::string> splitAtSpaces(const char* text)
{
    std::vector<std::string> tokens;
    std::string current;
    for (const char* c = text; *c; ++c) {
        if (*c == ' ') {
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        } else {
            current += *c;
        }
    }
    if (!current.empty())
        tokens.push_back(current);
    return tokens;
}

// The object as a container when it is one, else the container it lies in.
ZUtils::Ptr<ZScene::Container> containerBelow(ZUtils::Unknown* object, ZScene::Container* container)
{
    // The result decides where the outputs of the object's mapping go: into the object itself if
    // it can hold nodes, else beside it. A mapping without an object passes the container on
    // unchanged.
    ZUtils::Ptr<ZScene::Container> itself;
    if (object && ZUtils::succeeded(itself.query(object)))
        return itself;
    return ZUtils::Ptr<ZScene::Container>(container);
}

} // namespace

NodeMappingImpl::NodeMappingImpl() = default;
NodeMappingImpl::~NodeMappingImpl() = default;

ZUtils::Result NodeMappingImpl::clear()
{
    mInputs.clear();
    mInstances.clear();
    // The outputs leave the list before they are cleared, so a graph that links back
    // to this mapping ends the walk here. The mappings below are listed first (with a
    // list of their own, each once) and cleared from the deepest up, so that each
    // clear finds its outputs cleared already and a deep chain does not exhaust the
    // stack.
    MappingList outputs = std::move(mOutputs);
    mOutputs.clear();
    MappingList below;
    std::unordered_set<NodeMapping*> listed;
    // Filled from the back so that the first output is popped first.
    MappingList pending(outputs.rbegin(), outputs.rend());
    while (!pending.empty()) {
        ZUtils::Ptr<NodeMapping> mapping = std::move(pending.back());
        pending.pop_back();
        // Each mapping is listed once even when several inputs lead to it, and a loop among the
        // links comes to an end here.
        if (!listed.insert(mapping.get()).second)
            continue;
        for (uint32_t i = mapping->getOutputCount(); i-- > 0;) {
            ZUtils::Ptr<NodeMapping> output;
            if (ZUtils::succeeded(mapping->getOutput(i, output.put())) && output)
                pending.push_back(std::move(output));
        }
        below.push_back(std::move(mapping));
    }
    // A mapping is listed before the outputs first reached through it, so going backwards clears
    // those outputs before the mapping itself.
    for (auto mapping = below.rbegin(); mapping != below.rend(); ++mapping)
        (*mapping)->clear();
    return ZUtils::kSuccess;
}

// One call sets both directions of the link, so callers need not call addOutput on the other
// mapping as well. A null mapping gives kInvalidData, and one already linked changes nothing.
ZUtils::Result NodeMappingImpl::addInput(NodeMapping& self, NodeMapping* mapping)
{
    return linkInto(mInputs, self, mapping, &NodeMapping::addOutput);
}

ZUtils::Result NodeMappingImpl::removeInput(NodeMapping& self, NodeMapping* mapping)
{
    return unlinkFrom(mInputs, self, mapping, &NodeMapping::removeOutput);
}

ZUtils::Result NodeMappingImpl::addOutput(NodeMapping& self, NodeMapping* mapping)
{
    return linkInto(mOutputs, self, mapping, &NodeMapping::addInput);
}

ZUtils::Result NodeMappingImpl::removeOutput(NodeMapping& self, NodeMapping* mapping)
{
    return unlinkFrom(mOutputs, self, mapping, &NodeMapping::removeInput);
}

ZUtils::Result NodeMappingImpl::insertBetween(NodeMapping& self, NodeMapping* input, NodeMapping* output)
{
    if (!input || !output)
        return ZUtils::kFailure;
    // Both new links are made before the old one goes, so this mapping already holds the output
    // when the input lets go of it. With A linked to C and this mapping B, the result is A to B to
    // C. All three calls are made even if one fails, and nothing is undone.
    ZUtils::Result first = addInput(self, input);
    ZUtils::Result second = addOutput(self, output);
    ZUtils::Result last = input->removeOutput(output);
    return ZUtils::failed(last) || ZUtils::failed(first) || ZUtils::failed(second) ? ZUtils::kFailure
                                                                                   : ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getInputs(ZUtils::UnknownCollector** out)
{
    return collect(mInputs, out);
}

ZUtils::Result NodeMappingImpl::getInput(uint32_t index, NodeMapping** out)
{
    return entryAt(mInputs, index, out);
}

ZUtils::Result NodeMappingImpl::getOutputs(ZUtils::UnknownCollector** out)
{
    return collect(mOutputs, out);
}

ZUtils::Result NodeMappingImpl::getOutput(uint32_t index, NodeMapping** out)
{
    return entryAt(mOutputs, index, out);
}

ZUtils::Result NodeMappingImpl::setName(const char* name)
{
    mName = name;
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getName(ZStore::Text** out)
{
    // Only instances get the prefix: the first instance of a source, named "Wheel", reads
    // "inst:0/Wheel". mName itself stays plain.
    if (!mIsInstance)
        return ZStore::newText(mName.utf8(), out);
    ZUtils::String joined;
    joined.printf("inst:%i/%s", static_cast<int>(mInstanceNumber), mName.utf8());
    return ZStore::newText(joined.utf8(), out);
}

ZUtils::Result NodeMappingImpl::setExportedObject(ZUtils::Unknown* object)
{
    mExportedObject = object;
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getExportedObject(ZUtils::Unknown** out)
{
    return ZUtils::handOut(mExportedObject, out);
}

ZUtils::Result NodeMappingImpl::setInstanceSource(NodeMapping& self, NodeMapping* source)
{
    // The old source drops this mapping before the new one is stored, so its count of instances no
    // longer includes it.
    if (mInstanceSource)
        mInstanceSource->removeInstance(&self);
    mIsInstance = source != nullptr;
    mInstanceSource = source;
    if (source) {
        // The number is read before this mapping joins the source's instances, so numbering starts
        // at 0: with one instance present, the next gets 1. In the other order the first would be
        // 1.
        mInstanceNumber = source->getInstanceCount();
        source->addInstance(&self);
    }
    return ZUtils::kSuccess;
}

// This records one side only and does not call back to the instance. setInstanceSource is the call
// that keeps both sides in step, so use that to make an instance.
ZUtils::Result NodeMappingImpl::addInstance(NodeMapping* instance)
{
    if (!instance)
        return ZUtils::kInvalidData;
    if (findIn(mInstances, instance) == mInstances.end())
        mInstances.emplace_back(instance);
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::removeInstance(NodeMapping* instance)
{
    auto found = findIn(mInstances, instance);
    if (found != mInstances.end())
        mInstances.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getInstanceSource(NodeMapping** out)
{
    // A mapping that is not an instance has no source to give, and the caller's pointer is left as
    // it was.
    if (!mIsInstance || !mInstanceSource)
        return ZUtils::kFailure;
    *out = mInstanceSource.get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::setExportModule(ZUtils::Unknown* module)
{
    mExportModule = module;
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getExportModule(ZUtils::Unknown** out)
{
    *out = nullptr;
    return handOut(mExportModule, out);
}

ZUtils::Result NodeMappingImpl::addAnimationSegment(NodeMapping& self, uint32_t id)
{
    ZUtils::String text;
    if (ZUtils::succeeded(readSegments(self, &text))) {
        for (const std::string& token : splitAtSpaces(text.utf8())) {
            int64_t value = 0;
            // The comparison is made on the unsigned value, so a stored "'-1'" counts as id
            // 4294967295. An id already present leaves the attribute unwritten.
            if (readToken(token, &value) && static_cast<uint32_t>(value) == id)
                return ZUtils::kSuccess;
        }
    } else {
        text = ZUtils::String();
    }
    text.printf("'%u' ", id);
    return self.setStringAttribute(kSegmentsAttribute, text.utf8());
}

ZUtils::Result NodeMappingImpl::removeAnimationSegment(NodeMapping& self, int32_t id)
{
    ZUtils::String text;
    if (ZUtils::failed(readSegments(self, &text)))
        text = ZUtils::String();
    ZUtils::String token;
    // The quotes are part of what is searched for, so removing 1 finds "'1'" but does not cut into
    // "'12'".
    token.printf("'%i'", id);
    text.substitute(token, "");
    // Taking a token out leaves the spaces of both its sides together: "'3' '7' '9' " without 7
    // becomes "'3'  '9' ", and this makes it one space again.
    text.substitute("  ", " ");
    return self.setStringAttribute(kSegmentsAttribute, text.utf8());
}

ZUtils::Result NodeMappingImpl::getAnimationSegments(NodeMapping& self, ZUtils::UInt32Collector** out)
{
    *out = nullptr;
    ZUtils::String text;
    // A text that cannot be read is returned as a failure with a null collector, whereas a
    // readable text without ids gives an empty collector.
    ZUtils::Result result = readSegments(self, &text);
    if (ZUtils::failed(result))
        return result;
    ZUtils::CUInt32Collector collector;
    if (!collector)
        return ZUtils::kFailure;
    std::vector<int32_t> ids;
    for (const std::string& token : splitAtSpaces(text.utf8())) {
        int64_t value = 0;
        // Tokens that are not quoted numbers are passed over, so foreign text in the attribute
        // does not spoil the other ids.
        if (!readToken(token, &value))
            continue;
        const int32_t id = static_cast<int32_t>(value);
        // The ids are kept sorted as signed numbers while they are inserted, and repeated ones
        // stay. "'7' '-1' '3'" gives -1, 3, 7, with -1 handed out as 4294967295.
        ids.insert(std::upper_bound(ids.begin(), ids.end(), id), id);
    }
    for (int32_t id : ids) {
        const uint32_t item = static_cast<uint32_t>(id);
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// Both ends belong to a range. The new range swallows the stored ones it covers and grows over
// those it overlaps: with 0 to 10 stored, adding 5 to 20 leaves the single range 0 to 20.
ZUtils::Result NodeMappingImpl::addRange(int64_t start, int64_t end)
{
    std::pair<int64_t, int64_t> range(start, end);
    size_t i = 0;
    while (i < mRanges.size()) {
        const auto stored = mRanges[i];
        // Returning here loses nothing, even after ranges were erased: those lay within the range
        // as it is now, and the stored one covers all of it.
        if (range.first >= stored.first && range.second <= stored.second)
            return ZUtils::kSuccess;
        if (stored.first >= range.first && stored.second <= range.second) {
            mRanges.erase(mRanges.begin() + static_cast<ptrdiff_t>(i));
            // The erase has moved the next stored range to this index, so i must not advance.
            continue;
        }
        const bool overlap = (stored.first <= range.first && range.first <= stored.second) ||
                             (stored.first < range.second && range.second < stored.second);
        if (overlap) {
            range = {std::min(range.first, stored.first), std::max(range.second, stored.second)};
            mRanges.erase(mRanges.begin() + static_cast<ptrdiff_t>(i));
            // The range may have grown, so the stored ranges already passed have to be compared
            // with it again.
            i = 0;
            continue;
        }
        ++i;
    }
    mRanges.push_back(range);
    return ZUtils::kSuccess;
}

bool NodeMappingImpl::isInRanges(int64_t value) const
{
    return std::any_of(mRanges.begin(), mRanges.end(),
                       [value](const auto& range) { return range.first <= value && value <= range.second; });
}

// The user objects are kept and handed back as they are. Setting null empties the slot, and the
// getter then fails.
ZUtils::Result NodeMappingImpl::setUserObjectA(ZUtils::Unknown* object)
{
    mUserObjectA = object;
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getUserObjectA(ZUtils::Unknown** out)
{
    return handOut(mUserObjectA, out);
}

ZUtils::Result NodeMappingImpl::setUserObjectB(ZUtils::Unknown* object)
{
    mUserObjectB = object;
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getUserObjectB(ZUtils::Unknown** out)
{
    return handOut(mUserObjectB, out);
}

void NodeMappingImpl::setUserValues(uint32_t valueA, uint32_t valueB)
{
    mUserValueA = valueA;
    mUserValueB = valueB;
}

ZUtils::Result NodeMappingImpl::setParentContainer(ZScene::Container* container, bool recurse)
{
    // The same container ends the call even with recurse set, so the mappings below are not
    // visited again in that case.
    if (container == mParentContainer.get())
        return ZUtils::kSuccess;
    mParentContainer = container;
    if (!recurse)
        return ZUtils::kSuccess;
    // The mappings below take the container, or the object of the nearest mapping between
    // that is a container; they are walked with a list of their own rather than by
    // recursion, so that a deep chain does not exhaust the stack. A mapping that holds the
    // container already ends the walk there.
    std::vector<std::pair<ZUtils::Ptr<NodeMapping>, ZUtils::Ptr<ZScene::Container>>> pending;
    // If this mapping's object is itself a container, the outputs go into that object and not into
    // the container passed in.
    ZUtils::Ptr<ZScene::Container> below = containerBelow(mExportedObject.get(), container);
    for (auto output = mOutputs.rbegin(); output != mOutputs.rend(); ++output)
        pending.emplace_back(*output, below);
    while (!pending.empty()) {
        const auto [mapping, into] = std::move(pending.back());
        pending.pop_back();
        ZUtils::Ptr<ZScene::Container> current;
        mapping->getParentContainer(current.put());
        if (current.get() == into.get())
            continue;
        // Called without recurse, because this loop does the descent itself. A recursive call
        // would walk the same mappings again and use up the stack.
        mapping->setParentContainer(into.get(), false);
        ZUtils::Ptr<ZUtils::Unknown> object;
        mapping->getExportedObject(object.put());
        // Each mapping passes its own result down: under container S, a mapping whose object is a
        // container G takes S, while its outputs take G.
        below = containerBelow(object.get(), into.get());
        for (uint32_t i = mapping->getOutputCount(); i-- > 0;) {
            ZUtils::Ptr<NodeMapping> output;
            if (ZUtils::succeeded(mapping->getOutput(i, output.put())) && output)
                pending.emplace_back(std::move(output), below);
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::getParentContainer(ZScene::Container** out)
{
    // Having no container is a success too, with the caller's pointer left alone, so callers pass
    // one that starts as null.
    if (mParentContainer) {
        *out = mParentContainer.get();
        (*out)->addRef();
    }
    return ZUtils::kSuccess;
}

bool NodeMappingImpl::canBeContainer(NodeMapping& self)
{
    bool canBe = true;
    // A mapping without a readable attribute may be a container; only a stored false forbids it.
    if (ZUtils::failed(self.getBoolAttribute(kCanBeContainerAttribute, &canBe)))
        return true;
    return canBe;
}

ZUtils::Result NodeMappingImpl::setCanBeContainer(NodeMapping& self, bool canBe)
{
    return self.setBoolAttribute(kCanBeContainerAttribute, canBe);
}

// All three conditions are needed: a mapping left out, one whose step has begun and one that was
// given an object must not be exported by those that depend on it.
bool NodeMappingImpl::needsExport() const
{
    return mExportEnabled && mExportPending && !mExportedObject;
}

ZUtils::Result NodeMappingImpl::disableAttach()
{
    // With this off, exportOne still runs the export step and returns success, but does not add
    // the object to the container.
    mAttachEnabled = false;
    return ZUtils::kSuccess;
}

} // namespace ZExport
