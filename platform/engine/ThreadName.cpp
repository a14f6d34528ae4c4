/*
 * Keeps each thread's full name in thread-local storage and gives the system a shortened copy.
 */
#include "engine/ThreadName.h"

#include <pthread.h>

namespace engine {

namespace {
thread_local std::string currentName;
constexpr size_t kSystemLimit = 15;
}  // namespace

std::string SystemThreadName(std::string_view name) {
    if (name.size() <= kSystemLimit) return std::string(name);
    // name[cut] is the first byte dropped. With a two-byte character at bytes 14 and 15, the cut
    // moves back to 14.
    size_t cut = kSystemLimit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // inside a character
    return std::string(name.substr(0, cut));
}

void SetCurrentThreadName(std::string_view name) {
    currentName = std::string(name);
    pthread_setname_np(pthread_self(), SystemThreadName(name).c_str());
}

const std::string& CurrentThreadName() { return currentName; }

}  // namespace engine
