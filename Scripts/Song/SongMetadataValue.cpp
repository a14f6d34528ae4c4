/*
 * Builds metadata values and the derived texts that sort, search and group them. Create picks the
 * class, stores the text and runs the virtual ComputeSortKey, which sets SearchText first and
 * derives SortKey from it. Upper-cased copies of both then serve CompareTo, StartsWith and
 * Contains. Nothing refreshes the derived texts, so changing text or SortKey afterwards leaves
 * them stale.
 */
#include "Song/SongMetadataValue.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "StrikeCore/InvariantText.h"
#include "StrikeCore/StringUtils.h"

namespace zanvel {

using StrikeCore::StringUtils;

std::shared_ptr<SongMetadataValue> SongMetadataValue::Create(MetadataKind kind, std::string_view text, std::int32_t index) {
    std::shared_ptr<SongMetadataValue> value;
    switch (kind) {
        case MetadataKind::Name: value.reset(new SongNameMetadataValue()); break;
        case MetadataKind::Year: value.reset(new YearMetadataValue()); break;
        case MetadataKind::Artist:
        case MetadataKind::Album:
        case MetadataKind::Genre: value.reset(new TitleMetadataValue()); break;
        case MetadataKind::Charter:
        // The base constructor is protected, so std::make_shared could not call it; this static
        // member can.
        case MetadataKind::Playlist: value.reset(new SongMetadataValue()); break;
        default: return nullptr;
    }
    value->text = StringUtils::ReplaceColorNames(text);
    value->index = index;
    value->kind = kind;
    // Runs after text is set and outside the constructor, where a virtual call would not reach the
    // derived override.
    value->ComputeSortKey();
    // Folded only now, because an override replaces the SortKey that the base version set.
    value->sortFolded_ = ToUpperInvariant(value->SortKey);
    return value;
}

std::string SongMetadataValue::StripArticle(std::string_view text) {
    // "A " therefore stays whole, while "The " passes this check and comes out empty.
    if (text.size() <= 2) return std::string(text);
    // The articles are ASCII, and no other character upper-cases to their letters, so comparing
    // ASCII letters without case is the same as comparing upper-cased texts.
    const auto sameLetters = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
            const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
            return upper(x) == upper(y);
        });
    };
    // The trailing space keeps "Another" intact. At most one article goes: "The A Team" becomes "A
    // Team".
    for (std::string_view article : {"A ", "An ", "The "}) {
        if (text.size() >= article.size() && sameLetters(text.substr(0, article.size()), article))
            return std::string(text.substr(article.size()));
    }
    return std::string(text);
}

std::string SongMetadataValue::ToUpperInvariant(std::string_view text) {
    std::string out;
    // ASCII, most metadata, upper-cases byte by byte exactly as the root locale does.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.resize(text.size());
        std::transform(text.begin(), text.end(), out.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        return out;
    }
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

void SongMetadataValue::ComputeSortKey() {
    SearchText = StringUtils::StripTags(LowerText());
    SortKey = SearchText;
    searchFolded_ = ToUpperInvariant(SearchText);
}

int SongMetadataValue::CompareTo(const SongMetadataValue& other) const {
    // A plain comparison would put an empty key first. Here the result is 1 when only this key is
    // empty, -1 when only the other is, and 0 when both are.
    if (SortKey.empty() || other.SortKey.empty()) return SortKey.empty() == other.SortKey.empty() ? 0 : (SortKey.empty() ? 1 : -1);
    return sortFolded_.compare(other.sortFolded_);
}

const std::string& SongMetadataValue::LowerText() const {
    if (!lowerText_) lowerText_ = StrikeCore::InvariantText::ToLower(text);
    return *lowerText_;
}

const std::string& SongMetadataValue::UpperText() const {
    if (!upperText_) upperText_ = ToUpperInvariant(text);
    return *upperText_;
}

bool SongMetadataValue::StartsWith(std::string_view query) const {
    // The query is folded like the stored text, so either may come in any case. An empty query
    // matches every value.
    return searchFolded_.starts_with(ToUpperInvariant(query));
}

bool SongMetadataValue::Contains(std::string_view query) const {
    return searchFolded_.find(ToUpperInvariant(query)) != std::string::npos;
}

void TitleMetadataValue::ComputeSortKey() {
    SongMetadataValue::ComputeSortKey();
    // SearchText keeps the article, so a search can still match it in a title that sorts without
    // it.
    SortKey = StripArticle(SearchText);
}

std::string SongNameMetadataValue::GroupText() const {
    if (SortKey.empty()) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(SortKey.data());
    std::int32_t end = 0;
    // Moves end past one whole UTF-8 character, so a key starting with "ü" gives both of its bytes
    // rather than half a character.
    U8_FWD_1(bytes, end, static_cast<std::int32_t>(SortKey.size()));
    return SortKey.substr(0, static_cast<std::size_t>(end));
}

void YearMetadataValue::ComputeSortKey() {
    SongMetadataValue::ComputeSortKey();
    SortKey = StringUtils::ExtractYear(SearchText);
}

}  // namespace zanvel
