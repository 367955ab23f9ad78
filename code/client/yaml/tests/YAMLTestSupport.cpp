/*
 * Builds small node trees, runs them through the read and write streams, and turns a tree into one
 * line of text that a test can compare. Describing a tree takes two walks over the same maps: the
 * first counts how often a node is met, the second writes the text and needs those counts complete
 * to know which nodes to mark. Reading goes through a byte source that hands out limited portions,
 * writing through a memory pipe whose content becomes the result. Failed expectations in here are
 * reported against the running test but don't stop it.
 */
#include "YAMLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string.h>

#include "ziotest/MemoryPipe.h"

namespace YAMLTest {

ZUtils::Ptr<HV::YAMLNode> scalar(const char* value)
{
    HV::CYAMLScalar node;
    node->setValue(value);
    return node;
}

ZUtils::Ptr<HV::YAMLNode> sequence(std::initializer_list<HV::YAMLNode*> items)
{
    HV::CYAMLSequence node;
    for (auto* item : items)
        node->addNode(item);
    return node;
}

ZUtils::Ptr<HV::YAMLNode> mapping(std::initializer_list<std::pair<HV::YAMLNode*, HV::YAMLNode*>> pairs)
{
    HV::CYAMLMapping node;
    for (const auto& [key, value] : pairs) {
        HV::CYAMLPair pair;
        pair->setKey(key);
        pair->setValue(value);
        node->addPair(pair.get());
    }
    return node;
}

std::vector<ZUtils::Ptr<HV::YAMLNode>> children(HV::YAMLNode* node)
{
    std::vector<ZUtils::Ptr<HV::YAMLNode>> found;
    ZUtils::Ptr<HV::YAMLSequence> sequence;
    ZUtils::Ptr<HV::YAMLMapping> mapping;
    if (ZUtils::succeeded(sequence.query(node))) {
        ZUtils::Ptr<HV::YAMLNodeIterator> items;
        EXPECT_EQ(sequence->createIterator(items.put()), ZUtils::kSuccess);
        ZUtils::Ptr<HV::YAMLNode> item;
        // The iterator stands on the first item when made, so the walk starts with current() and
        // moves with next(). An empty sequence fails at current() and gives an empty vector.
        for (auto r = items->current(item.put()); ZUtils::succeeded(r); r = items->next(item.put()))
            found.push_back(item);
    } else if (ZUtils::succeeded(mapping.query(node))) {
        ZUtils::Ptr<HV::YAMLPairIterator> pairs;
        EXPECT_EQ(mapping->createIterator(pairs.put()), ZUtils::kSuccess);
        ZUtils::Ptr<HV::YAMLPair> pair;
        for (auto r = pairs->current(pair.put()); ZUtils::succeeded(r); r = pairs->next(pair.put())) {
            ZUtils::Ptr<HV::YAMLNode> key, value;
            pair->getKey(key.put());
            pair->getValue(value.put());
            found.push_back(key);
            found.push_back(value);
        }
    }
    return found;
}

namespace {

// Nodes are told apart by address, so two scalars with the same text are two nodes. Both walks
// recurse once per tree level, which rules out describing extremely deep trees.
struct Describer {
    std::map<HV::YAMLNode*, int> counts;
    std::map<HV::YAMLNode*, int> marks;

    void count(HV::YAMLNode* node)
    {
        // Children are walked at the first meeting only. For [s, s] with s = [x], s counts 2 but x
        // counts 1, so x gets no mark of its own. This also ends the walk should a tree contain
        // itself.
        if (node && counts[node]++ == 0)
            for (const auto& child : children(node))
                count(child.get());
    }

    std::string text(HV::YAMLNode* node)
    {
        if (!node)
            return "-";
        std::string mark;
        if (counts[node] > 1) {
            auto found = marks.find(node);
            if (found != marks.end())
                return "*" + std::to_string(found->second);
            // The number is read before the node goes into the map, so the first mark is 1.
            int number = int(marks.size()) + 1;
            marks[node] = number;
            mark = "&" + std::to_string(number) + " ";
        }
        ZUtils::Ptr<HV::YAMLScalar> scalar;
        ZUtils::Ptr<HV::YAMLSequence> sequence;
        ZUtils::Ptr<HV::YAMLMapping> mapping;
        if (ZUtils::succeeded(scalar.query(node)))
            return mark + "'" + scalar->getValue() + "'";
        auto items = children(node);
        std::string out;
        if (ZUtils::succeeded(sequence.query(node))) {
            for (const auto& item : items)
                out += (out.empty() ? "" : ", ") + text(item.get());
            return mark + "[" + out + "]";
        }
        if (ZUtils::succeeded(mapping.query(node))) {
            for (size_t i = 0; i + 1 < items.size(); i += 2) {
                // The key's text is made in its own statement because marks are numbered in the
                // order met. Inside one expression the value could be evaluated first and take the
                // lower number.
                std::string key = text(items[i].get());
                out += (out.empty() ? "" : ", ") + key + ": " + text(items[i + 1].get());
            }
            return mark + "{" + out + "}";
        }
        return mark + "?";
    }
};

} // namespace

std::string describe(HV::YAMLNode* root)
{
    Describer describer;
    describer.count(root);
    return describer.text(root);
}

ZUtils::Result ChunkedSource::read(void* buffer, uint32_t size, uint32_t* count, bool)
{
    // Takes the smallest of what is asked for, the chunk and what is left. At the end that is 0,
    // and the read still succeeds with a count of 0.
    size_t n = std::min<size_t>({size, mChunk, mBytes.size() - mPosition});
    memcpy(buffer, mBytes.data() + mPosition, n);
    mPosition += n;
    *count = uint32_t(n);
    if (n)
        ++fills;
    return ZUtils::kSuccess;
}

std::vector<ZUtils::Ptr<HV::YAMLNode>> readAll(const std::string& text, uint32_t chunk)
{
    auto source = ZUtils::make<ChunkedSource>(text, chunk);
    HV::CYAMLReadStream reader;
    EXPECT_EQ(reader->setStream(source.get()), ZUtils::kSuccess);
    std::vector<ZUtils::Ptr<HV::YAMLNode>> roots;
    for (;;) {
        ZUtils::Ptr<HV::YAMLNode> root;
        // Any failure ends the loop, a syntax error as well as the end of the text, so documents
        // read before an error are still returned.
        if (ZUtils::failed(reader->read(root.put()))) {
            EXPECT_FALSE(root);
            return roots;
        }
        EXPECT_TRUE(root);
        roots.push_back(root);
    }
}

ZUtils::Ptr<HV::YAMLNode> readOne(const std::string& text)
{
    auto roots = readAll(text);
    return roots.empty() ? nullptr : roots.front();
}

std::string writeAll(std::initializer_list<HV::YAMLNode*> roots)
{
    ZIOTest::MemoryPipe pipe;
    {
        // The block destroys the writer before the pipe is closed, so text it hands over at its
        // end is part of the result.
        HV::CYAMLWriteStream writer;
        writer->setStream(pipe.out.get());
        for (auto* root : roots)
            EXPECT_EQ(writer->write(root), ZUtils::kSuccess);
    }
    return pipe.close();
}

} // namespace YAMLTest
