/*
 * Tests how exceptions thrown inside a Guarded widget's signal handlers, event handlers and event
 * filters are caught and passed to LibraryApplication's exception handler, which each test sets to
 * record the error message. Each entry of the throws table is tried in turn. A platform::Error or
 * a std::exception passes its message, anything else passes a fixed text, and SilentAbort passes
 * nothing. Without a handler, or when the handler itself throws, the error goes to the standard
 * error box, which the MessageRecorder captures instead of showing.
 */
#include "platform/error.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/guarded.h"
#include "platform/ui/library_application.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/silent_abort.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform::ui;

namespace {

// A library window whose key handler and event filter run whatever the test gives them.
class Window : public Guarded<QWidget> {
public:
    Window() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button = new QToolButton(this));
        layout->addWidget(edit = new QLineEdit(this));
    }
    QToolButton* button;
    QLineEdit* edit;
    std::function<void()> onKey;
    std::function<void()> onFilteredKey;

protected:
    void keyPressEvent(QKeyEvent*) override { onKey(); }
    // The test's hook runs first; if it throws, the base filterEvent is never reached for that
    // event.
    bool filterEvent(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && onFilteredKey)
            onFilteredKey();
        return Guarded<QWidget>::filterEvent(watched, event);
    }
};

struct Throw {
    const char* name;
    std::function<void()> raise;
    QStringList handled; // what reaches the installed handler
};

const Throw throws[] = {
    {"platform error",
     [] { throw platform::Error(QStringLiteral("Valor inválido")); },
     {"Valor inválido"}},
    {"standard exception", [] { throw std::runtime_error("disk full"); }, {"disk full"}},
    {"anything else", [] { throw 42; }, {"Erro desconhecido"}},
    {"silent abort", [] { throw SilentAbort(); }, {}},
};

struct EventGuard : ::testing::Test {
    MessageRecorder messages;
    QStringList handled;
    Window window;

    void SetUp() override {
        // Each caught error is turned into its message text and appended to handled, so a test
        // compares that list with what it expects. TearDown clears the handler so that later tests
        // see the standard behaviour.
        LibraryApplication::instance().setExceptionHandler(
            [this](const std::exception& error) { handled << errorMessage(error); });
        window.show();
    }
    void TearDown() override { LibraryApplication::instance().setExceptionHandler({}); }
};

} // namespace

TEST_F(EventGuard, ExceptionFromABoundSignalHandlerReachesTheHandler) {
    std::function<void()> raise;
    // The lambda calls through raise, which each pass of the loop replaces, so one binding serves
    // every kind of throw.
    bind(window.button, &QToolButton::clicked, &window, [&] { raise(); });
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.name);
        handled.clear();
        raise = t.raise;
        QTest::mouseClick(window.button, Qt::LeftButton);
        EXPECT_EQ(handled, t.handled);
    }
    // While a handler is installed, none of the throws opens a message box.
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(EventGuard, ExceptionFromAnEventHandlerReachesTheHandler) {
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.name);
        handled.clear();
        window.onKey = t.raise;
        QTest::keyClick(&window, Qt::Key_A);
        EXPECT_EQ(handled, t.handled);
    }
}

TEST_F(EventGuard, EventWhoseFilterThrewGoesNoFurther) {
    window.edit->installEventFilter(&window);
    window.onFilteredKey = [] { throw platform::Error(QStringLiteral("filtro")); };
    QTest::keyClick(window.edit, Qt::Key_A);
    EXPECT_EQ(handled, QStringList({"filtro"}));
    // The key press whose filter threw never reaches the line edit, so no character is typed.
    EXPECT_EQ(window.edit->text(), QString());
}

TEST_F(EventGuard, WithoutAHandlerTheErrorIsShownInTheStandardErrorBox) {
    LibraryApplication::instance().setExceptionHandler({});
    window.onKey = [] { throw platform::Error(QStringLiteral("Sem conexão")); };
    QTest::keyClick(&window, Qt::Key_A);
    window.onKey = [] { throw SilentAbort(); };
    QTest::keyClick(&window, Qt::Key_A);
    // Only the platform error is shown; the SilentAbort from the second key press adds nothing.
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.messages()[0].text, "Sem conexão");
}

TEST_F(EventGuard, AFailingHandlerFallsBackToTheStandardErrorBox) {
    LibraryApplication::instance().setExceptionHandler(
        [](const std::exception&) { throw std::runtime_error("handler broke"); });
    window.onKey = [] { throw platform::Error(QStringLiteral("Erro original")); };
    QTest::keyClick(&window, Qt::Key_A);
    ASSERT_EQ(messages.messages().size(), 1);
    // The handler's own failure is not what is shown; the box gets the error that was thrown
    // first.
    EXPECT_EQ(messages.messages()[0].text, "Erro original");
}
