/*
 * Fetches a JSON news list and turns it into rows stacked from top to bottom, marking those
 * published after the stored last-read time. FetchNews starts a request and returns; Poll has to
 * be called until it is done, and then parses the answer, builds the rows and resets the
 * selection. Dates are compared as plain time points without a zone, and FormatDate writes the
 * form that ParseDate reads back.
 */
#include "services/NewsFeed.h"

#include <array>
#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "web/WebRequest.h"

namespace zanvel {

namespace {

constexpr std::array<const char*, 12> MonthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::optional<int> ReadNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "07" gives 7, while "12a", " 7" and an empty text give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Year, month and day as written, split at "-"; none without exactly three numbers.
std::optional<std::array<std::string_view, 3>> SplitDate(std::string_view text) {
    std::array<std::string_view, 3> parts;
    for (size_t i = 0; i < 3; ++i) {
        // The third part takes all that is left, so "2024-03-15-1" fails on "15-1". The parts are
        // views into the caller's text, which must outlive them, and they keep leading zeros.
        const size_t dash = i < 2 ? text.find('-') : text.size();
        if (dash == std::string_view::npos) return std::nullopt;
        parts[i] = text.substr(0, dash);
        if (!ReadNumber(parts[i])) return std::nullopt;
        text.remove_prefix(i < 2 ? dash + 1 : dash);
    }
    return parts;
}

// A missing field and one of another type both come back empty, so an item without a date passes
// Parse and is only stopped in BuildRows.
std::string StringField(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::vector<NewsItem>> NewsFeed::Parse(std::string_view json, std::string* error) {
    // Parsed with exceptions off: broken text gives a discarded document, tested below, instead of
    // a throw.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    const auto fail = [error](const char* reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (document.is_discarded()) return fail("not JSON");
    if (!document.is_object() || !document.contains("news") || !document["news"].is_array()) {
        return fail("no \"news\" list");
    }
    std::vector<NewsItem> items;
    for (const nlohmann::json& entry : document["news"]) {
        // One entry of the wrong kind rejects the whole list, not just itself.
        if (!entry.is_object()) return fail("a news item that is not an object");
        items.push_back({StringField(entry, "name"), StringField(entry, "date"), StringField(entry, "excerpt"),
                         StringField(entry, "url")});
    }
    return items;
}

std::optional<NewsFeed::TimePoint> NewsFeed::ParseDate(std::string_view text) {
    // Takes both "2024-03-15 08:30:00" and "2024-03-15T08:30:00". Without a separator the position
    // is npos and substr returns the whole text as the day.
    const size_t space = text.find_first_of(" T");
    std::string_view day = text.substr(0, space);
    const auto parts = SplitDate(day);
    if (!parts) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*ReadNumber((*parts)[0])},
                                           std::chrono::month{static_cast<unsigned>(*ReadNumber((*parts)[1]))},
                                           std::chrono::day{static_cast<unsigned>(*ReadNumber((*parts)[2]))}};
    // Refuses days the calendar lacks, such as 2023-02-30.
    if (!date.ok()) return std::nullopt;
    TimePoint time{std::chrono::sys_days{date}};
    if (space != std::string_view::npos) {
        int hours = 0, minutes = 0, seconds = 0;
        // Copied into a string because sscanf needs a terminating zero, which a view does not
        // promise.
        const std::string clock{text.substr(space + 1)};
        // The clock counts only when all three numbers are read: "08:30" leaves the time at
        // midnight. What follows the seconds, such as a "Z", is ignored.
        if (std::sscanf(clock.c_str(), "%d:%d:%d", &hours, &minutes, &seconds) == 3) {
            time += std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
        }
    }
    return time;
}

std::string NewsFeed::FormatDate(TimePoint time) {
    // Floor rounds down before 1970 too, so the time of day left over is not negative.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{time - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

NewsFeed::TimePoint NewsFeed::GetLastReadDate() {
    const std::string stored = engine::PlayerPrefs::GetString(LastReadKey, DefaultLastRead);
    if (const auto time = ParseDate(stored)) return *time;
    // Reached when the stored text cannot be read. DefaultLastRead must itself be a readable date,
    // because the result is dereferenced unchecked.
    return *ParseDate(DefaultLastRead);
}

std::vector<NewsRow> NewsFeed::BuildRows(const std::vector<NewsItem>& items, TimePoint lastRead,
                                         const TitleHeight& titleHeight, float fontSize) {
    std::vector<NewsRow> rows;
    float offset = 0;
    for (const NewsItem& item : items) {
        const auto parts = SplitDate(item.date);
        const auto published = ParseDate(item.date);
        if (!parts || !published) {
            engine::Debug::LogWarning("News item \"" + item.name + "\" has a date that cannot be read: \"" + item.date + "\"");
            // Ends the list here: the rows before the unreadable date are kept, and the items
            // after it are dropped even if their dates are good.
            break;
        }
        NewsRow row;
        const int month = *ReadNumber((*parts)[1]);
        // Uses the day and year as written, so "2024-03-05" becomes "05 Mar, 2024".
        row.dateText = std::string((*parts)[2]) + " " + MonthAbbreviations[static_cast<size_t>(month - 1)] + ", " +
                       std::string((*parts)[0]);
        row.title = item.name;
        row.url = item.url;
        // An item dated exactly at the last reading is not new. A date without a clock counts as
        // midnight, so news of the same day is not new to a player who read at 10:00.
        row.isNew = *published > lastRead;
        row.top = offset;
        // More than one and a half font sizes means the title has wrapped: at font size 20 the
        // limit is 30.
        row.height = titleHeight(item.name) > 1.5f * fontSize ? TallRowHeight : ShortRowHeight;
        // Positions run downwards from 0, so the second row's top is minus the first row's height.
        offset -= row.height;
        rows.push_back(std::move(row));
    }
    return rows;
}

void NewsFeed::FetchNews() {
    // Does nothing once rows are built, while a request is running or without an address. The
    // empty test also has to come before back() below.
    if (built_ || request_ || serviceAddress.empty()) return;
    std::string address = serviceAddress;
    if (address.back() != '/') address += '/';
    request_ = engine::WebRequest::Get(address + NewsPath);
    request_->SetTimeout(15);
    request_->SetMaxBodyBytes(MaxDocumentBytes);
    request_->SendWebRequest();
}

void NewsFeed::Poll() {
    if (!request_ || !request_->isDone()) return;
    // Taken out of the member first, so that whichever way this ends no request counts as running
    // and FetchNews can try again.
    const std::shared_ptr<engine::WebRequest> request = std::move(request_);
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning("Could not fetch the news: " + request->error());
        return;
    }
    std::string error;
    const auto items = Parse(request->text(), &error);
    if (!items) {
        engine::Debug::LogWarning("The news could not be read: " + error);
        return;
    }
    rows_ = BuildRows(*items, GetLastReadDate(), titleHeight, fontSize);
    engine::Debug::Log("News fetched: " + std::to_string(items->size()) + " items");
    selectedIndex_ = 0;
    // Scroll position 1 is the top of the list, 0 the bottom.
    scrollPosition_ = 1;
    // An empty list does not count as built, so a later FetchNews asks again.
    built_ = !items->empty();
}

void NewsFeed::SelectItem(int index) {
    const int count = GetItemCount();
    if (index < 0 || index >= count) return;
    selectedIndex_ = index;
    // Spreads the items evenly from 1 to 0: of five items, index 1 gives 0.75 and index 4 gives 0.
    // A single item stays at 1, which also avoids dividing by zero.
    scrollPosition_ = count > 1 ? 1.0f - static_cast<float>(index) / static_cast<float>(count - 1) : 1.0f;
}

bool NewsFeed::OpenItemUrl(int index) const {
    if (index < 0 || index >= GetItemCount()) return false;
    return engine::Application::OpenURL(rows_[static_cast<size_t>(index)].url);
}

void NewsFeed::MarkNewsRead(TimePoint now) {
    engine::PlayerPrefs::SetString(LastReadKey, FormatDate(now));
    // The marks were worked out when the rows were built, so storing the new date alone would
    // leave them showing.
    for (NewsRow& row : rows_) row.isNew = false;
}

}  // namespace zanvel
