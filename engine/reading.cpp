#include "engine/reading.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "data/element_names.h"
#include "engine/evaluator.h"
#include "engine/message_text.h"
#include "engine/scanner.h"

namespace {

std::string SymbolName(const DataSet &set, int element) {
    return Cat({set.elementSymbols[element], " (", ElementNames[element], ")"});
}

// The digits of a count or a mass number starting at `at`.
std::string_view DigitsAt(std::string_view formula, size_t at) {
    size_t end = at;
    while (end < formula.size() && formula[end] >= '0' && formula[end] <= '9') ++end;
    return formula.substr(at, end - at);
}

// Why the text at a token that matched no symbol cannot be read.
std::string UnknownAt(std::string_view formula, size_t at) {
    size_t p = at;
    if (formula[p] == '^') {
        p = at + 1 + DigitsAt(formula, at + 1).size();
        const std::string next = CharacterAt(formula, p);
        return Cat({Quoted(formula.substr(at, p - at)), " is followed by ",
                    next[0] == '"' ? "" : "a ", next, ", not an element symbol"});
    }
    const unsigned char c = static_cast<unsigned char>(formula[p]);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter) return Cat({"unexpected ", CharacterAt(formula, p)});
    // A letter with the small letter after it, as a symbol is written.
    size_t end = p + 1;
    if (end < formula.size() && formula[end] >= 'a' && formula[end] <= 'z') ++end;
    return Cat({"unknown element symbol ", Quoted(formula.substr(p, end - p))});
}

// Why a token the scanner marked as a bad isotope prefix cannot be read.
std::string BadIsotopeAt(std::string_view formula, size_t at) {
    const std::string_view digits = DigitsAt(formula, at + 1);
    if (at + 1 + digits.size() >= formula.size())
        return Cat(
            {Quoted(formula.substr(at)), " ends the formula: an element symbol must follow"});
    const size_t first = digits.find_first_not_of('0');
    return Cat({"mass number ", first == std::string_view::npos ? "0" : digits.substr(first),
                " is above 999"});
}

std::string NoIsotope(const DataSet &set, Token token, std::string_view formula, size_t at) {
    const int symbol = token / 1000 - 1, massNumber = token % 1000;
    const int element = ElementOfSymbol(symbol);
    if (element < 0) {
        const size_t after = at + 1 + DigitsAt(formula, at + 1).size();
        return Cat({Quoted(formula.substr(at, after - at)), " is followed by ",
                    Quoted(set.symbols[symbol]), ", not an element symbol"});
    }
    const std::string missing =
        Cat({"no isotope ", std::to_string(massNumber), " of ", set.symbols[symbol]});
    if (set.firstIsotopeRow == nullptr) return Cat({missing, " in the table"});
    // A set with every known nuclide: say which there are.
    const int first = set.firstIsotopeRow[element], last = set.firstIsotopeRow[element + 1] - 1;
    return Cat({missing, " in the ", set.name, " data (mass numbers ",
                std::to_string(set.isotopeId[first] % 1000), " to ",
                std::to_string(set.isotopeId[last] % 1000), ")"});
}

std::string FaultMessage(const DataSet &set, const EvaluationReport &report,
                         const TokenList &scanned, std::string_view formula, size_t at) {
    const std::string_view digits = DigitsAt(formula, at);
    switch (report.fault) {
    case EvaluationFault::UnopenedGroup: return "\")\" closes no open group";
    case EvaluationFault::UnknownText:
        if (at >= MAX_FORMULA_LENGTH)
            return Cat(
                {"the formula is longer than ", std::to_string(MAX_FORMULA_LENGTH), " characters"});
        return UnknownAt(formula, at);
    case EvaluationFault::BadIsotope: return BadIsotopeAt(formula, at);
    case EvaluationFault::StrayDigit:
        return Cat({Quoted(digits), " counts nothing: a count follows an element symbol or \")\""});
    case EvaluationFault::NoSuchIsotope:
        return NoIsotope(set, scanned.Tokens[report.faultToken], formula, at);
    case EvaluationFault::CountTooLarge:
        return Cat({"count ", digits, " is above ", std::to_string(MAX_COUNT)});
    case EvaluationFault::MultiplierTooLarge:
        return Cat(
            {"group count ", digits, " makes a multiplier above ", std::to_string(MAX_COUNT)});
    case EvaluationFault::None: break;
    }
    return "the formula cannot be read";
}

bool IsIsotope(Token token) {
    return token >= TOKEN_FIRST_ISOTOPE;
}

