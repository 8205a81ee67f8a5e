// Calculate and Enter, the option commands, and where the focus goes.
#include <string>
#include <vector>

#include "tests/ui/session.h"

namespace {

using test::ItemText;
using test::Marked;
using test::Selection;
using test::Text;

// Adds nothing to Session; it exists so that TEST_F has a fixture name.
class Commands : public test::Session {};

// The formula typed, the text expected in the result field, and whether Enter is pressed with the
// focus in the result field rather than the formula field.
struct EnterCase {
    const char *formula;
    const char *result;
    bool fromResultField;
};

// Lets googletest show a readable parameter in failure messages instead of raw bytes.
void PrintTo(const EnterCase &c, std::ostream *out) {
    *out << '"' << c.formula << (c.fromResultField ? "\" from the result field" : "\"");
}

class Enter : public test::Session, public ::testing::WithParamInterface<EnterCase> {};

// Enter calculates from either field and leaves the whole formula selected in the formula
// field, a formula in error included; the carriage return never reaches the text.
TEST_P(Enter, CalculatesAndSelectsTheWholeFormula) {
    const EnterCase &c = GetParam();
    Type(c.formula);
    // A click moves the focus into the result field, so the check that follows confirms which
    // field Enter starts from.
    if (c.fromResultField) Then([this] { backend->ClickCenter(ResultEdit); });
    Then([&] { ASSERT_EQ(GetFocus(), c.fromResultField ? ResultEdit : FormulaEdit); });
    Press(VK_RETURN);
    Then([&] {
        EXPECT_EQ(Text(ResultEdit), c.result);
        EXPECT_EQ(Text(FormulaEdit), c.formula);
        EXPECT_EQ(GetFocus(), FormulaEdit);
        // The whole formula is selected, from 0 to its length; for the empty formula that is
        // (0,0), with the result "0.00".
        int length = static_cast<int>(std::string(c.formula).size());
        EXPECT_EQ(Selection(FormulaEdit), std::make_pair(0, length));
    });
    Close();
    EXPECT_EQ(Run(), 0);
}

// Each of a valid formula and a formula with an unmatched ")" is pressed from both fields, and the
// empty formula from the formula field alone.
INSTANTIATE_TEST_SUITE_P(Fields, Enter,
                         ::testing::Values(EnterCase{"CuSO4(H2O)5", "249.68", false},
                                           EnterCase{"CuSO4(H2O)5", "249.68", true},
                                           EnterCase{"H2O)", "Error", false},
                                           EnterCase{"H2O)", "Error", true},
                                           EnterCase{"", "0.00", false}));

// The keyboard messages that EDITWNDPROCESSPROC hands on to the edit control's own procedure,
// seen by standing in for that procedure.
std::vector<std::pair<UINT, WORD>> PassedOn;
// The procedure the spy forwards to, saved from PrevEditProc when the spy is swapped in.
FARPROC OwnEditProc;

// Records only the key messages and then forwards every message, so the edit control goes on
// working while it is watched.
LONG SpyEditProc(HWND window, UINT message, WORD wParam, LONG lParam) {
    if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_KEYUP)
        PassedOn.push_back({message, wParam});
    return CallWindowProc(OwnEditProc, window, message, wParam, lParam);
}

TEST_F(Commands, OfTheEnterKeyOnlyTheCharacterIsTaken) {
    PassedOn.clear();
    FARPROC spy = MakeProcInstance(SpyEditProc, instance);
    // The swap happens inside a Then step, and the original procedure is put back before Close.
    Then([&] {
        OwnEditProc = PrevEditProc;
        PrevEditProc = spy;
    });
    Type("CO");
    Press(VK_RETURN);
    Then([&] {
        PrevEditProc = OwnEditProc;
        EXPECT_EQ(Text(ResultEdit), "28.01");
    });
    Close();
    EXPECT_EQ(Run(), 0);
    // Freed only after Run returns, once the spy can no longer be called.
    FreeProcInstance(spy);
    // The typed letters arrive as WM_CHAR alone, and Enter passes on only its key-down and key-up;
    // its WM_CHAR is missing, so the carriage return is never inserted into the text.
    EXPECT_EQ(PassedOn,
              (std::vector<std::pair<UINT, WORD>>{
                  {WM_CHAR, 'C'}, {WM_CHAR, 'O'}, {WM_KEYDOWN, VK_RETURN}, {WM_KEYUP, VK_RETURN}}));
}

