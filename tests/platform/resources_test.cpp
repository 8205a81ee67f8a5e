// The program's resources in their binary formats, and the module definition.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/gdi/font.h"
#include "platform/headless/headless.h"
#include "platform/user/dialog_template.h"
#include "platform/user/window.h"
#include "platform/windows.h"
#include "resources/resources.h"

namespace {

// Registers the resource module and returns its instance; every test in this file goes through it.
HINSTANCE Instance() {
    return RegisterModule(QuorvaneResources);
}

TEST(Resources, TheStringBlockHoldsSixteenCountedStrings) {
    // String ids are stored in blocks of sixteen: 2000 / 16 + 1 = 126, the block holding ids 2000
    // to 2015, with id 2001 at index 1.
    const ResourceEntry *block = FindResourceEntry(Instance(), RT_STRING, 2000 / 16 + 1, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Id, 126);
    // The unnamed entries 5 to 15 are null, so each contributes a zero count and no characters.
    const char *texts[16] = {"", "TAVRIN", "Mass %:", "Mass:", "Error"};
    std::vector<BYTE> expected;
    for (const char *text : texts) {
        // Each string is a length byte followed by its characters, with no terminator.
        std::string s = text != nullptr ? text : "";
        expected.push_back(static_cast<BYTE>(s.size()));
        expected.insert(expected.end(), s.begin(), s.end());
    }
    EXPECT_EQ(std::vector<BYTE>(block->Data, block->Data + block->Size), expected);
}

struct StringCase {
    UINT id;
    INT16 size;
    const char *text;
};

class LoadingStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(LoadingStrings, ComeBackTerminatedAndCutToFit) {
    char buffer[256];
    // Filling with 'x' makes a missing terminator fail the string comparison.
    std::memset(buffer, 'x', sizeof buffer);
    LoadString(Instance(), GetParam().id, buffer, GetParam().size);
    EXPECT_STREQ(buffer, GetParam().text);
}

// A size of 4 leaves room for three characters and the terminator, giving "Mas"; id 2005 is an
// empty entry and comes back as "".
INSTANTIATE_TEST_SUITE_P(Cases, LoadingStrings,
                         ::testing::Values(StringCase{2001, 10, "TAVRIN"},
                                           StringCase{2002, 10, "Mass %:"},
                                           StringCase{2003, 10, "Mass:"},
                                           StringCase{2004, 255, "Error"},
                                           StringCase{2002, 4, "Mas"}, StringCase{2005, 10, ""}));

TEST(Resources, TheIconIsTheTextPictureInTwoMasks) {
    // The name is looked up regardless of case.
    const ResourceEntry *icon = FindResourceEntry(Instance(), RT_ICON, 0, "tavrin"); // any case
    ASSERT_NE(icon, nullptr);
    // 1038 bytes: a 14-byte header, then two masks of 64 rows by 8 bytes, 512 bytes each.
    ASSERT_EQ(icon->Size, 1038u);
    EXPECT_EQ(std::vector<BYTE>(icon->Data, icon->Data + 14),
              (std::vector<BYTE>{1, 1, 32, 0, 32, 0, 64, 0, 64, 0, 8, 0, 0, 0}));
    std::ifstream picture(RESOURCES_DIR "/tavrin.icon");
    std::vector<std::string> rows;
    // Empty lines and lines starting with ';' are comments in the picture file.
    for (std::string line; std::getline(picture, line);)
        if (!line.empty() && line[0] != ';') rows.push_back(line);
    ASSERT_EQ(rows.size(), 64u);
    int black = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The leftmost pixel of each byte is its highest bit: x = 0 tests 0x80, x = 7 tests
            // 0x01.
            int bit = 0x80 >> (x % 8);
            bool andBit = icon->Data[14 + y * 8 + x / 8] & bit;
            bool xorBit = icon->Data[14 + 512 + y * 8 + x / 8] & bit;
            char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // '.' sets only the first mask's bit, 'o' only the second's, and '#' neither, so '#'
            // is counted as black.
            EXPECT_EQ(andBit, c == '.') << x << "," << y;
            EXPECT_EQ(xorBit, c == 'o') << x << "," << y;
            black += c == '#';
        }
    }
    EXPECT_GT(black, 200) << "a picture, not an empty icon";
}

