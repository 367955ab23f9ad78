// A damaged scene database (the demo scene with a node of a class that does not exist)
// fails to load, and what it had read of the zone holding that node is released
// without a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

TEST(DamagedSceneDatabase, ANodeOfAnUnknownClassFailsTheLoadWithoutACrash)
{
    std::stringstream demo;
    demo << std::ifstream("../demo/demo.zml2").rdbuf();
    std::string text = demo.str();
    // The camera's place, a node of the zone; one digit of its class id changed.
    const std::string transform = "clsid=\"ba4d5c76-c929-4db8-bb92-2566dae2cb12\"";
    const size_t at = text.find(transform);
    ASSERT_NE(at, std::string::npos);
    text[at + transform.find("c76") + 2] = '7';

    ZTest::TempFolder folder;
    const std::string path = folder.file("damaged.zml2");
    std::ofstream(path) << text;
    ZTest::LogRecorder log;
    ZStore::CDatabase database(("file://" + path).c_str(), ZStore::ReadOnly);
    EXPECT_FALSE(database);
    EXPECT_EQ(log.count("Class factory not found for ba4d5c77-c929-4db8-bb92-2566dae2cb12"), 1u);
}

} // namespace
