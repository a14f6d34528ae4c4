#pragma once
// Lays out a page of settings rows on a canvas: the panel with its frame and title, a scroll view of
// rows 80 units apart (seven and more shown, a scroll bar beside a longer page), and on each row the
// label and the value widget of its table entry. Rows named in `separators` are section headers
// without a bar; moves pass over them.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "menus/settings/BaseSettingMenu.h"


namespace zanvel {

struct SettingsPageLayout {
    glm::vec2 centre{330, 20};
    float width = 1080;
    int shownRows = 9;  // the height of the scroll view, in rows
    float labelFontSize = 30;
};

struct SettingsPagePlan {
    const char* name = "";   // of the page's object
    const char* title = "";  // translated
    std::vector<std::string> options = {};
    std::vector<std::string> separators = {};
    const std::vector<SettingRow>* rows = nullptr;
    // A value label on every row, whatever the table says (pages that show the cursor row's value).
    bool labelOnEveryRow = false;
};

// Builds the page's objects inactive under `canvas`, adds `page` and connects its rows and widgets.
// Table rows whose setting does not exist are left out of the options.
template <class Page>
Page* BuildSettingsPage(engine::Transform* canvas, const SettingsPagePlan& plan, const SettingsPageLayout& layout = {});

// The untyped part of BuildSettingsPage: lays out the objects and connects them to the page.
void LayOutSettingsPage(BaseSettingMenu& page, const SettingsPagePlan& plan, const SettingsPageLayout& layout);
engine::GameObject* CreatePageObject(engine::Transform* canvas, const SettingsPagePlan& plan, const SettingsPageLayout& layout);

// The sprites of an edited row and of a page's two frames.
engine::Sprite EditingRowSprite();
engine::Sprite PreviewFrameSprite();
engine::Sprite FocusedFrameSprite();

template <class Page>
Page* BuildSettingsPage(engine::Transform* canvas, const SettingsPagePlan& plan, const SettingsPageLayout& layout) {
    engine::GameObject* object = CreatePageObject(canvas, plan, layout);
    Page* page = object->AddComponent<Page>();
    LayOutSettingsPage(*page, plan, layout);
    return page;
}

}  // namespace zanvel
