// quorvane on a web page: the calculator window with the web backend, started as the platform's
// start-up would; the page is told when the program has ended.
#include "platform/web/web.h"
#include "resources/resources.h"
#include "ui/calculator.h"

int main() {
    platform::web::Install();
    char commandLine[] = "";
    // No page knows of another: each one is the first instance of the program.
    int code = WinMain(RegisterModule(QuorvaneResources), 0, commandLine, SW_SHOWNORMAL);
    platform::web::Ended(code);
    return code;
}
