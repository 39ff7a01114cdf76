#pragma once
// Event handlers run through a guard: an exception leaving the outermost
// handler ends it and is reported (the window shows it in the error box);
// handlers raised inside another one let it pass on to the outermost, so the
// whole chain ends where the failure happened. Nothing crosses Qt's event loop.
#include <functional>

#include <QString>

namespace platform {

class HandlerGuard {
public:
    using Report = std::function<void(const QString& message)>;
    explicit HandlerGuard(Report report) : report_(std::move(report)) {}

    void run(const std::function<void()>& handler);
    bool inHandler() const { return depth_ > 0; }

private:
    Report report_;
    int depth_ = 0;
};

// Counts the modal boxes shown so far, so that a caller can tell whether a
// box came up while it waited.
int ModalBoxesShown();
void CountModalBox();

// Drops the next mouse press (and a double click) delivered to any widget:
// used when a focus change that a press started is refused.
void SwallowNextMousePress();

} // namespace platform
