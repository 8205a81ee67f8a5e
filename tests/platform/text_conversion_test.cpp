// Text arriving from the desktop (the clipboard, typed text) is strict UTF-8: each ill-formed
// part becomes one '?', characters above U+00FF become '?', and nothing else moves. The table
// goes through a real field both ways in, and shows the bytes the field then holds.
#include "platform/user/text_conversion.h"
#include "tests/platform/fixture.h"

namespace {

using platform::HeadlessBackend;

struct Case {
    const char *what;
    std::string utf8;
    std::string field; // the 8-bit text the field holds afterwards
};

const Case kCases[] = {
    {"valid two-byte characters keep their code", "Cu\xc3\xa9", "Cu\xe9"},
    {"the highest 8-bit character", "\xc3\xbf", "\xff"},
    {"an overlong two-byte form is two bytes of nothing", "Na\xc1\x83l", "Na??l"},
    {"overlong parentheses cannot form a group", "\xc0\xa8H2O\xc0\xa9", "??H2O??"},
    {"a lead without its continuation keeps what follows", "\xc3(H2O)", "?(H2O)"},
    {"an overlong three-byte form", "H\xe0\x80\xa8", "H???"},
    {"a surrogate", "O\xed\xa0\x80H", "O???H"},
    {"above U+10FFFF", "\xf4\x90\x80\x80", "????"},
    {"F5 and above start nothing", "\xf5\x80H", "??H"},
    {"a stray continuation byte", "C\x80l", "C?l"},
    {"a truncated four-byte sequence is one part", "C\xf0\x9f\x98l", "C?l"},
    {"a truncated three-byte sequence at the end", "Cl\xe2\x82", "Cl?"},
    {"valid characters above U+00FF", "C\xe2\x82\x86H\xf0\x9f\x98\x80", "C?H?"},
    {"a lead byte interrupting a sequence", "\xe2\x82\xc3\xa9", "?\xe9"},
};

class FromDesktop : public test::Desktop, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        Desktop::SetUp();
        HWND top = MakeTopLevel();
        edit = MakeChild(top, "edit", "", WS_BORDER | ES_AUTOHSCROLL, 1, 10, 10, 200, 24);
        SetFocus(edit);
        Pump();
    }
    std::string Field() {
        char buffer[256];
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }
    HWND edit = 0;
};

TEST_P(FromDesktop, PastedTextIsStrictUtf8) {
    backend->SetClipboard(GetParam().utf8);
    backend->Press('V', platform::kModControl);
    Pump();
    EXPECT_EQ(Field(), GetParam().field);
}

TEST_P(FromDesktop, TypedTextIsStrictUtf8) {
    backend->Type(GetParam().utf8);
    Pump();
    EXPECT_EQ(Field(), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Table, FromDesktop, ::testing::ValuesIn(kCases));

// Every 8-bit text goes out and comes back unchanged.
TEST(TextConversion, EveryByteRoundTrips) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(platform::TextFromUtf8(platform::Utf8FromText(all)), all);
}

} // namespace
