#pragma once
// Tells whether a top-level window was activated by a mouse click. The
// window system does not say why a window became active, and on X11 the
// focus change and the click that caused it arrive in either order, so a
// click counts as the cause when it comes shortly before or after the
// activation (or while a button is still down as the activation arrives).
//
// The click activation is reported before the click itself is handled, as
// the activation of a clicked window comes before its click: whatever the
// report does (a repaint) must not undo what the click draws. A press on an
// inactive window is therefore reported at once, since the toolkit asks for
// the activation of the window a press lands on; the activation that
// follows it is not reported again.

#include <QObject>

#include <cstdint>
#include <functional>

// The rule, on milliseconds of any monotonic clock.
class ClickActivationRule {
public:
    static constexpr std::int64_t kWindowMs = 300;

    // The window became active; true when this was a click's doing and the
    // click has not been reported yet.
    bool Activated(std::int64_t nowMs, bool buttonDown);
    // A mouse button went down in the window, before the window handles it;
    // true when it is the click of an activation: the first press on the
    // inactive window, or a press that completes an activation that was
    // waiting for its click.
    bool ButtonPressed(std::int64_t nowMs, bool windowActive);
    // The window lost the activation, or a key was pressed.
    void Reset();

private:
    std::int64_t reportedPressAt_ = -1;  // a press on the inactive window, reported
    std::int64_t activatedAt_ = -1;      // an activation waiting for its click
};

class QWidget;

// Watches `window` through an application-wide event filter and calls
// `clickActivated` when a click activated it, before that click reaches the
// window's widgets, whichever of the two arrives first. Other activations
// are not reported.
class ClickActivationWatch : public QObject {
public:
    ClickActivationWatch(QWidget* window, std::function<void()> clickActivated);
    ~ClickActivationWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void()> clickActivated_;
    ClickActivationRule rule_;
};