// The symbol of an element or isotope token as the formula language writes it.
std::string SymbolOf(const DataSet &set, Token token) {
    if (!IsIsotope(token)) return set.symbols[token];
    return Cat({"^", std::to_string(token % 1000), set.symbols[token / 1000 - 1]});
}

int ElementOf(Token token) {
    return ElementOfSymbol(IsIsotope(token) ? token / 1000 - 1 : token);
}

int MassNumberOf(Token token) {
    return IsIsotope(token) ? token % 1000 : 0;
}

// Atoms per element and isotope, in Hill order, and the Hill formula.
void HillOrder(const DataSet &set, const std::vector<EvaluationReport::Atoms> &atoms,
               Reading &reading) {
    std::map<Token, int64_t> byToken;
    for (const auto &[token, count] : atoms) byToken[token] += count;
    bool carbon = false;
    std::vector<std::pair<Token, int64_t>> present;
    for (const auto &[token, count] : byToken) {
        if (count == 0) continue;
        present.push_back({token, count});
        carbon = carbon || ElementOf(token) == 5;
    }
    // Carbon first and hydrogen second when there is carbon; otherwise, and after them, the
    // symbols alphabetically, each isotope after its element in order of mass number.
    auto rank = [carbon](Token token) {
        const int element = ElementOf(token);
        return carbon && element == 5 ? 0 : carbon && element == 0 ? 1 : 2;
    };
    std::sort(present.begin(), present.end(), [&](const auto &a, const auto &b) {
        const int ra = rank(a.first), rb = rank(b.first);
        if (ra != rb) return ra < rb;
        const int ea = ElementOf(a.first), eb = ElementOf(b.first);
        if (ea != eb) return std::strcmp(set.elementSymbols[ea], set.elementSymbols[eb]) < 0;
        return MassNumberOf(a.first) < MassNumberOf(b.first);
    });
    for (const auto &[token, count] : present) {
        reading.counts.push_back(
            {SymbolOf(set, token), count, int16_t(ElementOf(token)), int16_t(MassNumberOf(token))});
        reading.hill += SymbolOf(set, token);
        if (count != 1) reading.hill += std::to_string(count);
    }
}

void AddWarning(Reading &reading, int column, std::string message) {
    reading.warnings.push_back({column, std::move(message)});
}

// The facts of a valid reading that a chemist would want to know of.
void Warnings(const DataSet &set, const TokenList &scanned, const TokenOrigins &origins,
              const EvaluationReport &report, std::string_view formula, Reading &reading) {
    bool warnedOfWeight[kMaxElementCount] = {};
    for (int i = 0; i <= scanned.LastIndex; ++i) {
        const Token token = scanned.Tokens[i];
        const size_t at = size_t(origins.start[i]);
        const bool symbol = IsIsotope(token) || (token >= 0 && ElementOfSymbol(token) >= 0);
        // A "^" before a parenthesis can only be ignored (a mass number there is an error).
        if ((token == TOKEN_OPEN_PAREN || token == TOKEN_CLOSE_PAREN) && formula[at] == '^') {
            const size_t parenthesis = at + 1 + DigitsAt(formula, at + 1).size();
            AddWarning(reading, int(at) + 1,
                       Cat({Quoted(formula.substr(at, parenthesis - at)), " before ",
                            Quoted(formula.substr(parenthesis, 1)),
                            " has no mass number and is ignored"}));
        }
        if (!symbol) continue;
        size_t letters = at;
        if (formula[at] == '^') {
            const std::string_view digits = DigitsAt(formula, at + 1);
            letters = at + 1 + digits.size();
            if (digits.find_first_not_of('0') == std::string_view::npos)
                AddWarning(reading, int(at) + 1,
                           Cat({Quoted(formula.substr(at, letters - at)),
                                " has no mass number and is ignored: the element's own mass "
                                "is taken"}));
        }
        const int element = ElementOf(token);
        if (origins.translated[i]) {
            const size_t length = std::strlen(set.elementSymbols[element]);
            AddWarning(reading, int(letters) + 1,
                       Cat({Quoted(formula.substr(letters, length)), " read as ",
                            SymbolName(set, element), " only by ignoring letter case"}));
        }
        // An isotope brings its own mass; an element's average mass may be no weight at all.
        if (!IsIsotope(token) && set.averageKind[element] == AverageMassKind::MassNumber &&
            !warnedOfWeight[element]) {
            warnedOfWeight[element] = true;
            AddWarning(reading, int(letters) + 1,
                       Cat({SymbolName(set, element),
                            " has no standard atomic weight: its average mass is ",
                            std::to_string(int(set.averageMass[element])),
                            ", the mass number of its longest-lived isotope"}));
        }
    }
    for (int16_t open : report.unclosedGroups)
        AddWarning(reading, origins.start[open] + 1, "\"(\" is never closed");
    for (int16_t open : report.emptyGroups)
        AddWarning(reading, origins.start[open] + 1, "empty group \"()\"");
    for (int16_t digit : report.zeroCounts) {
        const size_t at = size_t(origins.start[digit]);
        AddWarning(reading, int(at) + 1,
                   Cat({"count ", Quoted(DigitsAt(formula, at)), " leaves out what it counts"}));
    }
    std::stable_sort(reading.warnings.begin(), reading.warnings.end(),
                     [](const Diagnostic &a, const Diagnostic &b) { return a.column < b.column; });
}

} // namespace

