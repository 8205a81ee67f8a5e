// The element and isotope tables: their invariants and the lookups the engine relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/elements.h"

namespace {

// Scans IsotopeTable.Id from row 0 and returns the first row that holds id, or -1 when no row
// does. Ids are unique, as the grouping test checks, so the first match is the only one.
int RowOf(IsotopeId id) {
    for (int row = 0; row < ISOTOPE_COUNT; ++row)
        if (IsotopeTable.Id[row] == id) return row;
    return -1;
}

// The element index comes from the id's thousands. For 6012, 6012 / 1000 - 1 = 5, and
// SymbolTable[5] is C; for 92235, 92 - 1 = 91. The row must be a valid index.
int ElementOfRow(int row) {
    return IsotopeTable.Id[row] / 1000 - 1;
}

TEST(SymbolTable, HoldsElementsParenthesesAndDigitsInOrder) {
    EXPECT_STREQ(SymbolTable[0], "H");
    EXPECT_STREQ(SymbolTable[5], "C");
    EXPECT_STREQ(SymbolTable[102], "Lr");
    EXPECT_STREQ(SymbolTable[103], "(");
    EXPECT_STREQ(SymbolTable[104], ")");
    // Digit d sits at index 105 + d, so "0" is at 105 and "9" is at 114.
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(SymbolTable[105 + d], std::string(1, char('0' + d)));
}

TEST(SymbolTable, SymbolsAreDistinctAndShapedForTheScanner) {
    std::set<std::string> seen;
    std::string oneLetter;
    int twoLetter = 0;
    for (int i = 0; i < SYMBOL_COUNT; ++i) EXPECT_TRUE(seen.insert(SymbolTable[i]).second) << i;
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        const char *s = SymbolTable[e];
        // ASSERT stops the test at the first symbol that does not start with a capital, so the
        // reads of s[1] and s[2] below only ever see that shape.
        ASSERT_TRUE(s[0] >= 'A' && s[0] <= 'Z') << s;
        if (s[1] == '\0') {
            oneLetter += s;
        } else {
            EXPECT_TRUE(s[1] >= 'a' && s[1] <= 'z' && s[2] == '\0') << s;
            ++twoLetter;
        }
    }
    // The 14 one-letter and 89 two-letter symbols together make the 103 elements from H to Lr.
    EXPECT_EQ(oneLetter, "HBCNOFPSKVYIWU");
    EXPECT_EQ(twoLetter, 89);
}

TEST(IsotopeTable, RowsAreGroupedByElementInAtomicNumberOrder) {
    std::set<IsotopeId> ids;
    int previousElement = -1;
    std::set<int> elementsWithRows;
    for (int row = 0; row < ISOTOPE_COUNT; ++row) {
        const IsotopeId id = IsotopeTable.Id[row];
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
        const int element = ElementOfRow(row), massNumber = id % 1000;
        // Non-decreasing element indices keep each element's rows contiguous. The set below then
        // refuses an element whose block would start a second time.
        EXPECT_GE(element, previousElement) << "row " << row;
        if (element != previousElement) {
            EXPECT_TRUE(elementsWithRows.insert(element).second);
        }
        previousElement = element;
        EXPECT_GE(massNumber, 1);
        EXPECT_LE(massNumber, 238);
    }
    EXPECT_EQ(IsotopeTable.Id[0], 1001);
    EXPECT_EQ(IsotopeTable.Id[ISOTOPE_COUNT - 1], 93237);
    // The 85 elements with rows plus the 18 without, listed below, make up all 103.
    EXPECT_EQ(elementsWithRows.size(), 85u);

    std::string without;
    for (int e = 0; e < ELEMENT_COUNT; ++e)
        if (!elementsWithRows.count(e)) without += std::string(SymbolTable[e]) + " ";
    EXPECT_EQ(without, "Pm Po At Rn Fr Ra Ac Pa Pu Am Cm Bk Cf Es Fm Md No Lr ");
}

TEST(IsotopeTable, RowsOfAnElementKeepTheirStoredOrder) {
    struct Case {
        int firstRow;
        std::vector<int> massNumbers;
    };
    // Oxygen's block at row 14 stores 16, 18, 17, so rows within an element are not sorted by mass
    // number.
    const Case cases[] = {{0, {1, 2, 3}}, {14, {16, 18, 17}}, {80, {74, 72, 70, 76, 73}}};
    for (const Case &c : cases)
        for (size_t k = 0; k < c.massNumbers.size(); ++k)
            EXPECT_EQ(IsotopeTable.Id[c.firstRow + k] % 1000, c.massNumbers[k]) << c.firstRow;
}

// Only the first row of each block is compared. The exact mass therefore follows the stored order,
// not the lowest mass number: the block at row 80 starts with 74.
TEST(ElementMasses, ExactMassIsTheFirstIsotopeRowsMass) {
    int previousElement = -1;
    for (int row = 0; row < ISOTOPE_COUNT; ++row) {
        const int element = ElementOfRow(row);
        if (element != previousElement) {
            EXPECT_EQ(ExactMassTable[element], IsotopeTable.Mass[row]) << SymbolTable[element];
        }
        previousElement = element;
    }
}

// Having no rows does not force equality: Pm keeps 145 exact against 147 average, while Np, which
// has rows, is equal.
TEST(ElementMasses, ExactEqualsAverageForExactlyFifteenElements) {
    std::string same;
    for (int e = 0; e < ELEMENT_COUNT; ++e)
        if (ExactMassTable[e] == AverageMassTable[e]) same += std::string(SymbolTable[e]) + " ";
    EXPECT_EQ(same, "Po At Rn Fr Np Pu Am Cm Bk Cf Es Fm Md No Lr ");
}

TEST(ElementMasses, SpotValues) {
    EXPECT_EQ(ExactMassTable[5], 12.0);
    EXPECT_EQ(AverageMassTable[5], 12.011);
    EXPECT_EQ(ExactMassTable[60], 145.0); // promethium: no rows, a whole number
    EXPECT_EQ(AverageMassTable[60], 147.0);
    EXPECT_EQ(AverageMassTable[0], 1.00794);
    EXPECT_EQ(ExactMassTable[91], 238.05078578);
    EXPECT_EQ(AverageMassTable[102], 260.0);
}

// 93237, the last id, is found at row 289, so the table has 290 rows. Masses are compared with ==
// against the stored doubles.
TEST(IsotopeTable, LinearLookupFindsTheDocumentedRows) {
    struct Case {
        IsotopeId id;
        int row;
        double mass;
    };
    // Chromium-54 as mended: it was once typed 53.988822.
    const Case found[] = {
        {1001, 0, 1.007825037},    {6012, 10, 12.0},       {6013, 11, 13.003354839},
        {17035, 34, 34.968852729}, {24054, 59, 53.938879}, {93237, 289, 237.0482},
    };
    for (const Case &c : found) {
        EXPECT_EQ(RowOf(c.id), c.row) << c.id;
        EXPECT_EQ(IsotopeTable.Mass[c.row], c.mass) << c.id;
    }
    // Each id misses for its own reason: element index 60 has no rows, 14 and 4 are mass numbers C
    // and H lack, and 104013 names an element past the table.
    for (IsotopeId missing : {61145, 6014, 1004, 104013}) EXPECT_EQ(RowOf(missing), -1) << missing;
    EXPECT_EQ(ElementOfRow(RowOf(92235)), 91); // uranium
}

} // namespace
