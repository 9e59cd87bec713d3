// SPDX-License-Identifier: Apache-2.0
// Small constructors for the usual kinds of message.
#include "core/platform.h"

namespace kelvas {

Message Notice(std::string text, std::string title) {
    return Message{std::move(title), std::move(text), Buttons::Ok, Icon::None, Answer::Ok};
}

Message Question(std::string text, std::string title) {
    return Message{std::move(title), std::move(text), Buttons::YesNo, Icon::None, Answer::Yes};
}

}  // namespace kelvas
