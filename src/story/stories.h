// The stories of Nubolandia, one value each (console/story.h says what a story
// holds): the games tell one, the tools and the checks walk either.
#pragma once

#include "console/story.h"

// In Spanish, its text in ISO-8859-1 or in UTF-8, as its build says.
namespace es {
extern const Story nubolandia;
}

// In English, its text in US-ASCII.
namespace en {
extern const Story nubolandia;
}
