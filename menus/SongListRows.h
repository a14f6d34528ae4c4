#pragma once
// The rows of the song list: a fixed pool made once, whatever the size of the library, each with
// its background, title and subtitle marquees, two further labels and an image recoloured by the
// highlight, the collapse arrow of header rows and the score badge of the row's song.
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace zanvel {

class ScrollingText;
struct ScoreRecord;

// The score badge inside a row: stars (at most 7 shown), then the percentage or the full-combo mark.
class SongSelectPanel : public engine::Component {
public:
    static constexpr int MaxStarsShown = 7;

    engine::ui::Image* star = nullptr;
    engine::ui::Text* percentText = nullptr;
    engine::ui::Text* starCount = nullptr;
    engine::ui::Image* FCImage = nullptr;

    void ShowScore(const ScoreRecord& record);
    void ClearScore();
};

struct SongListRow {
    engine::ui::Image* background = nullptr;
    engine::ui::Text* title = nullptr;
    ScrollingText* titleScroller = nullptr;
    engine::ui::Text* subtitle = nullptr;
    ScrollingText* subtitleScroller = nullptr;
    engine::ui::Text* label3 = nullptr;
    engine::ui::Text* label4 = nullptr;
    engine::ui::Image* image3 = nullptr;
    engine::ui::Image* arrow = nullptr;
    SongSelectPanel* panel = nullptr;
};

}  // namespace zanvel
