#include "engine/extended_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/extended_symbols.h"
#include "engine/message_text.h"

namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The characters beyond ASCII the syntax reads, by their UTF-8 bytes.
enum class Glyph { Other, Superscript, Subscript, Separator };
struct Special {
    Glyph glyph = Glyph::Other;
    int length = 1; // bytes
    int digit = 0;
};

Special SpecialAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t k) {
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0u;
    };
    const unsigned c0 = byte(0), c1 = byte(1), c2 = byte(2);
    if (c0 == 0xC2) {
        if (c1 == 0xB7) return {Glyph::Separator, 2, 0}; // U+00B7 middle dot
        if (c1 == 0xB9) return {Glyph::Superscript, 2, 1};
        if (c1 == 0xB2 || c1 == 0xB3) return {Glyph::Superscript, 2, int(c1 - 0xB0)};
    } else if (c0 == 0xE2) {
        if (c1 == 0x80 && c2 == 0xA2) return {Glyph::Separator, 3, 0}; // U+2022 bullet
        if (c1 == 0x81 && (c2 == 0xB0 || (c2 >= 0xB4 && c2 <= 0xB9)))
            return {Glyph::Superscript, 3, int(c2 - 0xB0)}; // U+2070, U+2074..U+2079
        if (c1 == 0x82 && c2 >= 0x80 && c2 <= 0x89)
            return {Glyph::Subscript, 3, int(c2 - 0x80)}; // U+2080..U+2089
    }
    return {};
}

bool IsSeparatorAt(std::string_view text, size_t at) {
    return text[at] == '.' || text[at] == '*' || SpecialAt(text, at).glyph == Glyph::Separator;
}

// The letters of a name at `at`: a capital or small letter and the small letters after it.
std::string_view LettersAt(std::string_view text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() && IsLower(text[end])) ++end;
    return text.substr(at, end - at);
}

// What follows a prefix, for a message: a name, a character or the end.
std::string Describe(std::string_view text, size_t at) {
    if (at >= text.size()) return "the end of the formula";
    if (IsUpper(text[at]) || IsLower(text[at])) return Quoted(LettersAt(text, at));
    const std::string name = CharacterAt(text, at);
    return name[0] == '"' ? name : Cat({"a ", name});
}

constexpr int kMaxDepth = MAX_FORMULA_LENGTH + 1; // every open bracket writes a "("

enum Notation : unsigned {
    kSeparator = 1u << 0,
    kCoefficient = 1u << 1,
    kBrackets = 1u << 2,
    kHeavyHydrogen = 1u << 3,
    kSubscript = 1u << 4,
    kSuperscript = 1u << 5,
    kIsotopeBrackets = 1u << 6,
    kAbbreviation = 1u << 7,
};
constexpr const char *kNotationNames[] = {"separator",
                                          "coefficient",
                                          "brackets",
                                          "D or T",
                                          "subscript count",
                                          "superscript mass number",
                                          "isotope in brackets",
                                          "abbreviation"};

// One translation, left to right, with no backtracking: the classic text goes into a buffer
// of the classic limit, so a text of any length costs at most that much work past its first
// fault.
class Translator {
public:
    explicit Translator(std::string_view text) : text_(text) {}

    bool Run();
    int Length() const { return length_; }
    std::string_view Classic() const { return {out_, size_t(length_)}; }
    int ColumnOf(int k) const { return columns_[k]; }
    unsigned Notations() const { return notations_; }
    Diagnostic TakeError() { return std::move(error_); }

private:
    struct Open {
        char kind;
        int column;
        bool content;
    };

    int Column(size_t at) const { return int(at) + 1; }

    bool Fail(size_t at, std::string message) {
        error_ = {Column(at), std::move(message)};
        return false;
    }

    bool Emit(char c, size_t at) {
        if (length_ >= MAX_FORMULA_LENGTH)
            return Fail(at, Cat({"the formula is longer than ", std::to_string(MAX_FORMULA_LENGTH),
                                 " characters once written out in the formula language"}));
        out_[length_] = c;
        columns_[length_] = Column(at);
        ++length_;
        return true;
    }

