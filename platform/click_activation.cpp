#include "platform/click_activation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

bool ClickActivationRule::Activated(std::int64_t nowMs, bool buttonDown)
{
    // The press reported on the inactive window was this activation's click
    // (a button still down means the same press).
    const bool clickReported =
        reportedPressAt_ >= 0 && (buttonDown || nowMs - reportedPressAt_ <= kWindowMs);
    reportedPressAt_ = -1;
    activatedAt_ = -1;
    if (clickReported)
        return false;
    if (buttonDown)
        return true;
    activatedAt_ = nowMs;
    return false;
}

bool ClickActivationRule::ButtonPressed(std::int64_t nowMs, bool windowActive)
{
    if (!windowActive) {
        // Only the first press: the window stays inactive until the
        // activation arrives, and further presses are ordinary clicks.
        if (reportedPressAt_ >= 0)
            return false;
        reportedPressAt_ = nowMs;
        return true;
    }
    const bool completes = activatedAt_ >= 0 && nowMs - activatedAt_ <= kWindowMs;
    activatedAt_ = -1;
    return completes;
}

void ClickActivationRule::Reset()
{
    reportedPressAt_ = -1;
    activatedAt_ = -1;
}

namespace {

std::int64_t NowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

}  // namespace

ClickActivationWatch::ClickActivationWatch(QWidget* window, std::function<void()> clickActivated)
    : QObject(window), window_(window), clickActivated_(std::move(clickActivated))
{
    QCoreApplication::instance()->installEventFilter(this);
}

ClickActivationWatch::~ClickActivationWatch()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool ClickActivationWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        if (watched == window_) {
            if (window_->isActiveWindow()) {
                // An activation without its click yet waits for the click.
                if (rule_.Activated(NowMs(), QGuiApplication::mouseButtons() != Qt::NoButton))
                    clickActivated_();
            } else {
                rule_.Reset();
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A press that a child ignores goes on to its parent; the rule counts
        // only the first one of an activation.
        if (widget && widget->window() == window_ &&
            rule_.ButtonPressed(NowMs(), window_->isActiveWindow()))
            clickActivated_();
        break;
    }
    case QEvent::KeyPress:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == window_)
            rule_.Reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
