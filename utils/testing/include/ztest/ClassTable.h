// A library's class table checked through the factory manager: each class is installed
// under its registered name, description, library and priority, and its factory makes
// objects as its kind says.
//
//     const ZTest::ClassRow rows[] = {{"Shapes::CCircle", CCircle::kCLSID, "A circle", ZTest::Aggregatable}};
//     for (const ZTest::ClassRow& row : rows)
//         ZTest::expectInstalled(row, "zshapes");
#pragma once

#include "zutils/UUID.h"

namespace ZTest {

enum FactoryKind {
    // A new object per request; an outer object only with the Unknown interface.
    Aggregatable,
    // A new object per request; never inside an outer object (0x80040110).
    NonAggregatable,
    // One object, handed out to every request.
    Singleton,
    // A new object per request, inside no outer object; the factory may reuse released ones.
    Pooling,
};

struct ClassRow {
    const char* name;
    ZUtils::UUID classId;
    const char* description;
    FactoryKind kind;
};

// Records a test failure for every way the installed class differs from the row.
void expectInstalled(const ClassRow& row, const char* library);

} // namespace ZTest
