// Kernel services the engine calls: text comparison and concatenation, and strings loaded
// from the program's own string table in its 16-bit block format.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel/resources.h"
#include "platform/kernel/strings.h"
#include "resources/resources.h"

namespace {

// lstrcmp returns 0 only for equal texts. A prefix is unequal in both orders, and a byte above
// 0x7F sorts after ASCII.
TEST(KernelStrings, CompareIsExactAndCaseSensitive) {
    EXPECT_EQ(lstrcmp("Co", "Co"), 0);
    EXPECT_NE(lstrcmp("Co", "CO"), 0);
    EXPECT_NE(lstrcmp("C", "Co"), 0);
    EXPECT_NE(lstrcmp("Co", "C"), 0);
    EXPECT_LT(lstrcmp("A", "\xC4"), 0); // bytes compare unsigned
    EXPECT_EQ(lstrcmp("", ""), 0);
}

TEST(KernelStrings, ConcatenateAppendsAtTheEnd) {
    char text[32] = "H 11.19 ";
    // lstrcat returns its destination; the 32-byte buffer holds the 16 characters and the
    // terminator.
    EXPECT_EQ(lstrcat(text, "O 88.81 "), text);
    EXPECT_STREQ(text, "H 11.19 O 88.81 ");
    EXPECT_EQ(lstrlen(text), 16);
}

class StringTable : public ::testing::Test {
protected:
    HINSTANCE instance = RegisterModule(QuorvaneResources);
    // The buffer is filled with 'x' first, so a missing terminator shows up as trailing x's in the
    // returned text.
    std::string Load(UINT id, INT16 size, INT16 *count = nullptr) {
        char buffer[300];
        std::memset(buffer, 'x', sizeof buffer);
        INT16 n = LoadString(instance, id, buffer, size);
        if (count) *count = n;
        return buffer;
    }
};

TEST_F(StringTable, LoadsEachStringWhole) {
    ASSERT_NE(instance, 0);
    EXPECT_EQ(Load(IDS_CLASSNAME, 10), "TAVRIN");
    EXPECT_EQ(Load(IDS_MASSPERCENT, 10), "Mass %:");
    EXPECT_EQ(Load(IDS_MASS, 10), "Mass:");
    INT16 count = 0;
    EXPECT_EQ(Load(IDS_ERROR, 255, &count), "Error");
    EXPECT_EQ(count, 5);
}

TEST_F(StringTable, CutsToTheBufferAndAlwaysTerminates) {
    INT16 count = -1;
    // The size counts the terminator: size 3 keeps 2 characters, and size 1 leaves only the
    // terminator.
    EXPECT_EQ(Load(IDS_CLASSNAME, 3, &count), "TA");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Load(IDS_CLASSNAME, 1, &count), "");
    EXPECT_EQ(count, 0);
}

TEST_F(StringTable, MissingStringsAndInstancesGiveTheEmptyText) {
    // Ids with no string, inside the loaded block or outside it, give the empty text.
    for (UINT id : {2000u, 2005u, 2015u, 16u, 0u}) EXPECT_EQ(Load(id, 10), "") << id;
    char buffer[10] = "junk";
    // Instance 0 returns 0 and still writes the terminator over "junk".
    EXPECT_EQ(LoadString(0, IDS_ERROR, buffer, 10), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(StringTable, BlockHoldsSixteenLengthPrefixedStrings) {
    // Strings are grouped 16 to a block, and the block id is the string id divided by 16, plus 1:
    // 2000 / 16 = 125, giving block 126 for ids 2000 to 2015.
    const ResourceEntry *block = FindResourceEntry(instance, RT_STRING, 126, nullptr);
    ASSERT_NE(block, nullptr);
    std::string expected(1, '\0'); // id 2000 is empty
    // Each string is stored as one length byte followed by its characters, with no terminator.
    for (const char *text : {"TAVRIN", "Mass %:", "Mass:", "Error"})
        expected += std::string(1, char(std::strlen(text))) + text;
    expected += std::string(11, '\0'); // ids 2005 to 2015
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(block->Data), block->Size), expected);
}

TEST_F(StringTable, RegisteringTheSameModuleTwiceGivesOneInstance) {
    EXPECT_EQ(RegisterModule(QuorvaneResources), instance);
    EXPECT_EQ(GetModuleResources(instance), &QuorvaneResources);
    EXPECT_EQ(GetModuleResources(0), nullptr);
}

} // namespace
