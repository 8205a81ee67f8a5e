#include "engine/evaluator.h"

#include <algorithm>

namespace {

// Enough for every token of a formula of MAX_FORMULA_LENGTH characters and its final error.
constexpr int kWorkSize = 256;

bool IsDigit(Token t) {
    return t >= TOKEN_DIGIT_0 && t <= TOKEN_DIGIT_9;
}

// An element of any set (below the parentheses, or past the digits) or an isotope. A scan
// with a set makes only that set's symbols, so no set needs asking.
bool IsElement(Token t) {
    return t >= 0 && t < TOKEN_FIRST_ISOTOPE && (t < ELEMENT_COUNT || t > TOKEN_DIGIT_9);
}

bool IsElementOrIsotope(Token t) {
    return IsElement(t) || t >= TOKEN_FIRST_ISOTOPE;
}

// The count written after position `after`: the digit tokens that follow, as one decimal
// number; 1 when there are none. Accumulated in 32 bits and held at MAX_COUNT + 1 once past
// MAX_COUNT, so that a count too large is seen as such however many digits it has.
struct Count {
    int32_t value;
    int16_t next; // index of the first token after the digits
};

// The report of an evaluation when one is asked for; every note is a no-op without it.
struct Notes {
    EvaluationReport *report;
    bool Fail(EvaluationFault fault, int token) const {
        if (report != nullptr) {
            report->fault = fault;
            report->faultToken = int16_t(token);
        }
        return false;
    }
    void Note(std::vector<int16_t> EvaluationReport::*list, int token) const {
        if (report != nullptr) (report->*list).push_back(int16_t(token));
    }
};

Count ReadCount(TokenList &list, int after, bool consume) {
    int i = after + 1;
    if (i > list.LastIndex || !IsDigit(list.Tokens[i])) return {1, static_cast<int16_t>(i)};
    int32_t value = 0;
    for (; i <= list.LastIndex && IsDigit(list.Tokens[i]); ++i) {
        value = std::min(value * 10 + (list.Tokens[i] - TOKEN_DIGIT_0), MAX_COUNT + 1);
        if (consume) list.Tokens[i] = TOKEN_CONSUMED;
    }
    return {value, static_cast<int16_t>(i)};
}

// Gives every token the product of the counts of the groups around it. False for a ")"
// without a "(" and for a count or an element's multiplier above MAX_COUNT.
bool ResolveGroups(TokenList &list, int16_t *multipliers, const Notes &notes) {
    int16_t groupStack[kWorkSize];
    int depth = -1;
    std::fill(multipliers, multipliers + list.LastIndex + 1, int16_t{1});
    for (int i = 0; i <= list.LastIndex;) {
        const Token t = list.Tokens[i];
        if (t == TOKEN_OPEN_PAREN) {
            list.Tokens[i] = TOKEN_CONSUMED;
            groupStack[++depth] = static_cast<int16_t>(i + 1);
            ++i;
        } else if (t == TOKEN_CLOSE_PAREN) {
            if (depth < 0) return notes.Fail(EvaluationFault::UnopenedGroup, i);
            list.Tokens[i] = TOKEN_CONSUMED;
            const Count count = ReadCount(list, i, true);
            if (count.value > MAX_COUNT) return notes.Fail(EvaluationFault::CountTooLarge, i + 1);
            if (groupStack[depth] == i) notes.Note(&EvaluationReport::emptyGroups, i - 1);
            if (count.value == 0) notes.Note(&EvaluationReport::zeroCounts, i + 1);
            for (int k = groupStack[depth]; k < i; ++k) {
                int32_t product = multipliers[k] * count.value;
                if (product > MAX_COUNT) {
                    // Only element and isotope multipliers are ever read; the others are
                    // held at the limit so they stay within 16 bits.
                    if (IsElementOrIsotope(list.Tokens[k]))
                        return notes.Fail(EvaluationFault::MultiplierTooLarge, i + 1);
                    product = MAX_COUNT;
                }
                multipliers[k] = static_cast<int16_t>(product);
            }
            --depth;
            i = count.next;
        } else {
            ++i;
        }
    }
    // A "(" still open at the end is not an error.
    for (int open = 0; open <= depth; ++open)
        notes.Note(&EvaluationReport::unclosedGroups, groupStack[open] - 1);
    return true;
}

// The row of an isotope in the classic table, searched in stored order; -1 when there is none.
int FindClassicIsotopeRow(IsotopeId id) {
    for (int row = 0; row < ISOTOPE_COUNT; ++row)
        if (IsotopeTable.Id[row] == id) return row;
    return -1;
}

// The row of an isotope token's isotope in a set; -1 when there is none (a "^" before a
// parenthesis or a digit included).
int FindIsotopeRow(const DataSet &set, Token t) {
    const int element = ElementOfSymbol(t / 1000 - 1);
    return element < 0 ? -1 : set.FindIsotope(element, t % 1000);
}

bool HasGroups(const TokenList &list) {
    for (int i = 0; i <= list.LastIndex; ++i)
        if (list.Tokens[i] == TOKEN_OPEN_PAREN || list.Tokens[i] == TOKEN_CLOSE_PAREN) return true;
    return false;
}

// One evaluation; `notes` records into a report when one is asked for. For the classic table,
// whose tables are known here, an element token is its element index and the code is the same
// it was before there were other sets.
template <bool kClassic>
void Evaluate(const DataSet &set, TokenList &List, bool exact, const Notes &notes,
              MassOutcome &outcome) {
    outcome.GrandTotal = 0.0;
    std::fill(outcome.ElementTotals, outcome.ElementTotals + kMaxElementCount, 0.0);
    // The scanner never makes more tokens than this; a list built otherwise is refused whole.
    if (List.LastIndex >= kWorkSize) {
        outcome.Ok = 0;
        return;
    }
    // Without parentheses every multiplier stays 1, and the group pass can be left out.
    int16_t multipliers[kWorkSize];
    const bool grouped = HasGroups(List);
    outcome.Ok = grouped && !ResolveGroups(List, multipliers, notes) ? 0 : 1;
    const double *masses = kClassic ? (exact ? ExactMassTable : AverageMassTable)
                                    : (exact ? set.exactMass : set.averageMass);

    for (int i = 0; i <= List.LastIndex && outcome.Ok == 1;) {
        const Token t = List.Tokens[i];
        const bool isElement = kClassic ? t >= 0 && t < ELEMENT_COUNT : IsElement(t);
        if (!isElement && t < TOKEN_FIRST_ISOTOPE) {
            if (t == TOKEN_CONSUMED) {
                ++i;
                continue;
            }
            outcome.Ok = 0; // unknown text, a bad "^", or a digit that counts nothing
            notes.Fail(t == TOKEN_UNKNOWN       ? EvaluationFault::UnknownText
                       : t == TOKEN_BAD_ISOTOPE ? EvaluationFault::BadIsotope
                                                : EvaluationFault::StrayDigit,
                       i);
            break;
        }
        const Count count = ReadCount(List, i, false);
        if (count.value > MAX_COUNT) {
            outcome.Ok = 0;
            notes.Fail(EvaluationFault::CountTooLarge, i + 1);
            break;
        }
        if (count.value == 0 && count.next > i + 1)
            notes.Note(&EvaluationReport::zeroCounts, i + 1);
        const double multiplier = grouped ? multipliers[i] : 1;
        double contribution;
        int element;
        if (isElement) {
            element = kClassic ? t : ElementOfSymbol(t);
            contribution = (masses[element] * multiplier) * count.value;
        } else {
            const int row = kClassic ? FindClassicIsotopeRow(t) : FindIsotopeRow(set, t);
            if (row < 0) {
                outcome.Ok = 0;
                notes.Fail(EvaluationFault::NoSuchIsotope, i);
                break;
            }
            // An isotope brings its own exact mass, whatever ExactFlag says.
            contribution =
                (multiplier * (kClassic ? IsotopeTable.Mass : set.isotopeMass)[row]) * count.value;
            element = kClassic ? t / 1000 - 1 : ElementOfSymbol(t / 1000 - 1);
        }
        if (notes.report != nullptr)
            notes.report->atoms.push_back({t, int64_t(multiplier) * count.value});
        outcome.ElementTotals[element] = contribution + outcome.ElementTotals[element];
        outcome.GrandTotal = contribution + outcome.GrandTotal;
        i = count.next;
    }
}

void EvaluateIn(const DataSet &set, TokenList &list, bool exact, const Notes &notes,
                MassOutcome &outcome) {
    if (&set == &kClassicData)
        Evaluate<true>(set, list, exact, notes, outcome);
    else
        Evaluate<false>(set, list, exact, notes, outcome);
}

} // namespace

MassOutcome EvaluateFormula(TokenList &List, int16_t ExactFlag) {
    MassOutcome outcome;
    Evaluate<true>(kClassicData, List, ExactFlag == 1, Notes{nullptr}, outcome);
    return outcome;
}

MassOutcome EvaluateFormula(TokenList &List, int16_t ExactFlag, EvaluationReport &Report) {
    Report = EvaluationReport{};
    MassOutcome outcome;
    Evaluate<true>(kClassicData, List, ExactFlag == 1, Notes{&Report}, outcome);
    return outcome;
}

void EvaluateFormulaWith(const DataSet &set, TokenList &list, bool exact, MassOutcome &outcome,
                         EvaluationReport *report) {
    if (report != nullptr) *report = EvaluationReport{};
    EvaluateIn(set, list, exact, Notes{report}, outcome);
}
