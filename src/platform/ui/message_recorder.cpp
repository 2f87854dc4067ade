/*
 * Stands in for the message presenter for its lifetime, recording each message and answering
 * questions from the queue, with No once the queue runs dry.
 */
#include "platform/ui/message_recorder.h"

namespace platform::ui {

MessageRecorder::MessageRecorder() : m_previous(setMessagePresenter(this)) {}

MessageRecorder::~MessageRecorder() {
    setMessagePresenter(m_previous);
}

MessageAnswer MessageRecorder::present(const Message& message) {
    m_messages.append(message);
    if (message.kind != MessageKind::Question)
        return MessageAnswer::Ok;
    return m_answers.isEmpty() ? MessageAnswer::No : m_answers.dequeue();
}

} // namespace platform::ui
