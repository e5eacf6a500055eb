#pragma once

#include <string_view>

namespace tirnel {

// The status window as the reader and the writer see it: an upper line, a lower line for the
// current step (shown at once, the caller does not return to an event loop in between), hiding.
class StatusDisplay {
public:
    virtual ~StatusDisplay() = default;
    virtual void ShowStatus(std::string_view text) = 0;
    virtual void SetStatusStep(std::string_view text) = 0;
    virtual void HideStatus() = 0;
};

enum class MessageKind { Error, Warning, Information };

// Modal message boxes with one OK button.
class MessageDisplay {
public:
    virtual ~MessageDisplay() = default;
    virtual void ShowMessage(MessageKind kind, std::string_view text) = 0;
};

class NoStatus : public StatusDisplay {
public:
    void ShowStatus(std::string_view) override {}
    void SetStatusStep(std::string_view) override {}
    void HideStatus() override {}
};

}  // namespace tirnel