TEST(Resources, LoadIconDecodesTheIconForTheDesktop) {
    HICON icon = LoadIcon(Instance(), "TAVRIN");
    ASSERT_NE(icon, 0);
    // Differently cased names give the same icon handle.
    EXPECT_EQ(LoadIcon(Instance(), "Tavrin"), icon);
    platform::IconImage image;
    ASSERT_TRUE(platform::IconImageOf(icon, image));
    EXPECT_EQ(image.width, 64);
    // The top-left pixel must come out fully zero, as the assertion message says, transparent.
    EXPECT_EQ(image.pixels[0], 0u) << "top-left corner transparent";
    EXPECT_NE(LoadCursor(0, IDC_ARROW), 0);
}

TEST(Resources, TheHelpTemplateHasTheHeaderAndThirteenItems) {
    const ResourceEntry *entry = FindResourceEntry(Instance(), RT_DIALOG, 0, "Help");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(
        std::vector<BYTE>(entry->Data, entry->Data + 16),
        (std::vector<BYTE>{0x00, 0x00, 0x40, 0x80, 13, 5, 0, 20, 0, 236, 0, 137, 0, 0, 0, 0}));
    // The OK item ends the template: x y w h id style, class 0x80, "OK", no creation data.
    std::vector<BYTE> ok = {98,   0,    118,  0,    38,   0,   14,  0, 1, 0,
                            0x01, 0x00, 0x01, 0x50, 0x80, 'O', 'K', 0, 0};
    // Checked first so the tail comparison below never reads before the template's start.
    ASSERT_GE(entry->Size, ok.size());
    EXPECT_EQ(std::vector<BYTE>(entry->Data + entry->Size - ok.size(), entry->Data + entry->Size),
              ok);

    platform::DialogTemplate help;
    ASSERT_TRUE(platform::ParseDialogTemplate(entry->Data, entry->Size, help));
    EXPECT_EQ(help.style, 0x80400000u);
    EXPECT_TRUE(help.menu.empty() && help.className.empty() && help.caption.empty());
    ASSERT_EQ(help.items.size(), 13u);
    // Eight units apart, with a larger gap between 34 and 56 before the notes.
    const INT16 lineY[12] = {2, 10, 18, 26, 34, 56, 64, 72, 80, 88, 96, 104};
    for (int i = 0; i < 12; ++i) {
        const platform::DialogItemTemplate &item = help.items[static_cast<size_t>(i)];
        EXPECT_EQ(item.className, "static");
        EXPECT_EQ(item.id, 0xFFFF);
        EXPECT_EQ(item.style, 0x50000000u);
        EXPECT_EQ(item.x, 5);
        EXPECT_EQ(item.y, lineY[i]);
        EXPECT_EQ(item.width, 225);
        EXPECT_EQ(item.height, 8);
        EXPECT_FALSE(item.text.empty());
    }
    const char *notes[7] = {"Enter the formula without spaces.  Parentheses are",
                            "allowed.  Use '^' for isotopes, e.g., '^13C'.  Click",
                            "calculate or press enter to display the molecular mass.",
                            "The radio buttons provide a choice between molecular",
                            "mass and the exact mass used in mass spectroscopy.  It",
                            "calculates mass (weight) percent and converts lower to",
                            "upper case as a last resort by checking the boxes."};
    // Notes are items 5 to 11, after the five header lines.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(help.items[static_cast<size_t>(5 + i)].text, notes[i]);
    const platform::DialogItemTemplate &button = help.items[12];
    EXPECT_EQ(button.className, "button");
    EXPECT_EQ(button.id, 1);
    EXPECT_EQ(button.style, 0x50010001u);
    EXPECT_EQ(button.text, "OK");
}

TEST(Resources, EveryHelpLineFitsItsControlInTheSystemFont) {
    const ResourceEntry *entry = FindResourceEntry(Instance(), RT_DIALOG, 0, "HELP");
    platform::DialogTemplate help;
    ASSERT_TRUE(platform::ParseDialogTemplate(entry->Data, entry->Size, help));
    const platform::Font &font = platform::BuiltInSystemFont();
    for (const platform::DialogItemTemplate &item : help.items) {
        // Widths are in quarters of the average character width: 225 * 8 / 4 = 450 pixels for the
        // lines, 38 * 8 / 4 = 76 for the OK button.
        int width = item.width * font.aveCharWidth / 4;
        EXPECT_LE(font.TextWidth(item.text.data(), static_cast<int>(item.text.size())), width)
            << item.text;
    }
}