Reading ReadFormula(std::string_view formula, bool translate) {
    return ReadFormula(formula, translate, kClassicData);
}

Reading ReadFormula(std::string_view formula, bool translate, const DataSet &set) {
    Reading reading;
    // A NUL would end the calculator's text early; the text is an error, not its beginning.
    if (const size_t nul = formula.find('\0'); nul != std::string_view::npos) {
        reading.ok = false;
        reading.error = {int(nul) + 1, "NUL byte in the formula"};
        return reading;
    }
    // The scanner reads at most MAX_FORMULA_LENGTH characters and sees that more follow.
    char text[MAX_FORMULA_LENGTH + 2] = {};
    std::memcpy(text, formula.data(), std::min(formula.size(), size_t(MAX_FORMULA_LENGTH + 1)));
    TokenList scanned, evaluated;
    TokenOrigins origins;
    ScanFormulaWith(set, text, translate, scanned, &origins);
    evaluated = scanned;
    EvaluationReport report;
    MassOutcome outcome;
    EvaluateFormulaWith(set, evaluated, false, outcome, &report);
    if (outcome.Ok != 1) {
        reading.ok = false;
        const int token = report.faultToken;
        const size_t at = token >= 0 ? size_t(origins.start[token]) : 0;
        reading.error = {int(at) + 1, FaultMessage(set, report, scanned, formula, at)};
        return reading;
    }
    Warnings(set, scanned, origins, report, formula, reading);
    HillOrder(set, report.atoms, reading);
    return reading;
}

namespace {

// The element of a two-character symbol, or -1.
int TwoCharacterElement(const DataSet &set, char c, char n) {
    for (int i = 0; i < set.elementCount; ++i)
        if (set.elementSymbols[i][0] == c && set.elementSymbols[i][1] == n) return i;
    return -1;
}

bool IsOneCharacterSymbol(char c) {
    return std::strchr("BCFHIKNOPSUVWY", c) != nullptr && c != '\0';
}

} // namespace

bool MayHaveDiagnostics(std::string_view formula, bool translate) {
    return MayHaveDiagnostics(formula, translate, kClassicData);
}

bool MayHaveDiagnostics(std::string_view formula, bool, const DataSet &set) {
    // Only exact symbols followed by counts of 1 to MAX_COUNT are certainly free of facts to
    // tell; anything else may have one, whichever option is set.
    if (formula.empty()) return false;
    if (formula.size() > size_t(MAX_FORMULA_LENGTH)) return true;
    size_t i = 0;
    while (i < formula.size()) {
        const char c = formula[i];
        if (c >= 'A' && c <= 'Z') {
            const char n = i + 1 < formula.size() ? formula[i + 1] : '\0';
            if (n >= 'a' && n <= 'z') {
                // An unknown symbol, or an element whose average mass is no standard weight
                // (each of them has a two-letter symbol).
                const int element = TwoCharacterElement(set, c, n);
                if (element < 0 || set.averageKind[element] == AverageMassKind::MassNumber)
                    return true;
                i += 2;
            } else {
                if (!IsOneCharacterSymbol(c)) return true;
                i += 1;
            }
            int32_t count = 0;
            size_t digits = 0;
            for (; i < formula.size() && formula[i] >= '0' && formula[i] <= '9'; ++i, ++digits)
                count = std::min(count * 10 + (formula[i] - '0'), MAX_COUNT + 1);
            if (digits > 0 && (count == 0 || count > MAX_COUNT)) return true;
        } else {
            return true; // a digit first, a parenthesis, "^", or any other character
        }
    }
    return false;
}
