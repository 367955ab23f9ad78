// The planet library's classes as its registry file declares them (the file is written
// at build time from the library's own registrations): each is made by its class
// identifier with the class name and description of its entry, and answers every
// interface the entry lists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/Ptr.h"

namespace {

struct RegistryEntry {
    std::string uuid, className, library, description;
    std::vector<std::string> interfaces;
};

// The text between the first pair of the delimiters in the line.
std::string between(const std::string& line, char open, char close)
{
    const size_t start = line.find(open);
    const size_t end = line.find(close, start + 1);
    return start == std::string::npos || end == std::string::npos ? "" : line.substr(start + 1, end - start - 1);
}

// The entries of the registry file whose library is `library`.
std::vector<RegistryEntry> registryEntries(const std::string& path, const std::string& library)
{
    std::ifstream file(path);
    std::vector<RegistryEntry> entries;
    RegistryEntry entry;
    bool inInterfaces = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("clsid ", 0) == 0) {
            entry = RegistryEntry{};
            entry.uuid = between(line, '[', ']');
            std::istringstream words(line.substr(line.find(']') + 1));
            words >> entry.className;
        } else if (line.find("library \"") != std::string::npos) {
            entry.library = between(line, '"', '"');
        } else if (line.find("description \"") != std::string::npos) {
            entry.description = between(line, '"', '"');
        } else if (line.find("iids {") != std::string::npos) {
            inInterfaces = true;
        } else if (inInterfaces && line.find('[') != std::string::npos) {
            entry.interfaces.push_back(between(line, '[', ']'));
        } else if (inInterfaces && line.find('}') != std::string::npos) {
            inInterfaces = false;
        } else if (line == "}" && entry.library == library) {
            entries.push_back(entry);
        }
    }
    return entries;
}

ZUtils::UUID uuidOf(const std::string& text)
{
    ZUtils::UUID id;
    EXPECT_EQ(id.decode(text.c_str()), ZUtils::kSuccess) << text;
    return id;
}

TEST(ClassRegistrations, EveryClassOfTheRegistryFileIsMadeByItsClassIdentifierWithItsInterfaces)
{
    const char* bin = std::getenv("Z_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::vector<RegistryEntry> entries = registryEntries(std::string(bin) + "/zsdk.zcom", "planet");
    ASSERT_GE(entries.size(), 20u) << "the planet library's classes, its data creators' included";
    ZUtils::CFactoryManager manager;
    for (const RegistryEntry& entry : entries) {
        SCOPED_TRACE(entry.className);
        const ZUtils::UUID clsid = uuidOf(entry.uuid);
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        ASSERT_EQ(manager->getFactoryExt(clsid, factory.put()), ZUtils::kSuccess);
        // This program installs its stand-ins (the texture cache's) before the library's
        // classes, which keep the first factory.
        if (std::string(factory->libraryName()) == "planet_tests")
            continue;
        EXPECT_EQ(std::string(factory->className()), entry.className);
        EXPECT_EQ(std::string(factory->classDescription()), entry.description);
        EXPECT_EQ(std::string(factory->libraryName()), "planet");
        EXPECT_EQ(factory->priority(), 0u);

        ZUtils::Ptr<ZUtils::Unknown> object;
        ASSERT_EQ(ZUtils::PtrBase::createInstance(clsid, nullptr, ZUtils::Unknown::kIID, object.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_TRUE(object);
        ASSERT_FALSE(entry.interfaces.empty());
        EXPECT_EQ(uuidOf(entry.interfaces.front()), ZUtils::Unknown::kIID);
        for (const std::string& iid : entry.interfaces) {
            ZUtils::Ptr<ZUtils::Unknown> answer;
            EXPECT_EQ(object->queryInterface(uuidOf(iid), answer.putVoid()), ZUtils::kSuccess) << iid;
        }
    }
}

} // namespace
