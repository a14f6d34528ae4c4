#pragma once
// Swaps song select's button tips between the normal tips and the tips of building a set list: the
// same labels, each given the translation of its key from one list or the other.
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace zanvel {

class SetlistTipSwitcher {
public:
    std::vector<engine::ui::Text*> textObjects;
    std::vector<std::string> normalTips;
    std::vector<std::string> setlistTips;

    void ShowNormalTips() const { Show(normalTips); }
    void ShowSetlistTips() const { Show(setlistTips); }

private:
    void Show(const std::vector<std::string>& keys) const;
};

}  // namespace zanvel
