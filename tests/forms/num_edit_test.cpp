/*
 * Drives the numeric edit through keystrokes, focus changes, clicks and painting, and checks its
 * text, caret, selection, value, signals and where the focus ends. The fixture puts the edit and a
 * plain line edit in one shown, active window. It also sets a process locale that differs from the
 * library's number format, and it restores the previous locale afterwards. KeyRules replays a
 * table of keystroke cases on one edit, so each case sets its own decimals, text and caret before
 * typing.
 */
#include "forms/num_edit.h"
#include "platform/format/format_settings.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using livros::TNumEdit;

namespace {

// A window with the numeric edit and one more edit to move the focus to; the numeric edit has
// the focus. The library's separators are Brazilian while the process's locale is English:
// the edit writes and reads what the printouts do.
struct NumEdit : ::testing::Test {
    // A default-constructed QLocale copies the default locale in force when the fixture is built,
    // so TearDown puts back whatever SetUp replaces.
    QLocale previousLocale;
    QWidget window;
    TNumEdit* edit;
    QLineEdit* other;

    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Default settings write a full stop between thousands and a comma before the decimals, as
        // the expected texts below show.
        platform::format::FormatSettings::setCurrent({});
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit = new TNumEdit(&window));
        layout->addWidget(other = new QLineEdit(&window));
        edit->setObjectName(QStringLiteral("edtNumero"));
        window.show();
        window.activateWindow();
        // Focus can only be given once the window is active, and asserting here stops a test whose
        // keystrokes would otherwise go nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }
    void TearDown() override { QLocale::setDefault(previousLocale); }

    // Sends each character as a key click on the edit, so the edit's own key handling runs; a
    // backspace character is sent as the Backspace key.
    void type(const QString& keys) {
        for (const QChar key : keys) {
            if (key == u'\b')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, key.toLatin1());
        }
    }
};

// One keystroke rule: the starting text, caret and selection, the number of decimals, the keys
// typed, and the text and caret they must leave.
struct KeyCase {
    const char* name;
    const char* text;
    int caret;
    int selected; // characters selected from the caret on
    int decimals;
    const char* keys;
    const char* expected;
    int expectedCaret;
};

// For example, with two decimals already full, typing 9 in '12,34' with the caret before the 4
// overwrites that digit, giving '12,39'. A 5 typed before the comma is inserted instead. A comma
// typed after the 1 in '12345' keeps only two digits after it, giving '1,23' with the caret at 2.
const KeyCase keyCases[] = {
    {"full stop becomes the comma", "12", 2, 0, 2, ".", "12,", 3},
    {"comma", "12", 2, 0, 2, ",", "12,", 3},
    {"letters are refused", "12", 2, 0, 2, "a+ ", "12", 2},
    {"separator refused without decimals", "12", 2, 0, 0, ",", "12", 2},
    {"decimals full, caret at the end", "12,34", 5, 0, 2, "5", "12,34", 5},
    {"decimals full, caret in the middle", "12,34", 4, 0, 2, "9", "12,39", 5},
    {"decimals full, digit before the separator", "12,34", 1, 0, 2, "5", "152,34", 2},
    {"decimals full, digit just before the separator", "12,34", 2, 0, 2, "5", "125,34", 3},
    {"typing past the decimals", "", 0, 0, 2, "1234,567", "1234,56", 7},
    {"backspace at the end", "12,34", 5, 0, 2, "\b", "12,3", 4},
    {"backspace in full decimals deletes one", "12,34", 4, 0, 2, "\b", "12,4", 3},
    {"second separator moves the caret", "12,34", 1, 0, 2, ",", "12,34", 3},
    {"separator cuts to the decimals", "12345", 1, 0, 2, ",", "1,23", 2},
    {"minus on a positive", "150", 3, 0, 2, "-", "-150", 4},
    {"minus on a negative", "-150", 4, 0, 2, "-", "150", 3},
    {"minus keeps the caret by the digits", "150", 1, 0, 2, "-", "-150", 2},
    {"minus on zero", "0", 1, 0, 2, "-", "0", 1},
    {"minus on zero with decimals", "0,00", 4, 0, 2, "-", "0,00", 4},
    {"minus on a full selection", "150", 0, 3, 2, "-", "-", 1},
    {"nothing before the sign", "-150", 0, 0, 2, "5,", "-150", 0},
    {"minus before the sign toggles", "-150", 0, 0, 2, "-", "150", 0},
    {"a full selection is replaced", "12,34", 0, 5, 2, "7", "7", 1},
};

} // namespace

TEST_F(NumEdit, KeyRules) {
    // The same edit serves every case, so SCOPED_TRACE names the case that failed.
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        edit->setDecimals(c.decimals);
        edit->setText(QString::fromUtf8(c.text));
        // A positive count selects that many characters from the caret; otherwise only the caret
        // is placed.
        if (c.selected > 0)
            edit->setSelection(c.caret, c.selected);
        else
            edit->setCursorPosition(c.caret);
        type(QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
    }
}

