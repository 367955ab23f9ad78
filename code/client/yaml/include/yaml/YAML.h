// YAML documents as trees of reference-counted nodes: scalars, sequences, mappings
// (ordered lists of key/value pairs, duplicate keys kept) and aliases, the iterators
// over sequences and mappings, and the streams that read such trees from YAML text and
// write them back. Nodes hold texts only: nothing is typed or converted. A node may
// have several parents (an aliased node); the graph never has a cycle.
//
//     HV::CYAMLReadStream reader;
//     reader->setStream(stream.get());
//     ZUtils::Ptr<HV::YAMLNode> root;
//     if (ZUtils::succeeded(reader->read(root.put()))) {
//         ZUtils::Ptr<HV::YAMLMapping> mapping;
//         mapping.query(root.get());
//         ZUtils::Ptr<HV::YAMLPairIterator> pairs;
//         mapping->createIterator(pairs.put());
//         ZUtils::Ptr<HV::YAMLPair> pair;
//         for (auto r = pairs->current(pair.put()); ZUtils::succeeded(r); r = pairs->next(pair.put()))
//             ...
//     }
#pragma once

#include "zio/Streams.h"
#include "zutils/Ptr.h"

namespace HV {

class YAMLNodeIterator;
class YAMLPairIterator;

// What every node has: three free texts and the tag, empty when the node is made. The
// getters give the node's own UTF-8 text, valid until it is replaced or the node goes;
// the setters copy the given text (null counts as empty).
class YAMLNode : public ZUtils::Unknown {
public:
    Z_INTERFACE(YAMLNode, ZUtils::Unknown, "{2FC26BBB-4FAA-11DA-8B96-00508DE9C8BC}");

    virtual const char* getText1() = 0;
    virtual void setText1(const char* text) = 0;
    virtual const char* getText2() = 0;
    virtual void setText2(const char* text) = 0;
    virtual const char* getText3() = 0;
    virtual void setText3(const char* text) = 0;
    // The tag the writer hands on; the reader leaves it empty.
    virtual const char* getTag() = 0;
    virtual void setTag(const char* text) = 0;
};

class YAMLScalar : public YAMLNode {
public:
    Z_INTERFACE(YAMLScalar, YAMLNode, "{2FC26BBC-4FAA-11DA-8B96-00508DE9C8BC}");

    virtual const char* getValue() = 0;
    virtual void setValue(const char* text) = 0;
};

class YAMLSequence : public YAMLNode {
public:
    Z_INTERFACE(YAMLSequence, YAMLNode, "{2FC26BBD-4FAA-11DA-8B96-00508DE9C8BC}");

    // Appends the node and keeps a reference to it.
    virtual void addNode(YAMLNode* node) = 0;
    // A new iterator at the first item, with one reference for the caller.
    virtual ZUtils::Result createIterator(YAMLNodeIterator** iterator) = 0;
};

class YAMLPair;

class YAMLMapping : public YAMLNode {
public:
    Z_INTERFACE(YAMLMapping, YAMLNode, "{2FC26BBE-4FAA-11DA-8B96-00508DE9C8BC}");

    // Appends the pair (never replacing one with the same key) and keeps a reference.
    virtual void addPair(YAMLPair* pair) = 0;
    // A new iterator at the first pair, with one reference for the caller.
    virtual ZUtils::Result createIterator(YAMLPairIterator** iterator) = 0;
};

// An alias by name. The reader never makes one (an alias becomes the aliased node
// itself); the writer does not write one.
class YAMLAlias : public YAMLNode {
public:
    Z_INTERFACE(YAMLAlias, YAMLNode, "{2FC26BCA-4FAA-11DA-8B96-00508DE9C8BC}");

    virtual const char* getName() = 0;
    virtual void setName(const char* text) = 0;
};

// One entry of a mapping. The getters give the node with a new reference, or null
// when it was never set.
class YAMLPair : public ZUtils::Unknown {
public:
    Z_INTERFACE(YAMLPair, ZUtils::Unknown, "{2FC26BBF-4FAA-11DA-8B96-00508DE9C8BC}");

