/*
 * Routes every message box through one replaceable presenter. The show and ask functions build a
 * Message and hand it to whichever presenter is installed, by default one that opens a modal
 * QMessageBox. The default presenter maps the message kind to an icon and a component-text title,
 * and relabels the standard buttons with component texts. setMessagePresenter() swaps the
 * presenter and never leaves it null.
 */
#include "platform/ui/message_box.h"

#include "platform/error.h"
#include "platform/ui/component_texts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {

struct Kind {
    QMessageBox::Icon icon;
    ComponentText title;
};

Kind kindOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return {QMessageBox::Information, ComponentText::InformationTitle};
    case MessageKind::Warning:
        return {QMessageBox::Warning, ComponentText::WarningTitle};
    case MessageKind::Error:
        return {QMessageBox::Critical, ComponentText::ErrorTitle};
    case MessageKind::Question:
        // A question leaves the switch for the return below, which also covers any other value.
        break;
    }
    return {QMessageBox::Question, ComponentText::QuestionTitle};
}

class MessageBoxPresenter : public MessagePresenter {
public:
    MessageAnswer present(const Message& message) override {
        const Kind kind = kindOf(message.kind);
        // Parented to the active window, if there is one, so the box appears over it.
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(message.title.isEmpty() ? componentText(kind.title) : message.title);
        box.setText(message.text);
        box.setIcon(kind.icon);
        if (message.kind == MessageKind::Question) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.button(QMessageBox::Yes)->setText(componentText(ComponentText::YesButton));
            box.button(QMessageBox::No)->setText(componentText(ComponentText::NoButton));
            box.setDefaultButton(message.defaultAnswer == MessageAnswer::No ? QMessageBox::No
                                                                            : QMessageBox::Yes);
            // Escape answers No.
            box.setEscapeButton(QMessageBox::No);
            // Any result other than Yes, the escape included, counts as No.
            return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(componentText(ComponentText::OkButton));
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
    // nullptr restores the default, so g_presenter is never null for the show functions.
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

bool askYesNo(const QString& text, MessageAnswer defaultAnswer) {
    return g_presenter->present({MessageKind::Question, text, {}, defaultAnswer}) ==
           MessageAnswer::Yes;
}

QString errorMessage(const std::exception& error) {
    // The library's Error carries its own message; any other exception falls back to what(), read
    // as UTF-8.
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace platform::ui