TEST(Resources, AreMoveableDiscardableAndLoadedOnCall) {
    for (WORD i = 0; i < QuorvaneResources.Count; ++i) {
        WORD flags = QuorvaneResources.Entries[i].Flags;
        // Each entry must be moveable and discardable and must not carry the preload flag.
        EXPECT_EQ(flags & (RF_MOVEABLE | RF_DISCARDABLE | RF_PRELOAD), RF_MOVEABLE | RF_DISCARDABLE)
            << i;
    }
}

TEST(ModuleDefinition, CarriesTheValuesOfTheDefFile) {
    const ModuleDefinition *definition = QuorvaneResources.Definition;
    ASSERT_NE(definition, nullptr);
    char className[10];
    // The ten-byte buffer holds string 2001, "TAVRIN", with its terminator.
    LoadString(Instance(), 2001, className, sizeof className);
    EXPECT_STREQ(definition->Name, className);
    EXPECT_STREQ(QuorvaneResources.ModuleName, "TAVRIN");
    EXPECT_STREQ(definition->ExeType, "WINDOWS");
    EXPECT_EQ(definition->ExpectedVersion, 0x0203);
    EXPECT_EQ(definition->Flags, MD_PROTECTED_MODE | MD_PROPORTIONAL_FONT | MD_MULTIPLE_DATA);
    EXPECT_EQ(definition->HeapSize, 4096);
    EXPECT_EQ(definition->StackSize, 4096);
    EXPECT_GT(std::strlen(definition->Description), 0u);
    EXPECT_EQ(std::string(definition->Description).find('\n'), std::string::npos);
    ASSERT_EQ(definition->ExportCount, 3);
    const ModuleExport expected[] = {{"WNDPROC", 1}, {"HELPDLGPROC", 2}, {"EDITWNDPROCESSPROC", 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(definition->Exports[i].Name, expected[i].Name);
        EXPECT_EQ(definition->Exports[i].Ordinal, expected[i].Ordinal);
    }
}

TEST(SystemFont, HasTheMetricsTheLayoutExpects) {
    platform::HeadlessBackend backend;
    HWND window = CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    HDC dc = GetDC(window);
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(dc, &metrics));
    ReleaseDC(window, dc);
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAscent, 13);
    EXPECT_EQ(metrics.tmDescent, 3);
    // The average width is the rounded mean advance of the lower-case letters.
    EXPECT_EQ(metrics.tmAveCharWidth, 8);
    EXPECT_GE(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);
    const int letters = LOWORD(GetTextExtent(GetDC(window), "abcdefghijklmnopqrstuvwxyz", 26));
    // Adding 13, half of 26, rounds the mean advance of the alphabet to the nearest whole pixel.
    EXPECT_EQ((letters + 13) / 26, metrics.tmAveCharWidth);
    // So the labels of the calculator, laid out in quarters of it, hold their texts whole.
    EXPECT_LE(LOWORD(GetTextExtent(GetDC(window), "Formula:", 8)), 34 * metrics.tmAveCharWidth / 4);
    EXPECT_LE(LOWORD(GetTextExtent(GetDC(window), "Mass %:", 7)), 32 * metrics.tmAveCharWidth / 4);
}

struct SyntheticCase {
    int width, height;
};

class SyntheticFont : public ::testing::TestWithParam<SyntheticCase> {};

TEST_P(SyntheticFont, GivesTheChosenMetrics) {
    // The backend options choose the font's width and height, in place of the built-in font's.
    platform::HeadlessBackend backend({GetParam().width, GetParam().height});
    HWND window = CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    HDC dc = GetDC(window);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // Every character advances by the chosen width, so five characters take 5 * 7 = 35 pixels in
    // the first case.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "CuSO4", 5)), 5 * GetParam().width);
    ReleaseDC(window, dc);
    EXPECT_EQ(metrics.tmAveCharWidth, GetParam().width);
    EXPECT_EQ(metrics.tmHeight, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Metrics, SyntheticFont,
                         ::testing::Values(SyntheticCase{7, 16}, SyntheticCase{8, 12}));

} // namespace
