// The order of a maker's stored fields in the text the XML codec writes.
//
//     ASSERT_TRUE(PlanetTest::fieldsInOrder(text, {"name=\"clipStore\"", "<modifyList>"}));
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace PlanetTest {

// Success when each field stands in `text` after the one before it; otherwise the
// first that does not is named, with the text.
inline ::testing::AssertionResult fieldsInOrder(const std::string& text, std::initializer_list<const char*> fields)
{
    size_t at = 0;
    for (const char* field : fields) {
        at = text.find(field, at);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << field << " in order in " << text;
    }
    return ::testing::AssertionSuccess();
}

} // namespace PlanetTest
