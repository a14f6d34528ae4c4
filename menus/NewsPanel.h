#pragma once
// The main menu's news panel: the feed's rows drawn as date and title labels, the selected row on a
// light bar while the news list has the menu's input, and a wiggling exclamation mark on unread items. The feed is
// fetched when the panel is shown and not built yet; the menu never waits for it. Until there is news
// to show (offline, or no address set) the panel is not drawn at all.
#include <vector>

#include "engine/Component.h"
#include "services/NewsFeed.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace zanvel {

class NewsPanel : public engine::Component {
public:
    struct Row {
        engine::ui::Image* bar = nullptr;
        engine::ui::Text* date = nullptr;
        engine::ui::Text* title = nullptr;
        engine::ui::Image* marker = nullptr;
    };

    NewsFeed feed;
    std::vector<Row> rows;
    // The whole panel, shown only while the feed has items.
    engine::ui::CanvasGroup* group = nullptr;

protected:
    void OnEnable() override { feed.FetchNews(); }
    void Update() override;
};

}  // namespace zanvel