    virtual ZUtils::Result getKey(YAMLNode** key) = 0;
    virtual ZUtils::Result setKey(YAMLNode* key) = 0;
    virtual ZUtils::Result getValue(YAMLNode** value) = 0;
    virtual ZUtils::Result setValue(YAMLNode* value) = 0;
};

// Walks a sequence of this library. current gives the item at the position (new
// reference), or fails with kFailure past the end, leaving the out pointer alone;
// next moves on by one first. Items appended meanwhile are seen.
class YAMLNodeIterator : public ZUtils::Unknown {
public:
    Z_INTERFACE(YAMLNodeIterator, ZUtils::Unknown, "{2FC26BC0-4FAA-11DA-8B96-00508DE9C8BC}");

    // Keeps a reference to the sequence; the position is not reset.
    virtual ZUtils::Result setSequence(YAMLSequence* sequence) = 0;
    virtual ZUtils::Result current(YAMLNode** node) = 0;
    virtual ZUtils::Result next(YAMLNode** node) = 0;
};

// The same over the pairs of a mapping of this library.
class YAMLPairIterator : public ZUtils::Unknown {
public:
    Z_INTERFACE(YAMLPairIterator, ZUtils::Unknown, "{2FC26BC1-4FAA-11DA-8B96-00508DE9C8BC}");

    virtual ZUtils::Result setMapping(YAMLMapping* mapping) = 0;
    virtual ZUtils::Result current(YAMLPair** pair) = 0;
    virtual ZUtils::Result next(YAMLPair** pair) = 0;
};

// Reads YAML text, one document per read. The source is not owned: the caller keeps
// it alive while reading.
class YAMLReadStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(YAMLReadStream, ZUtils::Unknown, "{2FC26BC2-4FAA-11DA-8B96-00508DE9C8BC}");

    // Starts over on a new source.
    virtual ZUtils::Result setStream(ZIO::ReadStream* stream) = 0;
    // The root of the next document, with one reference; null and kFailure when there
    // is none (end of the input, a syntax error, or a document beyond the limits). A
    // failed read ends the source: later reads fail until setStream.
    virtual ZUtils::Result read(YAMLNode** root) = 0;
};

// Writes trees as YAML text, one document per write; a node met more than once in a
// tree is written in full at its first place with an anchor ("id001" ...) and as an
// alias after. The target is not owned.
class YAMLWriteStream : public ZUtils::Unknown {
public:
    Z_INTERFACE(YAMLWriteStream, ZUtils::Unknown, "{2FC26BC3-4FAA-11DA-8B96-00508DE9C8BC}");

    virtual ZUtils::Result setStream(ZIO::WriteStream* stream) = 0;
    virtual ZUtils::Result write(YAMLNode* root) = 0;
};

#define HV_YAML_CLASS(Name, Interface, id)                                                                             \
    class Name : public ZUtils::Ptr<Interface> {                                                                       \
    public:                                                                                                            \
        static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal(id);                                              \
        Name() : Ptr(kCLSID) {}                                                                                        \
    }

HV_YAML_CLASS(CYAMLScalar, YAMLScalar, "{2FC26BC4-4FAA-11DA-8B96-00508DE9C8BC}");
HV_YAML_CLASS(CYAMLSequence, YAMLSequence, "{2FC26BC5-4FAA-11DA-8B96-00508DE9C8BC}");
HV_YAML_CLASS(CYAMLMapping, YAMLMapping, "{2FC26BC6-4FAA-11DA-8B96-00508DE9C8BC}");
HV_YAML_CLASS(CYAMLPair, YAMLPair, "{2FC26BC7-4FAA-11DA-8B96-00508DE9C8BC}");
HV_YAML_CLASS(CYAMLReadStream, YAMLReadStream, "{2FC26BC8-4FAA-11DA-8B96-00508DE9C8BC}");
HV_YAML_CLASS(CYAMLWriteStream, YAMLWriteStream, "{2FC26BC9-4FAA-11DA-8B96-00508DE9C8BC}");
HV_YAML_CLASS(CYAMLAlias, YAMLAlias, "{2FC26BCB-4FAA-11DA-8B96-00508DE9C8BC}");
HV_YAML_CLASS(CYAMLNodeIterator, YAMLNodeIterator, "{D49CAC3A-E6E9-11DF-8156-001CDF9D2E58}");
HV_YAML_CLASS(CYAMLPairIterator, YAMLPairIterator, "{D500500A-E6E9-11DF-8156-001CDF9D2E58}");

#undef HV_YAML_CLASS

} // namespace HV
