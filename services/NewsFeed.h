#pragma once
// The news panel of the main menu: a small JSON document of news items fetched from the game's web
// service, one row per item (date, title, a marker on items published since the news was last
// opened), a selection the main menu moves, and opening an item's link in the system browser.
//
// Nothing is fetched without a service address. The document is only ever read as data: titles are
// shown as plain text and a link is handed to the browser only when it is an http or https address.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WebRequest;
}

namespace zanvel {

struct NewsItem {
    std::string name;
    std::string date;  // year-month-day, e.g. 2022-11-13
    std::string excerpt;
    std::string url;
};

struct NewsRow {
    std::string dateText;  // "13 Nov, 2022"
    std::string title;
    std::string url;
    bool isNew = false;
    float top = 0;  // 0 or negative: the rows stack down from the first
    float height = 0;
};

class NewsFeed {
public:
    static constexpr float TallRowHeight = 120;
    static constexpr float ShortRowHeight = 90;
    static constexpr const char* NewsPath = "json/news.json";
    static constexpr const char* LastReadKey = "news-date";
    static constexpr const char* DefaultLastRead = "2022-11-13";
    // A news document is a few kilobytes; anything far larger is refused rather than kept.
    static constexpr std::uint64_t MaxDocumentBytes = 1 << 20;

    using TimePoint = std::chrono::sys_seconds;
    // How tall a title would be drawn; more than 1.5 font sizes is a title on two lines.
    using TitleHeight = std::function<float(const std::string& title)>;

    // The items of a document; none (and the reason in `error`) when it is not a news document.
    static std::optional<std::vector<NewsItem>> Parse(std::string_view json, std::string* error = nullptr);
    // The rows of the items in order; a date that does not read as three numbers ends the list there.
    static std::vector<NewsRow> BuildRows(const std::vector<NewsItem>& items, TimePoint lastRead,
                                          const TitleHeight& titleHeight, float fontSize);
    // "2023-02-05" as a point in time; none for anything else. A time of day after the date is read too.
    static std::optional<TimePoint> ParseDate(std::string_view text);
    static std::string FormatDate(TimePoint time);

    // The time the news was last opened, from the preference store.
    static TimePoint GetLastReadDate();

    // The web service address the document comes from ("https://host/"); empty fetches nothing.
    std::string serviceAddress;
    TitleHeight titleHeight = [](const std::string&) { return 0.0f; };
    float fontSize = 28;

    // Starts the download unless the rows are built or one is running.
    void FetchNews();
    // Takes a finished download: on an error it is logged and the panel stays as it was.
    void Poll();
    bool fetching() const { return request_ != nullptr; }
    bool built() const { return built_; }
    const std::vector<NewsRow>& rows() const { return rows_; }
    int GetItemCount() const { return static_cast<int>(rows_.size()); }

    int selectedIndex() const { return selectedIndex_; }
    // Ignored for an index outside the rows.
    void SelectItem(int index);
    // 1 at the top, 0 at the bottom, following the selection.
    float scrollPosition() const { return scrollPosition_; }
    void SetItemHighlight(bool selected) { highlighted_ = selected; }
    bool highlighted() const { return highlighted_; }
    // Opens the item's link in the browser; false when there is no such item or the link is refused.
    bool OpenItemUrl(int index) const;
    // Stores `now` as the time the news was last read and hides every marker.
    void MarkNewsRead(TimePoint now);

private:
    std::shared_ptr<engine::WebRequest> request_;
    std::vector<NewsRow> rows_;
    bool built_ = false;
    bool highlighted_ = false;
    int selectedIndex_ = 0;
    float scrollPosition_ = 1;
};

}  // namespace zanvel