TEST_F(NumEdit, ReadsTheLocaleTextAndPaintsItFormattedOnlyWithoutTheFocus) {
    // While the edit has the focus, grouped text is accepted: the full stops are passed over and
    // the comma is read as the decimal point.
    edit->setText(QStringLiteral("1.234,56"));
    EXPECT_DOUBLE_EQ(edit->value(), 1234.56);
    EXPECT_EQ(edit->paintedText(), "1.234,56");

    other->setFocus();
    // Leaving and coming back by Tab shows the plain text, without group separators, and selects
    // all of it for retyping.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "1234,56");
    EXPECT_EQ(edit->selectedText(), "1234,56");

    // With separators off, even the painted text has no grouping.
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), "1234,56");
    // setValue writes the edit's two decimals, so -9876543.2 is padded to end in ',20'.
    edit->setValue(-9876543.2);
    EXPECT_EQ(edit->text(), "-9876543,20");
    edit->setText(QStringLiteral("edtNumero")); // the control's own name reads as 0
    EXPECT_EQ(edit->value(), 0);
    // Text with no digit at all also reads as 0.
    edit->setText(QStringLiteral("sem número"));
    EXPECT_EQ(edit->value(), 0);
}

TEST_F(NumEdit, PaintsTheValueAtTheSetAlignment) {
    edit->setValue(1);
    edit->setFixedWidth(300);
    // Moving the focus away makes the edit paint its formatted value rather than the editable
    // text.
    other->setFocus();
    // The leftmost dark pixel of the painted text, away from the frame.
    auto textStart = [&] {
        const QImage image = edit->grab().toImage();
        for (int x = 4; x < image.width() - 4; ++x)
            for (int y = 4; y < image.height() - 4; ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    return x;
        return -1;
    };
    // The default alignment is to the right, so in a 300-pixel edit the short text starts past
    // 200.
    EXPECT_GT(textStart(), 200);
    edit->setAlignment(Qt::AlignLeft);
    EXPECT_GE(textStart(), 0);
    EXPECT_LT(textStart(), 20);
    edit->setAlignment(Qt::AlignHCenter);
    EXPECT_GT(textStart(), 100);
    EXPECT_LT(textStart(), 150);
}

TEST_F(NumEdit, ClickWithoutTheFocusSelectsEverything) {
    edit->setValue(42);
    other->setFocus();
    // A click near the left edge while the focus is elsewhere selects the whole text instead of
    // placing a caret at the click.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "42,00");
}

TEST_F(NumEdit, OutOfRangeKeepsTheFocusAndSkipsTheExit) {
    // The spies connect receivers to both signals before anything is typed.
    QSignalSpy outOfRange(edit, &TNumEdit::outOfRange);
    QSignalSpy exited(edit, &TNumEdit::exited);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    // Selecting all makes the typed digits replace the current text.
    edit->selectAll();
    type(QStringLiteral("11"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_EQ(exited.count(), 0);
    EXPECT_TRUE(edit->hasFocus());
    // The whole text is selected again, so the next keys replace the wrong value.
    EXPECT_EQ(edit->selectedText(), edit->text());

    type(QStringLiteral("5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(exited.count(), 1);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(NumEdit, TheRangeIncludesItsBoundsAndABoundOf0StillLimits) {
    // Both bounds are accepted. A pair of 0 and 0 lets 99 leave, but 0 as just one bound, as in
    // 0..10 or -5..0, still refuses values beyond it.
    const struct {
        double minimum, maximum;
        const char* typed;
        bool leaves;
    } cases[] = {
        {1, 10, "10", true}, {1, 10, "1", true},  {1, 10, "0", false}, {0, 10, "11", false},
        {0, 10, "0", true},  {-5, 0, "1", false}, {-5, 0, "-5", true}, {0, 0, "99", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1..%2: %3").arg(c.minimum).arg(c.maximum).arg(c.typed).toStdString());
        // A case that leaves moves the focus away, so each case gives the focus back first.
        edit->setFocus();
        edit->setMinValue(c.minimum);
        edit->setMaxValue(c.maximum);
        edit->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(other->hasFocus(), c.leaves);
    }
}

TEST_F(NumEdit, WithoutARangeAnyValueLeaves) {
    edit->selectAll();
    type(QStringLiteral("-99999"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    // Once the focus has left, the value is painted grouped and with two decimals.
    EXPECT_EQ(edit->paintedText(), "-99.999,00");
}

TEST_F(NumEdit, OutOfRangeWithoutAReceiverStillKeepsTheFocus) {
    edit->setMinValue(-5);
    edit->setMaxValue(-1);
    edit->selectAll();
    type(QStringLiteral("3"));
    // No receiver is connected to outOfRange here, and a focus change by mouse is refused just as
    // Tab is.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(edit->hasFocus());
}
