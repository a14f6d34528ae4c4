#pragma once
// Included by a benchmark program whose code logs: the game's log is switched off before the
// benchmarks run, so stdout carries benchmark output alone (and --benchmark_format=json parses).
#include <memory>

#include "engine/Debug.h"

namespace benchlog {

inline const bool quiet = [] {
    auto logger = std::make_shared<engine::Logger>(engine::Debug::defaultHandler());
    logger->SetLogEnabled(false);
    engine::Debug::SetLogger(std::move(logger));
    return true;
}();

}  // namespace benchlog
