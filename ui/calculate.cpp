// The Calculate command's work: formula field in, result field out.
#include "engine/evaluator.h"
#include "engine/result_text.h"
#include "engine/scanner.h"
#include "ui/calculator.h"

void CalculateMass() {
    // The whole buffer as capacity: a formula longer than MAX_FORMULA_LENGTH comes in with one
    // character too many, which the scanner turns into an error instead of the mass of the
    // formula's beginning.
    INT16 length = GetWindowText(FormulaEdit, FormulaText, FORMULA_BUFFER_SIZE);
    FormulaText[length] = '\0';
    ScanFormula(FormulaText, TranslateFlag, TokenList);
    MassOutcome outcome = EvaluateFormula(TokenList, ExactFlag);
    char text[RESULT_TEXT_SIZE];
    FormatResultText(outcome, PercentFlag, ExactFlag, AppInstance, text);
    SetWindowText(ResultEdit, text);
}
