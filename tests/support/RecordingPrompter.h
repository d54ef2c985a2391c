#pragma once

#include "base/Prompter.h"

#include <deque>
#include <string>
#include <vector>

// Records every message with its icon and buttons, and answers from a script (then with
// the first button: Ok or Yes).
class RecordingPrompter : public Prompter {
public:
    struct Message {
        std::string text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    MessageAnswer Show(const std::string& text, MessageIcon icon, MessageButtons buttons) override {
        messages.push_back({text, icon, buttons});
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
                   ? MessageAnswer::Ok
                   : MessageAnswer::Yes;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;
};
