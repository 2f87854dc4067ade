#pragma once

#include "platform/ui/message_box.h"

#include <QList>
#include <QQueue>

namespace platform::ui {

// A presenter that shows nothing: it keeps every message asked for and answers the questions
// from a queue of answers given beforehand (No when the queue is empty). It is installed for
// its lifetime and puts the previous presenter back when it goes.
class MessageRecorder : public MessagePresenter {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answerNext(MessageAnswer answer) { m_answers.enqueue(answer); }
    const QList<Message>& messages() const { return m_messages; }

    MessageAnswer present(const Message& message) override;

private:
    MessagePresenter* m_previous;
    QList<Message> m_messages;
    QQueue<MessageAnswer> m_answers;
};

} // namespace platform::ui
