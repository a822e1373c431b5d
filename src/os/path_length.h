#pragma once

#include <cstddef>

// The room a listed file's path may take, terminator included: 260 on
// Windows, where the narrow file functions stop; PATH_MAX natively, where a
// Windows limit would cut real paths. A longer path is left out, never cut.
size_t maxPathLength();
