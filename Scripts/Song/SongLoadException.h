#pragma once
// A song folder or package that threw while the scan handled it, with what it threw.
#include <exception>
#include <stdexcept>
#include <string>

namespace zanvel {

class SongLoadException : public std::runtime_error {
public:
    SongLoadException(const std::string& path, std::exception_ptr inner)
        : std::runtime_error("Encountered exception while attempting to load " + path), inner_(std::move(inner)) {}

    const std::exception_ptr& inner() const { return inner_; }
    // One line for errors.txt: the message and the inner exception's type and message.
    std::string Describe() const;

private:
    std::exception_ptr inner_;
};

}  // namespace zanvel