    bool EmitText(std::string_view piece, size_t at) {
        for (char c : piece)
            if (!Emit(c, at)) return false;
        return true;
    }

    // Each byte from its own column.
    bool EmitSame(size_t from, size_t to) {
        for (size_t k = from; k < to; ++k)
            if (!Emit(text_[k], k)) return false;
        return true;
    }

    void StartUnit() {
        partHasUnit_ = true;
        if (depth_ > 0) stack_[depth_ - 1].content = true;
        countable_ = false;
    }

    bool Name();
    bool SymbolAfterPrefix(size_t at, std::string_view prefix, size_t &end);
    bool Caret();
    bool Superscript();
    bool IsotopeInBrackets();
    bool OpenGroup();
    bool CloseGroup();
    bool Digits();
    bool Subscript();
    bool Separator(int length);
    bool Space();
    bool EndPart();
    bool Finish();

    std::string_view text_;
    char out_[FORMULA_BUFFER_SIZE];
    int columns_[FORMULA_BUFFER_SIZE];
    int length_ = 0;
    size_t at_ = 0;
    unsigned notations_ = 0;
    Diagnostic error_;

    Open stack_[kMaxDepth];
    int depth_ = 0;
    bool countable_ = false;   // a count may follow
    bool partHasUnit_ = false; // the part begun has something to count
    // The coefficient of the part begun, if any ([start, end) in the text).
    size_t coefficientStart_ = 0, coefficientEnd_ = 0;
    // The separator before the part begun, if any.
    size_t separatorStart_ = 0, separatorLength_ = 0;
};

bool Translator::Run() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        bool ok;
        if (IsUpper(c) || IsLower(c))
            ok = Name();
        else if (IsDigit(c))
            ok = Digits();
        else {
            switch (c) {
            case '(':
            case '{': ok = OpenGroup(); break;
            case '[':
                ok = at_ + 1 < text_.size() && IsDigit(text_[at_ + 1]) ? IsotopeInBrackets()
                                                                       : OpenGroup();
                break;
            case ')':
            case ']':
            case '}': ok = CloseGroup(); break;
            case '^': ok = Caret(); break;
            case '.':
            case '*': ok = Separator(1); break;
            case ' ': ok = Space(); break;
            case '\0': ok = Fail(at_, "NUL byte in the formula"); break;
            default: {
                const Special special = SpecialAt(text_, at_);
                switch (special.glyph) {
                case Glyph::Superscript: ok = Superscript(); break;
                case Glyph::Subscript: ok = Subscript(); break;
                case Glyph::Separator: ok = Separator(special.length); break;
                case Glyph::Other: ok = Fail(at_, Cat({"unexpected ", CharacterAt(text_, at_)}));
                }
            }
            }
        }
        if (!ok) return false;
    }
    return Finish();
}

// An element symbol, D or T, or an abbreviation.
bool Translator::Name() {
    const size_t at = at_;
    const char c = text_[at], next = at + 1 < text_.size() ? text_[at + 1] : '\0';
    // An abbreviation first, the longer one first: "Boc", and "Bu" rather than B.
    if (MayStartGroupAbbreviation(c, next)) {
        size_t length = 3;
        const GroupAbbreviation *group = FindGroupAbbreviation(text_.substr(at, length));
        if (group == nullptr) group = FindGroupAbbreviation(text_.substr(at, length = 2));
        if (group != nullptr) {
            StartUnit();
            notations_ |= kAbbreviation;
            if (!Emit('(', at) || !EmitText(group->formula, at) || !Emit(')', at)) return false;
            countable_ = true;
            at_ = at + length;
            return true;
        }
    }
    // A capital and a small letter are one name, as chemists read them.
    const size_t length = IsLower(next) ? 2 : 1;
    if (IsElementSymbol(c, next)) {
        StartUnit();
        if (!EmitSame(at, at + length)) return false;
        countable_ = true;
        at_ = at + length;
        return true;
    }
    if (length == 1 && (c == 'D' || c == 'T')) {
        StartUnit();
        notations_ |= kHeavyHydrogen;
        if (!EmitText(c == 'D' ? "^2H" : "^3H", at)) return false;
        countable_ = true;
        at_ = at + 1;
        return true;
    }
    const std::string_view letters = LettersAt(text_, at);
    return Fail(at, Cat({"unknown element symbol ",
                         Quoted(letters.substr(0, std::min<size_t>(letters.size(), 2)))}));
}

