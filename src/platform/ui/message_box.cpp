#include "platform/ui/message_box.h"

#include "platform/error.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::ui {

namespace {

class MessageBoxPresenter : public MessagePresenter {
public:
    MessageAnswer present(const Message& message) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(message.title.isEmpty() ? QGuiApplication::applicationDisplayName()
                                                   : message.title);
        box.setText(message.text);
        switch (message.kind) {
        case MessageKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageKind::Question:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
};

MessageBoxPresenter g_defaultPresenter;
MessagePresenter* g_presenter = &g_defaultPresenter;

} // namespace

MessagePresenter& messagePresenter() {
    return *g_presenter;
}

MessagePresenter* setMessagePresenter(MessagePresenter* presenter) {
    MessagePresenter* previous = g_presenter;
    g_presenter = presenter ? presenter : &g_defaultPresenter;
    return previous;
}

void showInformation(const QString& text, const QString& title) {
    g_presenter->present({MessageKind::Information, text, title});
}

void showWarning(const QString& text, const QString& title) {
    g_presenter->present({MessageKind::Warning, text, title});
}

void showError(const QString& text, const QString& title) {
    g_presenter->present({MessageKind::Error, text, title});
}

bool askYesNo(const QString& text, const QString& title) {
    return g_presenter->present({MessageKind::Question, text, title}) == MessageAnswer::Yes;
}

QString errorMessage(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace platform::ui
