#pragma once

#include <string>

// Every message the core shows to the user goes through a Prompter: the GUI answers with a
// message box, the command line with stderr and its --yes policy, the tests with a script.
enum class MessageIcon { None, Error, Warning, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MessageAnswer Show(const std::string& text, MessageIcon icon,
                               MessageButtons buttons = MessageButtons::Ok) = 0;
};