TEST_F(Commands, TheCalculateButtonCalculatesAndSelectsTheFormula) {
    Type("^13CH4");
    Click(IDC_EXACT);
    Click(IDC_CALCULATE);
    Then([] {
        // "^13CH4" under the Exact option; the selection (0,6) spans all six characters of the
        // formula.
        EXPECT_EQ(Text(ResultEdit), "17.034654987");
        EXPECT_EQ(GetFocus(), FormulaEdit);
        EXPECT_EQ(Selection(FormulaEdit), std::make_pair(0, 6));
    });
    // Typing replaces the selected formula at once.
    Type("H2");
    Press(VK_RETURN);
    Then([] {
        // "H2" has replaced all six selected characters, not been added to them.
        EXPECT_EQ(Text(FormulaEdit), "H2");
        EXPECT_EQ(Text(ResultEdit), "2.015650074");
    });
    Close();
    EXPECT_EQ(Run(), 0);
}

// Each option command twice in a row: what the flags, the marks and the label are after each.
struct OptionState {
    INT16 exact, percent, translate;
    const char *label;
};

struct OptionCase {
    WORD id;
    OptionState first, second;
};

void PrintTo(const OptionCase &c, std::ostream *out) {
    *out << "command " << c.id;
}

// The Molecular and Exact marks are derived from the single exact flag and are never both set; the
// Percent and Translate marks follow their own flags directly, and the label is compared as text.
void ExpectOptions(const OptionState &want, const char *when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(ExactFlag, want.exact);
    EXPECT_EQ(PercentFlag, want.percent);
    EXPECT_EQ(TranslateFlag, want.translate);
    EXPECT_EQ(Marked(IDC_MOLECULAR), want.exact == 0 ? 1u : 0u);
    EXPECT_EQ(Marked(IDC_EXACT), want.exact == 1 ? 1u : 0u);
    EXPECT_EQ(Marked(IDC_PERCENT), static_cast<UINT>(want.percent));
    EXPECT_EQ(Marked(IDC_TRANSLATE), static_cast<UINT>(want.translate));
    EXPECT_EQ(ItemText(IDC_MASSLABEL), want.label);
}

class OptionTwice : public test::Session, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTwice, ChangesTheFlagAndTheMarksButRecomputesNothing) {
    const OptionCase &c = GetParam();
    // Every option changes what this formula gives, so a recalculation would show.
    Type("co");
    Press(VK_RETURN);
    Click(c.id);
    Then([&] {
        ExpectOptions(c.first, "after the first command");
        EXPECT_EQ(Text(ResultEdit), "58.93");
    });
    Click(c.id);
    Then([&] {
        ExpectOptions(c.second, "after the second command");
        EXPECT_EQ(Text(ResultEdit), "58.93");
    });
    Close();
    EXPECT_EQ(Run(), 0);
}

// Exact and Molecular select a state, so a second click leaves it as it is; Percent and Translate
// toggle, so their second click undoes the first, with the label reading "Mass %:" only while
// Percent is on. Each test is named by its command id.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionTwice,
    ::testing::Values(OptionCase{IDC_EXACT, {1, 0, 1, "Mass:"}, {1, 0, 1, "Mass:"}},
                      OptionCase{IDC_MOLECULAR, {0, 0, 1, "Mass:"}, {0, 0, 1, "Mass:"}},
                      OptionCase{IDC_PERCENT, {0, 1, 1, "Mass %:"}, {0, 0, 1, "Mass:"}},
                      OptionCase{IDC_TRANSLATE, {0, 0, 0, "Mass:"}, {0, 0, 1, "Mass:"}}),
    [](const auto &info) { return std::to_string(info.param.id); });

// The next Calculate uses the options as they are then.
struct AfterOptions {
    std::vector<WORD> clicks;
    const char *formula;
    const char *result;
};

void PrintTo(const AfterOptions &c, std::ostream *out) {
    *out << '"' << c.formula << "\" after";
    for (WORD id : c.clicks) *out << " " << id;
}

class OptionsTakeEffect : public test::Session,
                          public ::testing::WithParamInterface<AfterOptions> {};

TEST_P(OptionsTakeEffect, AtTheNextCalculate) {
    const AfterOptions &c = GetParam();
    // All option clicks happen before the formula is typed, so only the state they leave behind
    // counts.
    for (WORD id : c.clicks) Click(id);
    Type(c.formula);
    Press(VK_RETURN);
    Then([&] { EXPECT_EQ(Text(ResultEdit), c.result); });
    Close();
    EXPECT_EQ(Run(), 0);
}

