/*
 * Parses one type declaration into a RawType appended to m_types, or into a generic template or an
 * instance of one. parseTypeDeclaration picks the form from a leading keyword or an '=' sign,
 * splits the head from the body, and reads options through parseTypeOptions and fields through
 * parseField. Generics are kept in m_generics. They must be declared before an instance names
 * them, because parseInstance copies their fields at that moment with the parameter substituted.
 */
#include "contracts/declaration_parser.h"

#include "contracts/declaration_lines.h"

#include <QRegularExpression>

namespace livros::contracts {

using namespace platform::soap;

void Parser::parseTypeDeclaration(const QString& text) {
    RawType type;
    type.line = m_line;
    type.ns = m_typesNamespace;
    QString declaration = text;
    // The 8 skips "generic "; each mid() count below matches the length of its keyword plus the
    // space.
    if (declaration.startsWith(QLatin1String("generic "))) {
        parseGeneric(declaration.mid(8).trimmed());
        return;
    }
    // An '=' with no ':' before it marks an instance, so an '=' that appears only after the head's
    // colon does not.
    if (const int eq = declaration.indexOf(QLatin1Char('='));
        eq > 0 && !declaration.left(eq).contains(QLatin1Char(':'))) {
        parseInstance(declaration);
        return;
    }
    if (declaration.startsWith(QLatin1String("array "))) {
        type.kind = RawKind::Array;
        declaration = declaration.mid(6).trimmed();
    } else if (declaration.startsWith(QLatin1String("enum "))) {
        type.kind = RawKind::Enumeration;
        declaration = declaration.mid(5).trimmed();
    } else if (declaration.startsWith(QLatin1String("alias "))) {
        type.kind = RawKind::Alias;
        declaration = declaration.mid(6).trimmed();
    }
    const QStringList headAndBody = [&] {
        // The first ':' outside parentheses separates the head from the body.
        int depth = 0;
        // Parentheses are counted so a colon inside the options does not split. "Livro (class
        // LivroDados): titulo: string" gives head "Livro (class LivroDados)" and body "titulo:
        // string".
        for (int i = 0; i < declaration.size(); ++i) {
            const QChar c = declaration[i];
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char(':') && depth == 0)
                return QStringList{declaration.left(i).trimmed(), declaration.mid(i + 1).trimmed()};
        }
        return QStringList{};
    }();
    if (headAndBody.isEmpty())
        fail(QStringLiteral("esperado \"- Nome [(opções)]: campos\""));
    QString head = headAndBody[0];
    const QString body = headAndBody[1];
    QString options;
    // Options are everything between the first '(' and the final ')'. The head "Livro (class
    // LivroDados)" gives options "class LivroDados" and name "Livro".
    if (const int paren = head.indexOf(QLatin1Char('(')); paren >= 0) {
        if (!head.endsWith(QLatin1Char(')')))
            fail(QStringLiteral("opções mal formadas em \"%1\"").arg(head));
        options = head.mid(paren + 1, head.size() - paren - 2).trimmed();
        head = head.left(paren).trimmed();
    }
    if (!isIdentifier(head) || head.contains(QLatin1Char('.')))
        fail(QStringLiteral("nome de tipo inválido \"%1\"").arg(head));
    // Both names start as the declared name; a "class" option then changes only the class name, so
    // the XML name stays as written.
    type.xmlName = head;
    type.className = head;
    if (!options.isEmpty())
        parseTypeOptions(type, options);
    switch (type.kind) {
    case RawKind::Class:
        if (!body.isEmpty())
            for (const QString& field : splitTopLevel(body, QLatin1Char(',')))
                type.fields.push_back(parseField(field));
        // Pairwise check of field names. An empty class body is allowed and gives a class with no
        // fields.
        for (std::size_t i = 0; i < type.fields.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (type.fields[i].name == type.fields[j].name)
                    fail(QStringLiteral("campo %1 repetido em %2").arg(type.fields[i].name, head));
        break;
    case RawKind::Array:
        std::tie(type.itemRef, type.itemArrayMark) = typeReference(body);
        if (type.itemArrayMark)
            fail(QStringLiteral("array de arrays não suportado"));
        break;
    case RawKind::Enumeration:
        for (const QString& value : splitTopLevel(body, QLatin1Char(','))) {
            if (value.isEmpty() || value.contains(QLatin1Char(' ')))
                fail(QStringLiteral("valor de enumeração inválido \"%1\"").arg(value));
            if (type.values.contains(value))
                fail(QStringLiteral("valor %1 repetido").arg(value));
            type.values << value;
        }
        break;
    case RawKind::Alias: {
        bool array = false;
        std::tie(type.aliasRef, array) = typeReference(body);
        if (array)
            fail(QStringLiteral("alias de array não suportado"));
        break;
    }
    }
    m_types.push_back(type);
}

void Parser::parseTypeOptions(RawType& type, const QString& options) {
    for (const QString& option : splitTopLevel(options, QLatin1Char(','))) {
        // Each option is a word with an optional value, and a named value must be an identifier
        // without dots. element, base and header apply only to plain classes, and header takes no
        // value; any other word or shape fails. A repeated option overwrites the earlier value.
        const auto [word, value] = keyword(option);
        const bool named =
            !value.isEmpty() && isIdentifier(value) && !value.contains(QLatin1Char('.'));
        if (word == QLatin1String("class") && named) {
            type.className = value;
        } else if (word == QLatin1String("element") && named && type.kind == RawKind::Class) {
            type.elementName = value;
        } else if (word == QLatin1String("base") && named && type.kind == RawKind::Class) {
            type.baseName = value;
        } else if (word == QLatin1String("header") && value.isEmpty() &&
                   type.kind == RawKind::Class) {
            type.header = true;
        } else {
            fail(QStringLiteral("opção inválida \"%1\"").arg(option));
        }
    }
}

// Matches "name[!]: type[?][[]] [(item)] [{flags}]". When error is given, it replaces the default
// message and must contain %1 for the text. For example, "autores!: ns:Autor?[] (autor)" gives
// name autores, required, type ns:Autor, nillable, array and item name autor.
RawField Parser::parseField(const QString& text, const QString& error) {
    static const QRegularExpression pattern(QStringLiteral(
        "^([A-Za-z_][A-Za-z0-9_]*)(!)?\\s*:\\s*([A-Za-z_][A-Za-z0-9_.:]*)(\\?)?(\\[\\])?"
        "\\s*(?:\\(([^)]*)\\))?\\s*(?:\\{([^}]*)\\})?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        fail((error.isEmpty() ? QStringLiteral("campo inválido \"%1\" (esperado \"nome: tipo\")")
                              : error)
                 .arg(text));
    RawField field;
    field.line = m_line;
    field.name = m.captured(1);
    field.requiredMark = !m.captured(2).isEmpty();
    // The "[]" is captured by its own group, so only the reference part of typeReference is kept.
    std::tie(field.typeRef, std::ignore) = typeReference(m.captured(3));
    field.nillableMark = !m.captured(4).isEmpty();
    field.arrayMark = !m.captured(5).isEmpty();
    const QString item = m.captured(6).trimmed();
    // Empty parentheses are ignored; "no item name" suppresses the array item name altogether.
    if (m.hasCaptured(6) && m.capturedLength(6) > 0) {
        if (item == QLatin1String("no item name"))
            field.noItemName = true;
        else if (isIdentifier(item) && !item.contains(QLatin1Char('.')))
            field.itemName = item;
        else
            fail(QStringLiteral("nome de item inválido \"%1\"").arg(item));
    }
    if (m.capturedLength(7) > 0)
        field.explicitFlags = flagsValue(m.captured(7));
    // The current defaults are copied into the field, so a later change of defaults leaves fields
    // already parsed untouched.
    field.defaultReference = m_defaultReference;
    field.defaultValue = m_defaultValue;
    return field;
}

} // namespace livros::contracts

