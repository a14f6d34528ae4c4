#pragma once
// Marquees for content too wide for its frame. ScrollingRect moves a whole panel left and right with
// pauses at each end; ScrollingText slides one label to its end, pauses and starts again.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "render/Image.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace zanvel {

class ScrollingRect : public engine::Component {
public:
    float scrollSpeed = 40.0f;
    float waitTime = 1.5f;
    engine::ui::RectTransform* contentRect = nullptr;

    // Content back at its start, waiting, moving left.
    void Reset();
    // The content is wider than the frame less 15 units, so it moves.
    bool IsScrolling() const;

    bool waiting() const { return waiting_; }
    bool returning() const { return returning_; }

protected:
    void Awake() override { TakeStart(); }
    void OnEnable() override { Reset(); }
    void Update() override;

private:
    float FrameWidth() const;
    // The content's position when it was first seen (at wake-up, or once the content is set).
    void TakeStart();
    glm::vec2 start_{0.0f};
    bool startTaken_ = false;
    float timer_ = 0.0f;
    bool waiting_ = true;
    bool movingRight_ = false;
    bool returning_ = false;
};

class ScrollingText : public engine::Component {
public:
    float scrollSpeed = 60.0f;
    float waitTime = 1.5f;
    bool alignToRight = false;
    bool autoScroll = false;
    // The label's drawn width; the label's own layout unless a test sets it.
    std::function<float()> measureWidth;

    void SetText(const std::string& text, bool allowScroll);
    void SetTextWithColor(const std::string& text, const engine::Color& colour, bool allowScroll);

    bool scrolling() const { return scrolling_; }
    bool atEnd() const { return atEnd_; }
    engine::ui::Text* label() const { return label_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Measure();
    void ResetPosition();
    float OwnWidth() const;

    engine::ui::Text* label_ = nullptr;
    engine::ui::RectTransform* rect_ = nullptr;
    glm::vec2 start_{0.0f};
    float endX_ = 0.0f;
    float timer_ = 0.0f;
    float textWidth_ = 0.0f;
    bool scrolling_ = false;
    bool atEnd_ = false;
};

}  // namespace zanvel