// The element symbol that must follow an isotope prefix at `at`; end is set past it.
bool Translator::SymbolAfterPrefix(size_t at, std::string_view prefix, size_t &end) {
    if (at < text_.size() && IsUpper(text_[at])) {
        const std::string_view letters = LettersAt(text_, at);
        for (size_t length = std::min<size_t>(letters.size(), 2); length >= 1; --length)
            if (IsElementSymbol(letters.substr(0, length))) {
                // "^13Co" is cobalt, as in the formula language; "^13Cx" is no symbol at all.
                if (length == 1 && letters.size() > 1) break;
                end = at + length;
                return true;
            }
    }
    return Fail(at_, Cat({Quoted(prefix), " is followed by ", Describe(text_, at),
                          ", not an element symbol"}));
}

// "^" and a mass number before an element symbol.
bool Translator::Caret() {
    const size_t at = at_;
    size_t digits = at + 1;
    while (digits < text_.size() && IsDigit(text_[digits])) ++digits;
    if (digits == at + 1)
        return Fail(at,
                    Cat({"\"^\" is followed by ", Describe(text_, digits), ", not a mass number"}));
    size_t end;
    if (!SymbolAfterPrefix(digits, text_.substr(at, digits - at), end)) return false;
    StartUnit();
    if (!EmitSame(at, end)) return false;
    countable_ = true;
    at_ = end;
    return true;
}

// Superscript digits before an element symbol: its mass number.
bool Translator::Superscript() {
    const size_t at = at_;
    size_t digits = at;
    Special special;
    while (digits < text_.size() &&
           (special = SpecialAt(text_, digits)).glyph == Glyph::Superscript)
        digits += size_t(special.length);
    size_t end;
    if (!SymbolAfterPrefix(digits, text_.substr(at, digits - at), end)) return false;
    StartUnit();
    notations_ |= kSuperscript;
    if (!Emit('^', at)) return false;
    for (size_t k = at; k < digits; k += size_t(special.length)) {
        special = SpecialAt(text_, k);
        if (!Emit(char('0' + special.digit), k)) return false;
    }
    if (!EmitSame(digits, end)) return false;
    countable_ = true;
    at_ = end;
    return true;
}

// "[13C]": one atom of an isotope.
bool Translator::IsotopeInBrackets() {
    const size_t at = at_;
    size_t digits = at + 1;
    while (digits < text_.size() && IsDigit(text_[digits])) ++digits;
    size_t end;
    if (!SymbolAfterPrefix(digits, text_.substr(at, digits - at), end)) return false;
    if (end >= text_.size() || text_[end] != ']')
        return Fail(at, Cat({Quoted(text_.substr(at, end - at)), " is followed by ",
                             Describe(text_, end), ", not \"]\""}));
    StartUnit();
    notations_ |= kIsotopeBrackets;
    if (!Emit('^', at) || !EmitSame(at + 1, end)) return false;
    countable_ = true;
    at_ = end + 1;
    return true;
}

bool Translator::OpenGroup() {
    const char kind = text_[at_];
    StartUnit();
    if (kind != '(') notations_ |= kBrackets;
    if (!Emit('(', at_)) return false;
    stack_[depth_++] = {kind, Column(at_), false};
    ++at_;
    return true;
}

