#pragma once
// A small list menu over song select: jumps to a section header of the sorted library, chooses the
// sort, or chooses a list filter. Sections mode draws the library's groups directly; the other
// modes show option texts.
#include <string>
#include <vector>

#include "menus/BaseMenu.h"

namespace zanvel {

class SongSelect;

class SectionBrowser : public BaseMenu {
public:
    enum class Mode { Sections, Sort, Filter, Options };
    static inline const std::vector<std::string> optionNames{"Sort Options", "Filter Options"};

    SongSelect* songSelect = nullptr;
    Mode mode = Mode::Sections;
    bool drumMenuMode = false;

    void OpenSections(int index, bool drumMenu);
    void OpenSortOptions(bool drumMenu);
    void OpenFilterOptions(bool drumMenu);
    void OpenOptions(bool drumMenu);
    void Refresh();
    void Hide();
    bool IsOpen() const;

    // The fixed filter names, with the library's other active filters inserted after the first two.
    static std::vector<std::string> BuildFilterOptions();

    void MoveDown() override;
    void MoveUp() override;
    void Cancel() override;
    void OnGreenReleased() override;
    void OnYellowReleased() override;
    void OnOrangeReleased() override;
    void ComputeWindow() override;
    void RefreshRows() override;
    int OptionCount() const override;

private:
    void Show(Mode newMode, bool drumMenu);
    void Choose();
    bool CanMove() const;
};

}  // namespace zanvel
