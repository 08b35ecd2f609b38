#pragma once
// Operates the real modal dialogs that a command opens, as an operator
// would: each step waits until the modal widget on top is the one it names,
// acts on it (types, picks, presses a button) and is done; the next step
// waits for the next dialog, also one opened inside the step. So that no
// test can hang, a modal widget that no step takes, or that its step left
// open, is rejected after a while, and Finished() then fails.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

class ModalScript : public QObject {
public:
    ModalScript() { Poll(); }

    // A step for the modal dialog of type Dialog.
    template <typename Dialog, typename Act>
    ModalScript& Then(Act act)
    {
        steps_.push_back({[](QWidget& widget) { return qobject_cast<Dialog*>(&widget) != nullptr; },
                          [act](QWidget& widget) mutable { act(*qobject_cast<Dialog*>(&widget)); }});
        return *this;
    }
    // A step for the program's own dialog with this object name.
    template <typename Act>
    ModalScript& ThenNamed(const QString& objectName, Act act)
    {
        steps_.push_back({[objectName](QWidget& widget) {
                              return qobject_cast<QDialog*>(&widget) && widget.objectName() == objectName;
                          },
                          [act](QWidget& widget) mutable { act(*qobject_cast<QDialog*>(&widget)); }});
        return *this;
    }

    // Every step has run and no modal widget had to be rejected.
    ::testing::AssertionResult Finished() const
    {
        if (!steps_.empty())
            return ::testing::AssertionFailure() << steps_.size() << " step(s) found no dialog";
        if (!stray_.isEmpty())
            return ::testing::AssertionFailure()
                   << "rejected, left open: " << stray_.join(' ').toStdString();
        return ::testing::AssertionSuccess();
    }

private:
    struct Step {
        std::function<bool(QWidget&)> matches;
        std::function<void(QWidget&)> act;
    };

    static constexpr int kPollMs = 10;
    // Polls with a modal widget on top and no step for it before it is
    // rejected: seconds of an operator doing nothing.
    static constexpr int kPatience = 500;

    void Poll()
    {
        // Armed first: a step may open a dialog whose own loop runs the
        // next polls before the step returns.
        QTimer::singleShot(kPollMs, this, [this] { Poll(); });
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            idle_ = 0;
            return;
        }
        if (!steps_.empty() && steps_.front().matches(*modal)) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            idle_ = 0;
            step.act(*modal);
            return;
        }
        if (++idle_ < kPatience)
            return;
        idle_ = 0;
        stray_ << QString::fromLatin1(modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    std::deque<Step> steps_;
    QStringList stray_;
    int idle_ = 0;
};
