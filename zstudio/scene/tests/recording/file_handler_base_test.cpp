// The file type table of a file handler: types handed out in the order added, a type
// added twice found as its first entry, the object kept with a type handed out
// counted, and flags asked as a whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zsframework/FileHandlers.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

class Marker final : public ZUtils::Implement<ZUtils::Unknown> {};

class TwoKinds final : public ZStudio::FileHandlerBase<ZStudio::FileHandler> {
public:
    explicit TwoKinds(ZUtils::Unknown* marker)
    {
        addFileType("png", "PNG file", 6, marker);
        addFileType("wav", "WAV file", 2, nullptr);
        addFileType("png", "Second PNG", 1, nullptr);
    }
    ZUtils::Result exportFile(const char*, ZUtils::Unknown*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result openFile(const char*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result importFile(const char*, ZUtils::Unknown*, ZUtils::Unknown*, uint32_t, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
};

TEST(FileHandlerBase, FindsTheFirstEntryOfATypeAndKeepsTheOrder)
{
    Ptr<Marker> marker = ZUtils::make<Marker>();
    Ptr<TwoKinds> handler = ZUtils::make<TwoKinds>(marker.get());
    Ptr<ZUtils::StringCollector> types;
    ASSERT_EQ(handler->getFileTypes(types.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::textsOf(types.get()), (std::vector<std::string>{"png", "wav", "png"})) << "duplicates are kept";

    EXPECT_STREQ(handler->getFileTypeDescription("png"), "PNG file");
    EXPECT_TRUE(handler->hasFileTypeFlags("png", 6));
    EXPECT_FALSE(handler->hasFileTypeFlags("png", 1)) << "the first entry's flags";
    EXPECT_FALSE(handler->hasFileTypeFlags("wav", 6)) << "every bit asked must be set";

    ZUtils::Unknown* object = nullptr;
    ASSERT_EQ(handler->getFileTypeObject("png", &object), ZUtils::kSuccess);
    EXPECT_EQ(object, static_cast<ZUtils::Unknown*>(marker.get()));
    EXPECT_EQ(object->release(), 2u) << "handed out with a reference, the table keeps its own";
}

} // namespace
