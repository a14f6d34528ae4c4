/*
 * Describes a failed song load as text, rethrowing the stored exception because an exception_ptr
 * reveals its type and message only that way.
 */
#include "Song/SongLoadException.h"

#include <cxxabi.h>

#include <memory>
#include <typeinfo>

namespace zanvel {

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}
}  // namespace

std::string SongLoadException::Describe() const {
    std::string line = TypeName(typeid(*this)) + ": " + what();
    if (!inner_) return line;
    try {
        std::rethrow_exception(inner_);
    } catch (const std::exception& inner) {
        line += " ---> " + TypeName(typeid(inner)) + ": " + inner.what();
    } catch (...) {
        // Something not derived from std::exception carries no message to add.
        line += " ---> unknown exception";
    }
    return line;
}

}  // namespace zanvel
