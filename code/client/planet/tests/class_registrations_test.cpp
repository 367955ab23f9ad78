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
    // Texts as they stand between their delimiters in the file; a line that is absent from an
    // entry leaves its text empty.
    std::string uuid, className, library, description;
    std::vector<std::string> interfaces;
};

// The text between the first pair of the delimiters in the line.
std::string between(const std::string& line, char open, char close)
{
    const size_t start = line.find(open);
    // The search starts after the opening delimiter, so the two may be the same character. For
    // `library "planet"` the quotes are at 8 and 15, and the result is the 6 characters from 9 on.
    const size_t end = line.find(close, start + 1);
    // `start` needs its own check: without an opening delimiter, start + 1 wraps round to 0 and a
    // closing one could still be found.
    return start == std::string::npos || end == std::string::npos ? "" : line.substr(start + 1, end - start - 1);
}

// The entries of the registry file whose library is `library`.
std::vector<RegistryEntry> registryEntries(const std::string& path, const std::string& library)
{
    // A file that cannot be opened gives no lines and so an empty list; the caller's minimum count
    // turns that into a failure.
    std::ifstream file(path);
    std::vector<RegistryEntry> entries;
    RegistryEntry entry;
    // Tells the lines inside an entry's interface list from the others, so that brackets and
    // closing braces are read differently there.
    bool inInterfaces = false;
    for (std::string line; std::getline(file, line);) {
        // rfind with position 0 tests the start of the line only, so an indented "clsid " or one
        // further along does not begin an entry.
        if (line.rfind("clsid ", 0) == 0) {
            // Clears what the previous entry collected; its interfaces would otherwise pile up in
            // this one.
            entry = RegistryEntry{};
            entry.uuid = between(line, '[', ']');
            // The class name is the first word after the closing bracket; extraction stops at the
            // next space.
            std::istringstream words(line.substr(line.find(']') + 1));
            words >> entry.className;
        } else if (line.find("library \"") != std::string::npos) {
            entry.library = between(line, '"', '"');
        } else if (line.find("description \"") != std::string::npos) {
            entry.description = between(line, '"', '"');
        } else if (line.find("iids {") != std::string::npos) {
            // Reading of interfaces begins with the next line; identifiers on this same line would
            // not be collected.
            inInterfaces = true;
        } else if (inInterfaces && line.find('[') != std::string::npos) {
            // File order is kept, because the test expects the first interface to be Unknown.
            entry.interfaces.push_back(between(line, '[', ']'));
        } else if (inInterfaces && line.find('}') != std::string::npos) {
            // The list's closing brace is used up here, before the test for the entry's own brace,
            // which must stand alone at the start of its line to complete the entry.
            inInterfaces = false;
        } else if (line == "}" && entry.library == library) {
            // Entries of other libraries are parsed in the same way but not kept.
            entries.push_back(entry);
        }
    }
    return entries;
}

ZUtils::UUID uuidOf(const std::string& text)
{
    ZUtils::UUID id;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // text that does not decode is reported and `id` is returned all the same.
    EXPECT_EQ(id.decode(text.c_str()), ZUtils::kSuccess) << text;
    return id;
}

TEST(ClassRegistrations, EveryClassOfTheRegistryFileIsMadeByItsClassIdentifierWithItsInterfaces)
{
    const char* bin = std::getenv("Z_TEST_BIN_DIR");
    // Stops here because building a std::string from a null pointer is undefined.
    ASSERT_NE(bin, nullptr);
    const std::vector<RegistryEntry> entries = registryEntries(std::string(bin) + "/zsdk.zcom", "planet");
    // Without a lower bound, an empty or misread file would let the loop below pass without
    // checking a class.
    ASSERT_GE(entries.size(), 20u) << "the planet library's classes, its data creators' included";
    ZUtils::CFactoryManager manager;
    for (const RegistryEntry& entry : entries) {
        SCOPED_TRACE(entry.className);
        const ZUtils::UUID clsid = uuidOf(entry.uuid);
        ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
        // A failure ends the whole test, not just this entry, since `factory` is used right after.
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
        // The object is asked for as Unknown, the one interface the checks can start from for any
        // class; the others are reached through queryInterface.
        ASSERT_EQ(ZUtils::PtrBase::createInstance(clsid, nullptr, ZUtils::Unknown::kIID, object.putVoid()),
                  ZUtils::kSuccess);
        ASSERT_TRUE(object);
        // front() on an empty vector is undefined, so an entry without interfaces has to stop the
        // test here.
        ASSERT_FALSE(entry.interfaces.empty());
        EXPECT_EQ(uuidOf(entry.interfaces.front()), ZUtils::Unknown::kIID);
        for (const std::string& iid : entry.interfaces) {
            // A new pointer per interface, so the reference from one answer is released before the
            // next is asked for.
            ZUtils::Ptr<ZUtils::Unknown> answer;
            EXPECT_EQ(object->queryInterface(uuidOf(iid), answer.putVoid()), ZUtils::kSuccess) << iid;
        }
    }
}

