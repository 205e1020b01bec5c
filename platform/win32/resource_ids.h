// Resource numbers shared by the resource script and the code that loads
// them. Plain macros: the resource compiler reads this file too.
#pragma once

#define HUEVANE_ICON_RESOURCE 1
