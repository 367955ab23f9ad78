// Interfaces and helpers shared by the component-model tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Result.h"

namespace ComponentTest {

using ZUtils::Result;
using ZUtils::UUID;

class Shape : public ZUtils::Unknown {
public:
    Z_INTERFACE(Shape, ZUtils::Unknown, "{FFFAA33F-E65E-4893-B44B-CF48D186555B}");
    virtual uint32_t corners() = 0;
};

class Solid : public Shape {
public:
    Z_INTERFACE(Solid, Shape, "{F2F1FEEB-7457-458F-ABFF-1317A4727E0F}");
    virtual uint32_t faces() = 0;
};

class Coloured : public Shape {
public:
    Z_INTERFACE(Coloured, Shape, "{7D7DA734-8AC7-48C1-80A0-A70308E4D8A0}");
    virtual uint32_t colour() = 0;
};

class Labelled : public ZUtils::Unknown {
public:
    Z_INTERFACE(Labelled, ZUtils::Unknown, "{E0F41F54-F32A-4645-95A4-A65A66270E5A}");
    virtual const char* label() = 0;
};

// An identifier that no test class implements.
inline constexpr UUID kUnusedId = UUID::literal("{4600DD97-420D-481F-951C-7774F148EF73}");

// The current reference count of a component.
template <class T>
uint32_t refCount(T* object)
{
    object->addRef();
    return object->release();
}

// Collects the codes raised (and not suppressed) while it lives.
class RaisedCodes : public ZUtils::ResultListener {
public:
    RaisedCodes() { ZUtils::addResultListener(this); }
    ~RaisedCodes() override { ZUtils::removeResultListener(this); }
    void resultRaised(Result code) override { codes.push_back(code); }

    std::vector<Result> codes;
};

// Records reported interface identifiers in order.
class RecordingAccumulator : public ZUtils::IIDAccumulator {
public:
    void add(const UUID& id) override { ids.push_back(id); }
    std::vector<UUID> ids;
};

} // namespace ComponentTest