bool Translator::CloseGroup() {
    const char kind = text_[at_];
    const char opener = kind == ')' ? '(' : kind == ']' ? '[' : '{';
    if (depth_ == 0) return Fail(at_, Cat({Quoted(text_.substr(at_, 1)), " closes no open group"}));
    const Open &open = stack_[depth_ - 1];
    if (open.kind != opener)
        return Fail(at_, Cat({Quoted(text_.substr(at_, 1)), " does not match ",
                              Quoted(std::string_view(&open.kind, 1)), " at column ",
                              std::to_string(open.column)}));
    if (!open.content) {
        const char pair[2] = {open.kind, kind};
        error_ = {open.column, Cat({"empty group ", Quoted(std::string_view(pair, 2))})};
        return false;
    }
    if (!Emit(')', at_)) return false;
    --depth_;
    countable_ = true;
    ++at_;
    return true;
}

// A count, or the coefficient that begins a part.
bool Translator::Digits() {
    const size_t at = at_;
    size_t end = at;
    while (end < text_.size() && IsDigit(text_[end])) ++end;
    if (countable_) {
        if (!EmitSame(at, end)) return false;
        countable_ = false;
    } else if (depth_ == 0 && !partHasUnit_ && coefficientEnd_ == 0) {
        // Written out as a group with a count: "5H2O" is "(H2O)5".
        notations_ |= kCoefficient;
        if (!Emit('(', at)) return false;
        coefficientStart_ = at;
        coefficientEnd_ = end;
    } else {
        return Fail(at, Cat({Quoted(text_.substr(at, end - at)),
                             " counts nothing: a count follows an element symbol, an "
                             "abbreviation or a closing bracket"}));
    }
    at_ = end;
    return true;
}

bool Translator::Subscript() {
    const size_t at = at_;
    size_t end = at;
    while (end < text_.size() && SpecialAt(text_, end).glyph == Glyph::Subscript) end += 3;
    if (!countable_)
        return Fail(at, Cat({Quoted(text_.substr(at, end - at)),
                             " counts nothing: a count follows an element symbol, an "
                             "abbreviation or a closing bracket"}));
    notations_ |= kSubscript;
    for (size_t k = at; k < end; k += 3)
        if (!Emit(char('0' + SpecialAt(text_, k).digit), k)) return false;
    countable_ = false;
    at_ = end;
    return true;
}

// Closes the part begun: the coefficient's group and count.
bool Translator::EndPart() {
    if (coefficientEnd_ == 0) return true;
    if (!Emit(')', coefficientStart_) || !EmitSame(coefficientStart_, coefficientEnd_))
        return false;
    coefficientStart_ = coefficientEnd_ = 0;
    return true;
}

bool Translator::Separator(int length) {
    const size_t at = at_;
    const std::string_view separator = text_.substr(at, size_t(length));
    if (depth_ > 0)
        return Fail(at, Cat({Quoted(separator), " inside a group: a separator joins whole "
                                                "parts of a formula"}));
    if (!partHasUnit_) {
        if (coefficientEnd_ != 0)
            return Fail(
                coefficientStart_,
                Cat({"coefficient ",
                     Quoted(text_.substr(coefficientStart_, coefficientEnd_ - coefficientStart_)),
                     " multiplies nothing"}));
        return Fail(at, Cat({"nothing before ", Quoted(separator)}));
    }
    if (!EndPart()) return false;
    notations_ |= kSeparator;
    separatorStart_ = at;
    separatorLength_ = size_t(length);
    partHasUnit_ = false;
    countable_ = false;
    at_ = at + size_t(length);
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    return true;
}

// Spaces may stand before a separator; those after one are taken with it.
bool Translator::Space() {
    size_t next = at_;
    while (next < text_.size() && text_[next] == ' ') ++next;
    if (next < text_.size() && IsSeparatorAt(text_, next)) {
        at_ = next;
        return true;
    }
    return Fail(at_, "unexpected space: a space may stand only next to a separator "
                     "(\"\xC2\xB7\", \"\xE2\x80\xA2\", \".\" or \"*\")");
}

