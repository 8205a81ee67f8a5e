// Everything the window code of the program calls, in one include.
#pragma once

#include "platform/controls/constants.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/procinstance.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/strings.h"
#include "platform/kernel/types.h"
#include "platform/user/constants.h"
#include "platform/user/user.h"
