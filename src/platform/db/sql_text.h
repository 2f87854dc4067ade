#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

// A piece of statement text. It can only be made from a string literal (checked by the compiler),
// from other pieces, or from an identifier checked character by character, so nothing a user
// types can become statement text: values travel as bound parameters.
class SqlText {
public:
    template <std::size_t N> consteval SqlText(const char (&literal)[N]) : m_literal(literal) {}

    // A column or table name that did not come from a literal (a grid's field name, say):
    // letters, digits, '_', '.', '$' and '"' only, else an error.
    static SqlText identifier(const QString& name);
    // Any name as a quoted identifier: in double quotes, a double quote inside it doubled, so
    // nothing in it can end the name (a title such as "Descrição" or a grid's field alias).
    static SqlText quotedIdentifier(const QString& name);

    QString toString() const { return m_literal ? QString::fromUtf8(m_literal) : m_text; }

    friend SqlText operator+(const SqlText& left, const SqlText& right) {
        return SqlText(left.toString() + right.toString());
    }
    friend bool operator==(const SqlText& left, const SqlText& right) {
        return left.toString() == right.toString();
    }

private:
    explicit SqlText(QString checked) : m_text(std::move(checked)) {}

    const char* m_literal = nullptr;
    QString m_text;
};

// Statement text as lines, the way rewritable statements are kept (marker lines included).
using SqlLines = QList<SqlText>;

QString joinLines(const SqlLines& lines);

} // namespace platform::db