bool Translator::Finish() {
    if (depth_ > 0) {
        const Open &open = stack_[0];
        error_ = {open.column, Cat({Quoted(std::string_view(&open.kind, 1)), " is never closed"})};
        return false;
    }
    if (!partHasUnit_) {
        if (coefficientEnd_ != 0)
            return Fail(
                coefficientStart_,
                Cat({"coefficient ",
                     Quoted(text_.substr(coefficientStart_, coefficientEnd_ - coefficientStart_)),
                     " multiplies nothing"}));
        if (separatorLength_ != 0)
            return Fail(
                separatorStart_,
                Cat({"nothing after ", Quoted(text_.substr(separatorStart_, separatorLength_))}));
    }
    return EndPart();
}

// What one look at a character and the next tells of a text, for ReadsAsItself.
struct Looks {
    // The characters outside the formula language (all bytes from 128 too), and the change in
    // open groups.
    bool other[256] = {};
    int8_t opens[256] = {};
    // Of a character and the next (below 128; the others are refused by `other` anyway): 1 a
    // notation or a refused tolerance; 2 the same unless the character is the second letter
    // of a name (nPr after a capital is "Sn" and "Pr").
    uint8_t pair[128][128] = {};
    constexpr Looks() {
        for (int c = 0; c < 256; ++c) {
            other[c] = !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '(' || c == ')' || c == '^');
            opens[c] = int8_t(c == '(' ? 1 : c == ')' ? -1 : 0);
        }
        for (int c = 0; c < 128; ++c)
            for (int n = 0; n < 128; ++n) {
                const bool small = n >= 'a' && n <= 'z', digit = n >= '0' && n <= '9';
                if ((c == 'D' || c == 'T') && !small) pair[c][n] = 1; // D or T
                if (c == '(' && n == ')') pair[c][n] = 1;             // an empty group
                // "^" without a mass number, or one of 0, which the formula language ignores
                // even before a parenthesis ("(^0)" is an empty group to the extended syntax)
                if (c == '^' && !(digit && n != '0')) pair[c][n] = 1;
            }
        for (const GroupAbbreviation &abbreviation : kGroupAbbreviations) {
            const char first = abbreviation.name[0];
            pair[int(first)][int(abbreviation.name[1])] = first >= 'a' && first <= 'z' ? 2 : 1;
        }
    }
};
constexpr Looks kLooks;

// Whether the text is in the formula language's own characters and uses none of the
// notations written with them (a leading coefficient, D or T, an abbreviation), nor any
// tolerance of that language the extended syntax refuses (a group never closed or empty, "^"
// without a mass number; a mass number with a leading 0 is left to the translation too). Its
// translation is then the text itself, and the answer of the formula language without case
// translation, Error included, is the extended syntax's: the way most formulas are read, at the
// formula language's own speed. One look at each character, with no branch on it: the characters of
// formulas follow no pattern a processor could predict.
bool ReadsAsItself(std::string_view text) {
    const size_t size = text.size();
    if (size == 0) return true;
    unsigned refused = IsDigit(text[0]); // a coefficient
    int open = 0;
    unsigned previousCapital = 0;
    for (size_t k = 0; k < size; ++k) {
        const unsigned c = static_cast<unsigned char>(text[k]);
        const unsigned next = k + 1 < size ? static_cast<unsigned char>(text[k + 1]) : 0u;
        refused |= unsigned(kLooks.other[c]);
        refused |= kLooks.pair[c & 127][next & 127] & (1u | (2u & ~(previousCapital << 1)));
        open += kLooks.opens[c];
        previousCapital = unsigned(c - 'A' < 26u);
    }
    // Where no ")" closes nothing (or both answer Error), what is still open is never closed.
    return refused == 0 && open <= 0;
}

} // namespace

ExtendedTranslation TranslateExtended(std::string_view text) {
    ExtendedTranslation translation;
    Translator translator(text);
    if (!translator.Run()) {
        translation.ok = false;
        translation.error = translator.TakeError();
        return translation;
    }
    translation.classic = translator.Classic();
    translation.columnOf.resize(size_t(translator.Length()));
    for (int k = 0; k < translator.Length(); ++k)
        translation.columnOf[size_t(k)] = translator.ColumnOf(k);
    for (size_t k = 0; k < std::size(kNotationNames); ++k)
        if (translator.Notations() & (1u << k)) translation.notations.push_back(kNotationNames[k]);
    return translation;
}

