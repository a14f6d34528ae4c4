/*
 * Two marquees for content too wide for its frame, both moved by frame time in Update with pauses
 * of waitTime. ScrollingRect swings its content to both sides of where it started, while
 * ScrollingText runs left to its end and then jumps back.
 */
#include "menus/Marquees.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {
// The rectangle of a marquee's frame and content is the object's own.
float WidthOf(const engine::ui::RectTransform* rect) { return rect ? rect->rect().width : 0.0f; }
}  // namespace

// Taken once and kept: taking it again in mid-scroll would make the shifted position the new
// centre.
void ScrollingRect::TakeStart() {
    if (startTaken_ || !contentRect) return;
    start_ = contentRect->anchoredPosition;
    startTaken_ = true;
}

float ScrollingRect::FrameWidth() const { return WidthOf(gameObject()->GetComponent<engine::ui::RectTransform>()); }

// Scrolling begins 15 units before the content fills the frame: in a frame of 215, content of 201
// already moves.
bool ScrollingRect::IsScrolling() const { return contentRect && WidthOf(contentRect) > FrameWidth() - 15.0f; }

void ScrollingRect::Reset() {
    TakeStart();
    if (contentRect) contentRect->anchoredPosition = start_;
    waiting_ = true;
    movingRight_ = false;
    returning_ = false;
    timer_ = 0.0f;
}

void ScrollingRect::Update() {
    TakeStart();
    if (!IsScrolling()) return;
    const float dt = engine::Time::deltaTime();
    if (waiting_) {
        if (timer_ >= waitTime) {
            waiting_ = false;
            timer_ = 0.0f;
        } else {
            timer_ += dt;
        }
        return;
    }
    glm::vec2 p = contentRect->anchoredPosition;
    p.x += (movingRight_ ? 1.0f : -1.0f) * scrollSpeed * dt;
    p.y = start_.y;
    contentRect->anchoredPosition = p;
    if (returning_) {
        if (p.x <= start_.x) {
            returning_ = false;
            waiting_ = true;
        }
        return;
    }
    // Half the overhang on each side: content of 300 in a frame of 215 gives (300 - 200) / 2 = 50,
    // so from x = 0 it goes to -50, then 50, then back to 0.
    const float excess = (WidthOf(contentRect) - (FrameWidth() - 15.0f)) / 2.0f;
    if (!movingRight_ && p.x <= start_.x - excess) {
        waiting_ = true;
        movingRight_ = true;
    } else if (movingRight_ && p.x >= start_.x + excess) {
        // With movingRight_ off, the last leg runs left and stops at the start instead of at the
        // far left.
        returning_ = true;
        waiting_ = true;
        movingRight_ = false;
    }
}

void ScrollingText::Awake() {
    label_ = gameObject()->GetComponent<engine::ui::Text>();
    rect_ = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!label_ || !rect_) {
        gameObject()->SetActive(false);
        return;
    }
    start_ = rect_->anchoredPosition;
}

float ScrollingText::OwnWidth() const { return WidthOf(rect_); }

void ScrollingText::Measure() {
    if (!label_) return;
    const float rendered = measureWidth ? measureWidth() : label_->renderedWidth();
    // 40 units of the rendered width are not counted: 540 rendered gives 500, and in a box of 300
    // the left-aligned text travels 200.
    textWidth_ = rendered - 40.0f;
    scrolling_ = textWidth_ > OwnWidth();
    endX_ = alignToRight ? 0.0f : start_.x - (textWidth_ - OwnWidth());
}

void ScrollingText::ResetPosition() {
    if (!rect_) return;
    if (!scrolling_) {
        rect_->anchoredPosition = start_;
        return;
    }
    const float x = alignToRight ? start_.x + (textWidth_ - OwnWidth()) : start_.x;
    rect_->anchoredPosition = {x, start_.y};
    timer_ = 0.0f;
    atEnd_ = false;
}

void ScrollingText::SetText(const std::string& text, bool allowScroll) {
    if (!label_) return;
    label_->text = text;
    Measure();
    // Measure decides by width alone, so the caller's veto has to come after it and before the
    // position is reset.
    scrolling_ = scrolling_ && allowScroll;
    ResetPosition();
}

void ScrollingText::SetTextWithColor(const std::string& text, const engine::Color& colour, bool allowScroll) {
    if (label_) label_->color = colour;
    SetText(text, allowScroll);
}

void ScrollingText::OnEnable() {
    ResetPosition();
    if (autoScroll) Measure();
}

void ScrollingText::Update() {
    if (!scrolling_ || !rect_) return;
    const float dt = engine::Time::deltaTime();
    timer_ += dt;
    if (atEnd_) {
        // The reset also zeroes the timer, so the text waits again at its start before moving.
        if (timer_ >= waitTime) ResetPosition();
        return;
    }
    if (timer_ < waitTime) return;
    glm::vec2 p = rect_->anchoredPosition;
    p.x -= scrollSpeed * dt;
    if (p.x <= endX_) {
        // Clamped, so a long frame cannot carry the text past its end.
        p.x = endX_;
        atEnd_ = true;
        timer_ = 0.0f;
    }
    rect_->anchoredPosition = p;
}

}  // namespace zanvel
