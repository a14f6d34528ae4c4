#pragma once
// A metadata text shared by every song with the same text of one kind, with the keys the library
// sorts, searches and groups by. Each kind has its own sort key and group header rules.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zanvel {

enum class MetadataKind : std::int32_t { Name = 0, Artist = 1, Album = 2, Genre = 3, Year = 4, Charter = 5, Playlist = 6 };
inline constexpr int MetadataKindCount = 7;

class SongMetadataValue {
public:
    std::string text;        // colour names replaced by colour texts
    std::string SortKey;
    std::string SearchText;  // lower case, without markup
    std::int32_t index = 0;  // position in its kind's table of the library
    MetadataKind kind = MetadataKind::Charter;

    virtual ~SongMetadataValue() = default;

    // The value class of the kind: Name, Year, the title kinds (Artist, Album, Genre) or the base
    // (Charter, Playlist). Null for a kind outside the seven.
    static std::shared_ptr<SongMetadataValue> Create(MetadataKind kind, std::string_view text, std::int32_t index);
    // A leading "A ", "An " or "The " (any case) is removed from texts longer than two characters.
    static std::string StripArticle(std::string_view text);

    // Sort keys compared ordinally ignoring case; an empty key sorts after any other.
    virtual int CompareTo(const SongMetadataValue& other) const;
    // SortKey upper-cased: the text CompareTo compares when both keys are set.
    const std::string& SortFolded() const { return sortFolded_; }
    // SearchText upper-cased: what StartsWith and Contains look in.
    const std::string& SearchFolded() const { return searchFolded_; }
    virtual std::string GroupText() const { return text; }

    const std::string& LowerText() const;
    const std::string& GroupKey() const { return LowerText(); }
    const std::string& UpperText() const;
    // On SearchText, ordinal, ignoring case.
    bool StartsWith(std::string_view query) const;
    bool Contains(std::string_view query) const;

    // Simple upper-case mapping of each character, the same in every locale; the form in which
    // texts are compared without regard to case.
    static std::string ToUpperInvariant(std::string_view text);

protected:
    SongMetadataValue() = default;
    virtual void ComputeSortKey();

private:
    mutable std::optional<std::string> lowerText_;
    mutable std::optional<std::string> upperText_;
    std::string searchFolded_;
    std::string sortFolded_;  // SortKey upper-cased once, so comparing names allocates nothing
};

// Artist, Album and Genre: sorted without a leading article, grouped by the upper-case text.
class TitleMetadataValue : public SongMetadataValue {
public:
    std::string GroupText() const override { return UpperText(); }

protected:
    void ComputeSortKey() override;
};

// Name: grouped by the first character of the sort key.
class SongNameMetadataValue : public TitleMetadataValue {
public:
    std::string GroupText() const override;
};

// Year: sorted and grouped by the year found in the text.
class YearMetadataValue : public SongMetadataValue {
public:
    std::string GroupText() const override { return SortKey.empty() ? "Unknown Year" : SortKey; }

protected:
    void ComputeSortKey() override;
};

}  // namespace zanvel
