#pragma once
// Why a song package could not be opened or read. The scan lists packages by kind in its bad-song
// report, so a file of a foreign layout is told apart from one of ours that is damaged.
#include <stdexcept>
#include <string>

namespace zanvel {

enum class SongPackageErrorKind {
    Overflow,           // the header words give no valid length, or a size or offset leaves the 64-bit range
    SizeTooSmall,       // an entry region too small for its header or for the length it states
    UnsupportedFormat,  // another package layout that uses the same file extension
    Damaged,            // truncated file, a region past the end, bad deflate data, a bad count or string
};

class SongPackageError : public std::runtime_error {
public:
    SongPackageError(SongPackageErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    SongPackageErrorKind Kind() const { return kind_; }

    static SongPackageError Overflow() {
        return {SongPackageErrorKind::Overflow, "Arithmetic operation resulted in an overflow."};
    }
    static SongPackageError SizeTooSmall() {
        return {SongPackageErrorKind::SizeTooSmall, "size too small (Parameter 'size')"};
    }
    static SongPackageError Damaged(const std::string& what) { return {SongPackageErrorKind::Damaged, what}; }

private:
    SongPackageErrorKind kind_;
};

}  // namespace zanvel
