/*
 * Keeps one process-wide culture, a collator paired with a date format, and answers sort keys,
 * comparisons and date texts from it. Setting a culture builds a new pair and swaps it in whole.
 * Every public method takes the same lock before touching the pair, so no call sees it replaced
 * halfway through.
 */
#include "Song/LibraryCulture.h"

#include <mutex>

#include <unicode/coll.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace zanvel {

namespace {

struct Culture {
    std::unique_ptr<icu::Collator> collator;
    std::unique_ptr<icu::SimpleDateFormat> dateFormat;
};

Culture Make(const icu::Locale& locale, const std::string& timeZone) {
    Culture culture;
    UErrorCode status = U_ZERO_ERROR;
    culture.collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !culture.collator) {
        // ICU calls do nothing when handed a failed status, so it is cleared before the root
        // collation is tried, and again before the date format.
        status = U_ZERO_ERROR;
        culture.collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    status = U_ZERO_ERROR;
    culture.dateFormat = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("MMMM dd, yyyy"), locale, status);
    if (U_FAILURE(status)) culture.dateFormat.reset();
    // The format adopts the zone object and deletes it later. An empty name leaves the default
    // zone in place.
    if (culture.dateFormat && !timeZone.empty())
        culture.dateFormat->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    return culture;
}

// Held around each use of Current(). It is not recursive, so a method holding it must not call
// another public one.
std::mutex cultureLock;
Culture& Current() {
    static Culture culture = Make(icu::Locale::getDefault(), {});
    return culture;
}

icu::UnicodeString Unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

void LibraryCulture::Set(const std::string& locale, const std::string& timeZone) {
    std::lock_guard lock(cultureLock);
    Current() = Make(icu::Locale(locale.c_str()), timeZone);
}

void LibraryCulture::UseDefault() {
    std::lock_guard lock(cultureLock);
    Current() = Make(icu::Locale::getDefault(), {});
}

std::string LibraryCulture::CollationKey(std::string_view text) {
    std::lock_guard lock(cultureLock);
    const icu::UnicodeString unicode = Unicode(text);
    // Most of the work fits one call: a key needing 90 bytes makes the first call return 90, the
    // buffer grows to that, and the second call fills it.
    std::string key(64, '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(key.data());
    std::int32_t length = Current().collator->getSortKey(unicode, bytes, static_cast<std::int32_t>(key.size()));
    if (length > static_cast<std::int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(length));
        bytes = reinterpret_cast<std::uint8_t*>(key.data());
        length = Current().collator->getSortKey(unicode, bytes, length);
    }
    key.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return key;
}

int LibraryCulture::Compare(std::string_view a, std::string_view b) {
    std::lock_guard lock(cultureLock);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        Current().collator->compareUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
                                        icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
    // If the collation fails, byte order still gives a usable sign.
    if (U_FAILURE(status)) return a.compare(b);
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

std::string LibraryCulture::FormatDate(std::chrono::system_clock::time_point moment) {
    std::lock_guard lock(cultureLock);
    std::string out;
    if (!Current().dateFormat) return out;
    // ICU counts time in milliseconds since the Unix epoch, so 90.5 seconds becomes 90500.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
    icu::UnicodeString text;
    Current().dateFormat->format(static_cast<UDate>(ms), text);
    text.toUTF8String(out);
    return out;
}

}  // namespace zanvel
