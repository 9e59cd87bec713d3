// SPDX-License-Identifier: Apache-2.0
// Small constructors for the usual kinds of message.
#include "core/platform.h"

#include <utility>

namespace kelvas {

Message Notice(std::string text, std::string title) {
    return Message{std::move(title), std::move(text), Buttons::Ok, Icon::None, Answer::Ok};
}

Message Question(std::string text, std::string title) {
    return Message{std::move(title), std::move(text), Buttons::YesNo, Icon::None, Answer::Yes};
}

Message DiscardQuestion(std::string text) {
    Message question = Question(std::move(text));
    question.defaultAnswer = Answer::No;
    return question;
}

}  // namespace kelvas
