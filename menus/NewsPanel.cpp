/*
 * Polls the feed each frame and rewrites a fixed set of row widgets from its current state. No row
 * remembers its item, so new items and a moved selection show up at the next update without
 * further bookkeeping.
 */
#include "menus/NewsPanel.h"

#include "menus/MenuSkin.h"
#include "engine/GameObject.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

void NewsPanel::Update() {
    feed.Poll();
    const auto& items = feed.rows();
    if (group) group->alpha = items.empty() ? 0.0f : 1.0f;
    // The rows shown follow the selection so that it is always in view.
    const int first = std::max(0, feed.selectedIndex() - static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // With 5 rows and item 7 selected, first is 3 and the rows show items 3 to 7; up to item 4
        // the list stays at the top.
        const int item = first + static_cast<int>(i);
        // Guards the item lookups below; a row past the last item gets empty texts and no marker.
        const bool exists = item < static_cast<int>(items.size());
        const bool selected = exists && feed.highlighted() && item == feed.selectedIndex();
        const engine::Color text = selected ? MenuSkin::SelectedText : MenuSkin::Text;
        if (row.bar) row.bar->color = selected ? MenuSkin::SelectedBar : MenuSkin::UnselectedBar;
        if (row.date) {
            row.date->text = exists ? items[static_cast<size_t>(item)].dateText : std::string();
            row.date->color = selected ? MenuSkin::SelectedText : MenuSkin::Tip;
        }
        if (row.title) {
            // Shown as plain text: markup in a downloaded title is not interpreted.
            row.title->text = exists ? items[static_cast<size_t>(item)].title : std::string();
            row.title->color = text;
        }
        if (row.marker) row.marker->gameObject()->SetActive(exists && items[static_cast<size_t>(item)].isNew);
    }
}

}  // namespace zanvel
