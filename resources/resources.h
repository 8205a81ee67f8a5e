// The program's resources: string numbers, and the module that tools/resc compiles from
// quorvane.rc (made of quorvane.rc.in with the version). Register it with RegisterModule to get the instance handle for LoadString.
#pragma once

#include "platform/kernel/resources.h"

inline constexpr UINT IDS_CLASSNAME = 2001;
inline constexpr UINT IDS_MASSPERCENT = 2002;
inline constexpr UINT IDS_MASS = 2003;
inline constexpr UINT IDS_ERROR = 2004;

extern const ModuleResources QuorvaneResources;
