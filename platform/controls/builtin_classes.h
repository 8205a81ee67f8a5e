// The seam between the window manager (platform/user) and its built-in window classes
// (platform/controls): the one header of the controls that the window manager includes. The
// controls themselves are window procedures that the window manager reaches only through their
// registered classes.
#pragma once

// The controls' styles, messages and notification codes, which the dialog manager sends and the
// message trace names.
#include "platform/controls/constants.h"

namespace platform {

// Registers "edit", "button", "static" and the dialog class for every module; on the first use
// of the window services, once.
void RegisterBuiltInClasses();

} // namespace platform
