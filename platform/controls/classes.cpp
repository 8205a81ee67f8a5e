// The layer's own window classes, registered on first use of the window services.
#include "platform/controls/builtin_classes.h"
#include "platform/controls/common.h"

namespace platform {

// Registers the four classes once per process; the flag is set before the first registration, so
// any later call returns at once.
void RegisterBuiltInClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    // Fills only the name, style, procedure and background; every other field keeps its default.
    auto add = [](const char *name, UINT style, WindowProcedure procedure, HBRUSH background) {
        WindowClass windowClass;
        windowClass.name = name;
        windowClass.style = style;
        windowClass.procedure = ProcedureAddress(procedure);
        windowClass.background = background;
        RegisterSystemClass(windowClass);
    };
    // CS_DBLCLKS lets the field receive WM_LBUTTONDBLCLK, which it uses to select a word.
    add("edit", CS_DBLCLKS, EditProcedure, 0);
    add("button", 0, ButtonProcedure, 0);
    add("static", 0, StaticProcedure, 0);
    add("#32770", 0, DialogClassProcedure, static_cast<HBRUSH>(COLOR_WINDOW + 1));
}

} // namespace platform