namespace livros::contracts {

// A second generic with the same name is rejected. Fields are parsed like class fields, with the
// parameter written as a plain type reference.
void Parser::parseGeneric(const QString& declaration) {
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)<([A-Za-z_][A-Za-z0-9_]*)>\\s*:(.*)$"));
    const auto m = pattern.match(declaration);
    if (!m.hasMatch())
        fail(QStringLiteral("esperado \"- generic Nome<T>: campos\""));
    RawGeneric generic{m.captured(1), m.captured(2), {}};
    for (const RawGeneric& other : m_generics)
        if (other.name == generic.name)
            fail(QStringLiteral("genérico %1 repetido").arg(generic.name));
    for (const QString& field : splitTopLevel(m.captured(3).trimmed(), QLatin1Char(',')))
        generic.fields.push_back(parseField(field));
    m_generics.push_back(generic);
}

void Parser::parseInstance(const QString& declaration) {
    static const QRegularExpression pattern(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*([A-Za-z_][A-Za-z0-9_]*)<([^<>]+)>$"));
    const auto m = pattern.match(declaration);
    if (!m.hasMatch())
        fail(QStringLiteral("esperado \"- Nome = Genérico<Tipo>\""));
    const RawGeneric* generic = nullptr;
    for (const RawGeneric& g : m_generics)
        if (g.name == m.captured(2))
            generic = &g;
    if (!generic)
        fail(QStringLiteral("genérico desconhecido \"%1\"").arg(m.captured(2)));
    const auto [argument, argumentArray] = typeReference(m.captured(3));
    RawType type;
    type.line = m_line;
    type.ns = m_typesNamespace;
    type.xmlName = m.captured(1);
    type.className = type.xmlName;
    // Only fields whose type is exactly the parameter are substituted, and an array argument turns
    // the field into an array. With generic Lista<T>: itens: T, total: int, "Livros =
    // Lista<Livro[]>" gives itens: Livro[]; if the field were itens: T[], the same argument fails.
    // Fields take this line so errors point at the instance.
    for (RawField field : generic->fields) {
        if (field.typeRef == generic->parameter) {
            if (field.arrayMark && argumentArray)
                fail(QStringLiteral("array de arrays não suportado"));
            field.typeRef = argument;
            field.arrayMark = field.arrayMark || argumentArray;
        }
        field.line = m_line;
        type.fields.push_back(field);
    }
    m_types.push_back(type);
}

} // namespace livros::contracts
