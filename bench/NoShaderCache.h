#pragma once
// Included by a benchmark program that draws through the GL driver: the driver's on-disk shader cache
// is off for the run. The cache's index is one file that every process using the cache maps and
// writes in place, so benchmarks run side by side, or on a disk that is full, could end with a bus
// error there. A run compiles its shaders itself instead, each once, as a run with an empty cache does.
#include <cstdlib>

namespace benchgl {

inline const bool noShaderCache = [] {
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    return true;
}();

}  // namespace benchgl