// The interface identifiers that other libraries, scripts and the registry file name
// these classes by: each class made by its class identifier answers them.
TEST(ClassRegistrations, ThePublishedInterfaceIdentifiersAreAnswered)
{
    // The identifiers are written out here rather than read from the registry file. That file
    // follows the library's registrations, so an identifier changed in the library would change
    // there too and pass the test above, but it fails here.
    const struct {
        const char* clsid;
        const char* iid;
        // Used only to label a failure. A class that answers two of the interfaces has two rows,
        // as the first two rows show.
        const char* interfaceName;
    } cases[] = {
        {"6BED6AA8-8478-11DB-8F00-000FEA25C2F5", "604B918E-8478-11DB-8F00-000FEA25C2F5", "OneToOneMakerAsset"},
        {"6BED6AA8-8478-11DB-8F00-000FEA25C2F5", "604B918F-8478-11DB-8F00-000FEA25C2F5", "CopyTransformMakerAsset"},
        {"52AE85A6-8061-11E0-B250-90FBA6984601", "23126CF5-DAE1-11E0-B250-90FBA6984601", "DetailAssetMaker"},
        {"52AE85A6-8061-11E0-B250-90FBA6984601", "52AE85A5-8061-11E0-B250-90FBA6984601", "DetailColourMakerAsset"},
        {"26BF8393-DAE0-11E0-B250-90FBA6984601", "471AE7CC-DF7D-11E0-B250-90FBA6984601", "DetailAssetModifier"},
        {"77A184B5-063D-11E1-B250-90FBA6984601", "77A184B6-063D-11E1-B250-90FBA6984601", "GPUColourModifierMakerAsset"},
        {"13096624-9B5A-11E0-B250-90FBA6984601", "13096623-9B5A-11E0-B250-90FBA6984601", "GPUNoiseMapMakerAsset"},
        {"2DEAD986-957A-11DE-8747-474747474747", "19C009D6-957A-11DE-8747-474747474747", "GPUScaleTransformMakerAsset"},
        {"77A184B8-063D-11E1-B250-90FBA6984601", "77A184B7-063D-11E1-B250-90FBA6984601", "GPUTypeModifierMakerAsset"},
        {"0ADED4FE-D578-11DC-B7C8-A0B1C2D3E4F5", "0ADED4FD-D578-11DC-B7C8-A0B1C2D3E4F5", "InstanceMapMakerAsset"},
        {"71122565-8467-11DB-88F7-00508DE5EA5D", "71122564-8467-11DB-88F7-00508DE5EA5D", "NormalMapMakerAsset"},
        {"C149B1C9-37F9-11DE-848B-001FD0ADE7EE", "198BCCC9-37F9-11DE-848B-001FD0ADE7EE", "WaterMapMakerAsset"},
        {"0807E861-23CF-11DB-9069-00FF90B54E33", "0807E860-23CF-11DB-9069-00FF90B54E33", "SpriteRenderer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interfaceName);
        ZUtils::Ptr<ZUtils::Unknown> object;
        // Creation must succeed because `object` is used below; a failure here skips the remaining
        // rows.
        ASSERT_EQ(ZUtils::PtrBase::createInstance(uuidOf(c.clsid), nullptr, ZUtils::Unknown::kIID, object.putVoid()),
                  ZUtils::kSuccess);
        ZUtils::Ptr<ZUtils::Unknown> answer;
        // A missing interface is only noted, so the remaining rows are still checked.
        EXPECT_EQ(object->queryInterface(uuidOf(c.iid), answer.putVoid()), ZUtils::kSuccess);
    }
}

} // namespace
