// SPDX-License-Identifier: Apache-2.0
#pragma once
// A platform for tests: every modal interaction must have been announced with
// an Expect... call, in order; it is answered from that queue and recorded.
// An interaction nobody expected, one that differs from what was expected,
// or an expectation left unused when the platform dies fails the test.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/error_numbers.h"
#include "core/platform.h"

namespace kelvas::testing {

// Noon UTC of a day: the same day in local time wherever the test runs
// within twelve hours of UTC.
inline Moment NoonUtc(Date d) {
    using namespace std::chrono;
    return sys_days{year{d.year} / d.month / d.day} + hours{12};
}

inline const char* ButtonsName(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return "OK";
        case Buttons::YesNo:
            return "Yes/No";
        case Buttons::OkCancel:
            return "OK/Cancel";
    }
    return "?";
}

// Base is Platform, or an interface derived from it (the windows' platform
// adds the print dialog).
template <class Base = Platform>
class ScriptedPlatformT : public Base {
  public:
    enum class Kind { Message, Input, OpenDialog, SaveDialog };

    struct Step {
        Kind kind = Kind::Message;
        Message message;  // Message: what must be shown
        bool checkIconAndDefault = false;
        Answer answer = Answer::Ok;
        std::string prompt;  // Input: the prompt; dialogs: the expected preset name
        bool checkPreset = false;
        std::string reply;  // Input: the text typed; dialogs: the path chosen
        int error = 0;      // dialogs: kErrDialogCancelled for Cancel
    };

    ~ScriptedPlatformT() override {
        for (const Step& step : steps_) {
            ADD_FAILURE() << "expected interaction never came: " << Describe(step);
        }
    }

    // An OK message with the given title and text.
    void ExpectMessage(std::string text, std::string title = kAppTitle) {
        Step s;
        s.message = Message{std::move(title), std::move(text), Buttons::Ok};
        steps_.push_back(std::move(s));
    }
    // A Yes/No question and the answer to give.
    void ExpectQuestion(std::string text, Answer answer, std::string title = kAppTitle) {
        Step s;
        s.message = Message{std::move(title), std::move(text), Buttons::YesNo};
        s.answer = answer;
        steps_.push_back(std::move(s));
    }
    // A message compared in full, icon and default button included.
    // Moved into the step: the check misses a move into a member of a dependent
    // type in a class template.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void ExpectExactly(Message message, Answer answer) {
        Step s;
        s.message = std::move(message);
        s.checkIconAndDefault = true;
        s.answer = answer;
        steps_.push_back(std::move(s));
    }
    // Moved into the step: the check misses a move into a member of a dependent
    // type in a class template.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void ExpectInput(std::string prompt, std::string reply) {
        Step s;
        s.kind = Kind::Input;
        s.prompt = std::move(prompt);
        s.reply = std::move(reply);
        steps_.push_back(std::move(s));
    }
    void ExpectOpenDialog(std::string path) {
        PushDialog(Kind::OpenDialog, std::move(path), 0, {}, false);
    }
    void ExpectOpenDialogCancelled() {
        PushDialog(Kind::OpenDialog, {}, kErrDialogCancelled, {}, false);
    }
    // A save dialog that must propose `preset`, answered with `path`.
    void ExpectSaveDialog(std::string preset, std::string path) {
        PushDialog(Kind::SaveDialog, std::move(path), 0, std::move(preset), true);
    }
    void ExpectSaveDialogCancelled() {
        PushDialog(Kind::SaveDialog, {}, kErrDialogCancelled, {}, false);
    }

    bool AllExpectationsUsed() const { return steps_.empty(); }

    Answer ShowMessage(const Message& message) override {
        shown.push_back(message);
        Step step;
        if (!Next(Kind::Message, "message \"" + message.text + "\"", step)) {
            return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
        }
        EXPECT_EQ(step.message.title, message.title) << "for message \"" << message.text << "\"";
        EXPECT_EQ(step.message.text, message.text);
        EXPECT_EQ(ButtonsName(step.message.buttons), std::string(ButtonsName(message.buttons)))
            << "for message \"" << message.text << "\"";
        if (step.checkIconAndDefault) {
            EXPECT_EQ(static_cast<int>(step.message.icon), static_cast<int>(message.icon));
            EXPECT_EQ(static_cast<int>(step.message.defaultAnswer),
                      static_cast<int>(message.defaultAnswer));
        }
        if (onMessage) onMessage(message);
        return step.answer;
    }

    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string&) override {
        Step step;
        if (!Next(Kind::Input, "input box \"" + prompt + "\"", step)) return {};
        EXPECT_EQ(step.prompt, prompt);
        EXPECT_EQ(std::string(kAppTitle), title);
        return step.reply;
    }

    FileDialogResult ShowOpenDialog(const FileDialogRequest& request) override {
        return Dialog(Kind::OpenDialog, request);
    }
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override {
        return Dialog(Kind::SaveDialog, request);
    }

    void SetBusy(bool busy) override { busyLog.push_back(busy); }
    Moment Now() override { return now; }
    ScreenInfo Screen() override { return screen; }

    // What the tests may set or read directly.
    Moment now = NoonUtc({2026, 12, 22});
    ScreenInfo screen{};
    std::vector<Message> shown;
    std::vector<FileDialogRequest> dialogRequests;
    std::vector<bool> busyLog;
    // Called while a message is "on screen", e.g. to look at the windows then.
    std::function<void(const Message&)> onMessage;

  private:
    // Moved into the step: the check misses a move into a member of a dependent
    // type in a class template.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void PushDialog(Kind kind, std::string path, int error, std::string preset, bool checkPreset) {
        Step s;
        s.kind = kind;
        s.reply = std::move(path);
        s.error = error;
        s.prompt = std::move(preset);
        s.checkPreset = checkPreset;
        steps_.push_back(std::move(s));
    }

    FileDialogResult Dialog(Kind kind, const FileDialogRequest& request) {
        dialogRequests.push_back(request);
        Step step;
        const char* name = kind == Kind::OpenDialog ? "open dialog" : "save dialog";
        if (!Next(kind, name, step)) return {kErrDialogCancelled, {}};
        if (step.checkPreset) {
            EXPECT_EQ(step.prompt, request.presetName);
        }
        return {step.error, step.reply};
    }

    bool Next(Kind kind, const std::string& what, Step& out) {
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return false;
        }
        if (steps_.front().kind != kind) {
            ADD_FAILURE() << "unexpected " << what << " while waiting for "
                          << Describe(steps_.front());
            return false;
        }
        out = std::move(steps_.front());
        steps_.pop_front();
        return true;
    }

    static std::string Describe(const Step& step) {
        switch (step.kind) {
            case Kind::Message:
                return "message \"" + step.message.text + "\"";
            case Kind::Input:
                return "input box \"" + step.prompt + "\"";
            case Kind::OpenDialog:
                return "open dialog";
            case Kind::SaveDialog:
                return "save dialog";
        }
        return "?";
    }

    std::deque<Step> steps_;
};

using ScriptedPlatform = ScriptedPlatformT<Platform>;

}  // namespace kelvas::testing
