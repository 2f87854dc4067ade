/*
 * Tests the message functions in two ways. MessageRecorder captures every message and answers
 * questions from a queue, while the standard presenter opens a real modal QMessageBox. Recorders
 * nest, each putting back the presenter that was current when it was made.
 */
#include "platform/ui/message_box.h"
#include "platform/ui/message_recorder.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::ui;

TEST(MessageBoxes, RecorderKeepsWhatWasShownAndAnswersQuestionsInTurn) {
    MessageRecorder recorder;
    recorder.answerNext(MessageAnswer::Yes);
    showInformation(QStringLiteral("Exportação concluída"));
    showWarning(QStringLiteral("Informe a data inicial"), QStringLiteral(".:: Advertência ::."));
    showError(QStringLiteral("Falhou"));
    EXPECT_TRUE(askYesNo(QStringLiteral("Substituir?")));
    EXPECT_FALSE(askYesNo(QStringLiteral("De novo?"))); // no answer left: No

    const QList<Message>& shown = recorder.messages();
    // Five entries: the three notices and both questions, the unanswered one included.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[0].kind, MessageKind::Information);
    EXPECT_EQ(shown[1].kind, MessageKind::Warning);
    EXPECT_EQ(shown[1].text, "Informe a data inicial");
    EXPECT_EQ(shown[1].title, ".:: Advertência ::.");
    EXPECT_EQ(shown[2].kind, MessageKind::Error);
    EXPECT_EQ(shown[3].kind, MessageKind::Question);
    EXPECT_EQ(shown[4].text, "De novo?");
}

TEST(MessageBoxes, RecorderPutsThePreviousPresenterBack) {
    MessagePresenter* standard = &messagePresenter();
    {
        MessageRecorder outer;
        {
            MessageRecorder inner;
            showError(QStringLiteral("x"));
            EXPECT_EQ(inner.messages().size(), 1);
            EXPECT_TRUE(outer.messages().isEmpty());
        }
        // Leaving the inner scope makes the outer recorder current again, not the standard
        // presenter.
        EXPECT_EQ(&messagePresenter(), &outer);
    }
    EXPECT_EQ(&messagePresenter(), standard);
}

// The standard presenter opens a real modal message box; the test answers it as a user would.
TEST(MessageBoxes, StandardQuestionBoxAnswersYesAndEscapeMeansNo) {
    QString shownText, shownTitle;
    // The zero-delay timer fires only once the modal box of askYesNo runs its event loop, so the
    // lambda finds that box as the active modal widget and clicks Yes.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(askYesNo(QStringLiteral("Deseja visualizar a planilha?"),
                         QStringLiteral(".:: Processo Concluído ::.")));
    EXPECT_EQ(shownText, "Deseja visualizar a planilha?");
    EXPECT_EQ(shownTitle, ".:: Processo Concluído ::.");

    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(askYesNo(QStringLiteral("Substituir?")));

    // Enter takes the question's default answer: No for a question that must be thought over.
    for (const MessageAnswer padrao : {MessageAnswer::No, MessageAnswer::Yes}) {
        QTimer::singleShot(
            0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
        // The second argument sets the default button: with No, Return answers false; with Yes,
        // Return answers true.
        EXPECT_EQ(askYesNo(QStringLiteral("Emitir novamente?"), padrao),
                  padrao == MessageAnswer::Yes);
    }
}
