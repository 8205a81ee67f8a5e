// The "edit" control with a full field (30,000 characters) in the headless backend with the
// system font: a burst of keys, each followed by its repaint, and the repaint alone (what the
// blinking caret costs while the field waits).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/windows.h"

namespace {

constexpr int kFull = EDIT_TEXT_LIMIT;

LONG Parent(HWND window, UINT message, WORD wParam, LONG lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// A shown window with one field of the calculator's size that has the focus.
struct Field {
    platform::HeadlessBackend backend;
    HWND top = 0, edit = 0;

    Field() {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = Parent;
        windowClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = "EditBench";
        RegisterClass(&windowClass);
        top = CreateWindow("EditBench", "Bench", WS_CAPTION, 20, 20, 353, 180, 0, 0, 0, nullptr);
        edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 73, 8,
                            271, 24, top, 1002, 0, nullptr);
        ShowWindow(top, SW_SHOWNORMAL);
        SetFocus(edit);
        platform::PumpMessages();
    }
    void Fill(int caret) {
        // Formula-like text, so that the glyphs differ in width.
        std::string text;
        while (static_cast<int>(text.size()) < kFull) text += "CuSO4(H2O)5 ";
        text.resize(kFull);
        SetWindowText(edit, text.c_str());
        SendMessage(edit, EM_SETSEL, 0, MAKELONG(caret, caret));
        platform::PumpMessages();
    }
    void Key(WORD key) {
        backend.Press(key);
        platform::PumpMessages(); // handles the key, then paints
    }
};

// 1,000 caret moves from the end (Left, Right, Home, End), then 1,000 deletions from the middle
// (Backspace and Delete by turns): the text goes from 30,000 characters down to 29,000.
void BM_EditKeyBurst(benchmark::State &state) {
    Field field;
    const WORD moves[] = {VK_LEFT, VK_LEFT, VK_LEFT, VK_RIGHT, VK_HOME, VK_RIGHT, VK_RIGHT, VK_END};
    for (auto _ : state) {
        state.PauseTiming();
        field.Fill(kFull);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) field.Key(moves[i % 8]);
        state.PauseTiming();
        SendMessage(field.edit, EM_SETSEL, 0, MAKELONG(kFull / 2, kFull / 2));
        platform::PumpMessages();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) field.Key(i % 2 ? VK_DELETE : VK_BACK);
    }
    if (GetWindowTextLength(field.edit) != kFull - 1000) state.SkipWithError("deletions missing");
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_EditKeyBurst)->Unit(benchmark::kMillisecond);

// One repaint of a full field, the caret at the end or at the start.
void BM_EditRepaint(benchmark::State &state) {
    Field field;
    field.Fill(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        InvalidateRect(field.edit, nullptr, FALSE);
        UpdateWindow(field.edit);
    }
}
BENCHMARK(BM_EditRepaint)->Arg(kFull)->Arg(0)->ArgName("caret")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
