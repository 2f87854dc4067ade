#pragma once

#include <QString>
#include <exception>

namespace platform::ui {

enum class MessageKind { Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Yes, No };

// One message box as asked for. An empty title shows the kind's title ("Aviso", "Erro"...);
// titles and buttons are in the active language of the components (see component_texts.h).
struct Message {
    MessageKind kind;
    QString text;
    QString title;
    // A question's button that Enter presses.
    MessageAnswer defaultAnswer = MessageAnswer::Yes;
};

// What shows message boxes. The default one opens modal QMessageBox windows; a test installs
// a MessageRecorder to read what was shown and answer the questions.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Information, warnings and errors are answered with Ok, questions with Yes or No.
    virtual MessageAnswer present(const Message& message) = 0;
};

MessagePresenter& messagePresenter();
// Installs a presenter (nullptr: the default one) and returns the one it replaces.
MessagePresenter* setMessagePresenter(MessagePresenter* presenter);

void showInformation(const QString& text, const QString& title = {});
void showWarning(const QString& text, const QString& title = {});
void showError(const QString& text, const QString& title = {});
// A question with Yes and No; true when the answer is Yes.
bool askYesNo(const QString& text, const QString& title = {});
// The same with another default button: No for a question whose Yes cannot be undone.
bool askYesNo(const QString& text, MessageAnswer defaultAnswer);

// The text an exception carries for the user.
QString errorMessage(const std::exception& error);

} // namespace platform::ui
