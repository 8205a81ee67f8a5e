/*
 * Test helpers and the Session fixture that drives one calculator run. The constructor resets the
 * program's globals and registers the resource module. Run then enters WinMain, whose message loop
 * carries out the steps that Click, ClickInDialog and Close have queued through the backend. The
 * destructor unregisters the main class so that the next test's run registers it again.
 */
#include "tests/ui/session.h"

#include "resources/resources.h"

namespace test {

namespace {

// The flags are constant-initialised, so they hold their load-time values when this dynamic
// initialiser reads them, whatever the order of initialisation between files.
struct LoadState {
    // The load-time values of the four option flags.
    INT16 translate, percent, exact, firstPaint;
};
const LoadState AtLoad{TranslateFlag, PercentFlag, ExactFlag, FirstPaintFlag};

// Sets the flags from AtLoad and zeroes every handle and the class name, so each Session begins as
// a new program.
void RestoreLoadState() {
    TranslateFlag = AtLoad.translate;
    PercentFlag = AtLoad.percent;
    ExactFlag = AtLoad.exact;
    FirstPaintFlag = AtLoad.firstPaint;
    AppInstance = 0;
    AppClassName[0] = '\0';
    MainWindow = FormulaEdit = ResultEdit = 0;
    EditProcInstance = PrevEditProc = 0;
}

} // namespace

// Text longer than the 1023 characters the buffer holds is cut off.
std::string Text(HWND window) {
    char text[1024];
    GetWindowText(window, text, sizeof text);
    return text;
}

// EM_GETSEL returns the start in the low word and the end in the high word.
std::pair<int, int> Selection(HWND edit) {
    LONG selection = SendMessage(edit, EM_GETSEL, 0, 0);
    return {LOWORD(selection), HIWORD(selection)};
}

std::string ItemText(WORD id) {
    return Text(GetDlgItem(MainWindow, static_cast<INT16>(id)));
}

UINT Marked(WORD id) {
    return IsDlgButtonChecked(MainWindow, static_cast<INT16>(id));
}

Session::Session(platform::HeadlessBackend::Options options)
    : backend(std::make_unique<platform::HeadlessBackend>(options)) {
    RestoreLoadState();
    instance = RegisterModule(QuorvaneResources);
}

Session::~Session() {
    backend.reset();
    // The next run is a first instance again.
    UnregisterClass("TAVRIN", instance);
}

INT16 Session::Run(HINSTANCE previous) {
    // WinMain takes a writable char pointer, so the empty command line is an array, not a literal.
    char commandLine[] = "";
    return WinMain(instance, previous, commandLine, SW_SHOWNORMAL);
}

void Session::Click(WORD id) {
    Then([this, id] { backend->ClickCenter(GetDlgItem(MainWindow, static_cast<INT16>(id))); });
}

void Session::ClickInDialog(WORD id) {
    Then([this, id] {
        // The dialog is found when the step runs, not when it is queued, because the dialog only
        // exists by then.
        HWND dialog = GetActiveWindow();
        ASSERT_NE(dialog, MainWindow) << "no dialog is active";
        backend->ClickCenter(GetDlgItem(dialog, static_cast<INT16>(id)));
    });
}

void Session::Close() {
    Then([this] { backend->Close(MainWindow); });
}

} // namespace test