int WriteClassicFormula(std::string_view text, char *classic) {
    Translator translator(text);
    if (!translator.Run()) return -1;
    const std::string_view written = translator.Classic();
    std::memcpy(classic, written.data(), written.size());
    classic[written.size()] = '\0';
    return int(written.size());
}

Reading ReadExtended(std::string_view text, bool translate) {
    return ReadExtended(text, translate, [](std::string_view formula, bool translateCase) {
        return ReadFormula(formula, translateCase);
    });
}

Reading ReadExtended(std::string_view text, bool translate, const DataSet &set) {
    return ReadExtended(text, translate, [&set](std::string_view formula, bool translateCase) {
        return ReadFormula(formula, translateCase, set);
    });
}

Reading ReadExtended(std::string_view text, bool translate, const ClassicReader &read) {
    if (ReadsAsItself(text)) {
        // The same reading as through the translation; an error is left to it, whose reasons
        // name the extended syntax's symbols.
        Reading reading = read(text, false);
        if (reading.ok) return reading;
    }
    const ExtendedTranslation translation = TranslateExtended(text);
    if (!translation.ok) {
        Reading reading;
        reading.ok = false;
        reading.error = translation.error;
        return reading;
    }
    const std::string &classic = translation.classic;
    Reading reading = read(classic, false);
    // A column of the classic text back to the text it came from.
    const auto back = [&](int column) {
        const size_t k = size_t(column - 1);
        return k < classic.size() ? translation.columnOf[k] : int(text.size()) + 1;
    };
    if (!reading.ok) {
        const size_t k = size_t(reading.error.column - 1);
        // The symbol of an element the data does not have (such as Nh for the classic table):
        // the formula language takes its capital letter for a symbol and stops at the small
        // one, which is no reason to give for the whole symbol.
        if (k > 0 && k < classic.size() && IsLower(classic[k]) && IsUpper(classic[k - 1]))
            reading.error = {back(int(k)),
                             Cat({"unknown element symbol ", Quoted(classic.substr(k - 1, 2))})};
        else
            reading.error.column = back(reading.error.column);
        return reading;
    }
    for (Diagnostic &warning : reading.warnings) warning.column = back(warning.column);
    if (classic != text) {
        reading.notes.push_back({1, reading.hill.empty() ? "read as no atoms at all"
                                                         : Cat({"read as ", reading.hill})});
        // Only a text that is not already in the formula language can read otherwise there:
        // one that is reads the same with case translation on, since exact matches win.
        const Reading plain = read(text, translate);
        if (!plain.ok) {
            const int column = std::clamp(plain.error.column, 1, std::max(int(text.size()), 1));
            reading.warnings.push_back(
                {column, Cat({"classic syntax gives Error: ", plain.error.message})});
        } else if (plain.hill != reading.hill) {
            const size_t common = size_t(
                std::mismatch(text.begin(), text.end(), classic.begin(), classic.end()).first -
                text.begin());
            reading.warnings.push_back({int(std::min(common, text.size() - 1)) + 1,
                                        Cat({"classic syntax reads the formula as ", plain.hill})});
        }
        std::stable_sort(
            reading.warnings.begin(), reading.warnings.end(),
            [](const Diagnostic &a, const Diagnostic &b) { return a.column < b.column; });
    }
    return reading;
}

int CalculateExtendedResultText(std::string_view formula, const CalculationOptions &options,
                                HINSTANCE instance, char *text) {
    CalculationOptions caseSensitive = options;
    caseSensitive.translate = false;
    if (ReadsAsItself(formula)) return CalculateResultText(formula, caseSensitive, instance, text);
    char classic[FORMULA_BUFFER_SIZE];
    const int length = WriteClassicFormula(formula, classic);
    if (length < 0) return LoadErrorText(instance, text);
    return CalculateResultText(std::string_view(classic, size_t(length)), caseSensitive, instance,
                               text);
}
