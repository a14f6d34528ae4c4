#pragma once
// The keyboard search over song select. Type-ahead mode moves the cursor, with every typed
// character, to the song of lowest name whose chosen field starts with the text; filter mode adds,
// on Enter, a library filter "<field>: <text>" keeping the songs whose field contains it. Tab
// cycles the field; Escape, Enter or a green or red fret close the panel one frame later. While it
// is open the keyboard types here instead of driving the game's actions.
#include <array>
#include <string>
#include <string_view>

#include "Song/SongSearch.h"
#include "engine/Component.h"
#include "render/Image.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class SongEntry;
class SongSelect;

class SongSelectSearch : public engine::Component {
public:
    static constexpr std::array<std::string_view, 7> searchFields = SongSearch::FieldNames;
    static inline int searchFieldIndex = 0;

    // What the keyboard and the frets did in one frame.
    struct FrameInput {
        bool escapeReleased = false;
        bool enterReleased = false;
        bool tabReleased = false;
        bool fretPressed = false;  // green or red of a joined local player
        std::u32string typed;      // in order; 8 and 127 erase, 10 and 13 are ignored
    };

    // Scene values.
    SongSelect* songSelect = nullptr;
    engine::ui::Text *searchText = nullptr, *filterText = nullptr, *pressEnterText = nullptr, *changeSearchText = nullptr;

    bool showingHint = true;
    bool isOpen = false;
    bool textChanged = false;
    bool filterMode = false;

    // The text typed so far (UTF-8; empty while the hint shows).
    const std::string& typedText() const { return typed_; }
    // One frame of the open panel.
    void Step(const FrameInput& input);
    bool closing() const { return closing_; }

    // The field searched first when the setting asks for the one of the sort mode.
    static int FieldForSort(std::string_view sortName);
    // The test of a filter on that field; a field outside the seven matches nothing.
    static SongPredicate FieldPredicate(int field, std::string text, SongSearch::Match match);

    // Yellow, as typed text is shown; grey for the hint.
    static inline const engine::Color typedColor{1.0f, 235 / 255.0f, 4 / 255.0f, 1.0f};
    static inline const engine::Color hintColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowHint();
    void WriteFieldLabel();
    void Type(char32_t character);
    void Erase();
    void RunTypeAhead();
    void AddFilter();
    void Close();
    engine::Routine CloseRoutine();

    std::string typed_;
    bool closing_ = false;
};

}  // namespace zanvel