// Percent twice returns to a plain mass ("28.01"). With Translate off, "co" is an error while "Co"
// is still 58.93. Percent results list each element with two decimals and end with a trailing
// space.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionsTakeEffect,
    ::testing::Values(AfterOptions{{IDC_EXACT}, "CuSO4(H2O)5", "248.934153130"},
                      AfterOptions{{IDC_EXACT, IDC_MOLECULAR}, "CuSO4(H2O)5", "249.68"},
                      AfterOptions{
                          {IDC_PERCENT}, "CuSO4(H2O)5", "H 4.04 O 57.67 S 12.84 Cu 25.45 "},
                      AfterOptions{{IDC_PERCENT, IDC_EXACT}, "CO", "C 42.86 O 57.14 "},
                      AfterOptions{{IDC_PERCENT, IDC_PERCENT}, "CO", "28.01"},
                      AfterOptions{{IDC_TRANSLATE}, "co", "Error"},
                      AfterOptions{{IDC_TRANSLATE}, "Co", "58.93"},
                      AfterOptions{{IDC_TRANSLATE, IDC_TRANSLATE}, "co", "58.93"}));

// Every button leaves the focus in the formula field, wherever it was before.
class ButtonFocus : public test::Session, public ::testing::WithParamInterface<WORD> {};

TEST_P(ButtonFocus, EndsInTheFormulaField) {
    WORD id = GetParam();
    Then([this] { backend->ClickCenter(ResultEdit); });
    Then([] { ASSERT_EQ(GetFocus(), ResultEdit); });
    Click(id);
    // Help opens a dialog, and this Enter closes it before the focus is checked.
    if (id == IDC_HELP) Press(VK_RETURN); // ends the dialog
    Then([] { EXPECT_EQ(GetFocus(), FormulaEdit); });
    Close();
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonFocus,
                         ::testing::Values(IDC_CALCULATE, IDC_MOLECULAR, IDC_EXACT, IDC_PERCENT,
                                           IDC_TRANSLATE, IDC_HELP));

TEST_F(Commands, TypingInTheFormulaFieldMovesNoFocusAndChangesNothing) {
    Type("CO");
    Press(VK_RETURN);
    Type("Fe2O3");
    Press(VK_BACK);
    Then([] {
        EXPECT_EQ(GetFocus(), FormulaEdit);
        // The last "3" is gone after Backspace, and the result still shows the earlier "CO"
        // calculation, with the flags at their defaults of 0, 0 and 1.
        EXPECT_EQ(Text(FormulaEdit), "Fe2O");
        EXPECT_EQ(Text(ResultEdit), "28.01");
        EXPECT_EQ(ExactFlag, 0);
        EXPECT_EQ(PercentFlag, 0);
        EXPECT_EQ(TranslateFlag, 1);
    });
    Close();
    EXPECT_EQ(Run(), 0);
}

// At most 254 characters are a formula; a longer text is an error, not the mass of its
// beginning. The padding is leading zeros of the count, so every length is the same formula.
struct LengthCase {
    size_t length;
    const char *result;
};

void PrintTo(const LengthCase &c, std::ostream *out) {
    *out << c.length << " characters";
}

class FormulaLength : public test::Session, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FormulaLength, AboveTheLimitIsAnError) {
    const LengthCase &c = GetParam();
    // "H", then zeros, then "2": length 5 gives "H0002", still H2, so every length up to the limit
    // gives 2.02.
    std::string formula(c.length, '0');
    formula.front() = 'H';
    formula.back() = '2';
    // Set directly rather than typed, so the long text arrives in one step.
    Then([&] { SetWindowText(FormulaEdit, formula.c_str()); });
    Press(VK_RETURN);
    Then([&] {
        EXPECT_EQ(Text(ResultEdit), c.result);
        // The whole text is selected even when it is too long to be a formula.
        EXPECT_EQ(Selection(FormulaEdit), std::make_pair(0, static_cast<int>(c.length)));
    });
    Close();
    EXPECT_EQ(Run(), 0);
}

// 254 is the last length accepted and 255 the first rejected, with 2 and 1000 as the far ends.
INSTANTIATE_TEST_SUITE_P(Lengths, FormulaLength,
                         ::testing::Values(LengthCase{2, "2.02"}, LengthCase{253, "2.02"},
                                           LengthCase{254, "2.02"}, LengthCase{255, "Error"},
                                           LengthCase{256, "Error"}, LengthCase{1000, "Error"}),
                         [](const auto &info) { return std::to_string(info.param.length); });

} // namespace
