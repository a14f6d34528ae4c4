#pragma once
// The "Credits" scene: the translated credits text on the menu backdrop, scrolling up from under the
// title, with a line at the bottom saying how to speed up or leave.
namespace zanvel {

class CreditsScene {
public:
    static void Register();
    static void Build();
};

}  // namespace zanvel
