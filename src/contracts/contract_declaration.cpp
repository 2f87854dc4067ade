#include "contracts/contract_declaration.h"

#include "platform/soap/registries.h"

#include <QRegularExpression>
#include <QUuid>

namespace livros::contracts {

using namespace platform::soap;

namespace {

// ---------------------------------------------------------------------------------------------
// Logical lines: comments removed, a line that ends with "," or leaves a parenthesis open
// continues on the next one.

struct Line {
    int number = 0;
    QString text;
};

QString stripComment(const QString& line) {
    char16_t quote = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'#') {
            return line.left(i);
        }
    }
    return line;
}

int parenBalance(const QString& text) {
    int depth = 0;
    char16_t quote = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            --depth;
        }
    }
    return depth;
}

std::vector<Line> logicalLines(const QString& text) {
    std::vector<Line> lines;
    const QStringList physical = text.split(u'\n');
    Line current;
    bool open = false;
    int depth = 0;
    for (int i = 0; i < physical.size(); ++i) {
        const QString stripped = stripComment(physical[i]).trimmed();
        if (!open) {
            if (stripped.isEmpty())
                continue;
            current = Line{i + 1, stripped};
            depth = 0;
        } else if (!stripped.isEmpty()) {
            current.text += u' ' + stripped;
        }
        depth += parenBalance(stripped);
        open = current.text.endsWith(u',') || depth > 0;
        if (!open)
            lines.push_back(current);
    }
    if (open)
        lines.push_back(current); // reported as unbalanced where it is parsed
    return lines;
}

// Splits at top-level occurrences of `separator` (outside quotes and brackets).
QStringList splitTopLevel(const QString& text, QChar separator) {
    QStringList parts;
    int depth = 0;
    char16_t quote = 0;
    qsizetype start = 0;
    const char16_t sep = separator.unicode();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            --depth;
        } else if (c == sep && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << text.mid(start).trimmed();
    return parts;
}

const QRegularExpression& identifierPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    return pattern;
}

bool isIdentifier(const QString& text) {
    return identifierPattern().match(text).hasMatch();
}

// ---------------------------------------------------------------------------------------------

struct RawField {
    int line = 0;
    QString name;
    bool requiredMark = false;
    QString typeRef;
    bool arrayMark = false; // X[]
    bool nillableMark = false;
    bool noItemName = false;
    QString itemName; // explicit (Name)
    std::optional<ElementFlags> explicitFlags;
    ElementFlags defaultReference = 0;
    ElementFlags defaultValue = 0;
};

enum class RawKind { Class, Array, Enumeration, Alias };

struct RawType {
    int line = 0;
    RawKind kind = RawKind::Class;
    QString xmlName;
    QString className;   // data class (or the array, enumeration or alias type)
    QString elementName; // element class, empty when none
    QString baseName;
    bool header = false;
    QString ns;
    std::vector<RawField> fields;
    QString itemRef;
    bool itemArrayMark = false;
    QStringList values;
    QString aliasRef;
    TypeInfo* data = nullptr;
    TypeInfo* element = nullptr;
};

struct RawParam {
    QString name;
    QString typeRef;
    bool arrayMark = false;
    ParamDirection direction = ParamDirection::In;
};

struct RawOperation {
    int line = 0;
    QString name;
    std::vector<RawParam> params;
    QString resultRef;
    bool resultArrayMark = false;
};

struct RawHeader {
    int line = 0;
    QString classRef;
    QString name;
    QString ns;
    bool required = false;
    QStringList operations;
};

struct RawInterface {
    int line = 0;
    QString name;
    QString ns;
    QString encoding;
    std::optional<QString> action;
    bool document = false;
    bool styleGiven = false;
    std::vector<RawOperation> operations;
    std::vector<MethodInfoDecl> methodInfos;
    std::vector<ParamInfoDecl> paramInfos;
    std::vector<int> infoLines;
    std::vector<RawHeader> headers;
};

enum class Context { Field, Operation };

class Parser {
public:
    Parser(const QString& fileName, const NamespaceTable& namespaces)
        : m_fileName(fileName), m_namespaces(namespaces) {}

    NamespaceTable namespacesOnly(const QString& text) {
        for (const Line& line : logicalLines(text)) {
            m_line = line.number;
            if (!line.text.startsWith(QLatin1String("namespace ")))
                fail(QStringLiteral("só são permitidas linhas \"namespace NOME = expressão\""));
            parseNamespaceDefinition(line.text.mid(10).trimmed());
        }
        return m_namespaces;
    }

    std::shared_ptr<ModuleContract> module(const QString& text) {
        const std::vector<Line> lines = logicalLines(text);
        for (const Line& line : lines) {
            m_line = line.number;
            parseLine(line.text);
        }
        m_line = lines.empty() ? 1 : lines.back().number;
        if (m_moduleName.isEmpty())
            fail(QStringLiteral("falta a linha \"module NOME\""));
        return resolve();
    }

private:
    [[noreturn]] void fail(const QString& message) const { failAt(m_line, message); }
    [[noreturn]] void failAt(int line, const QString& message) const {
        throw ContractError(QStringLiteral("%1:%2: %3").arg(m_fileName).arg(line).arg(message));
    }

    // "literal" | 'literal' | NAME, joined with +.
    QString stringExpression(const QString& text) {
        const QStringList parts = splitTopLevel(text, QLatin1Char('+'));
        QString value;
        for (const QString& part : parts) {
            if (part.size() >= 2 &&
                (part.startsWith(QLatin1Char('"')) || part.startsWith(QLatin1Char('\''))) &&
                part.endsWith(part[0])) {
                value += part.mid(1, part.size() - 2);
            } else if (isIdentifier(part)) {
                if (!m_namespaces.contains(part))
                    fail(QStringLiteral("namespace desconhecido \"%1\"").arg(part));
                value += m_namespaces.value(part);
            } else {
                fail(QStringLiteral("expressão inválida \"%1\" (esperado \"texto\", NOME ou + )")
                         .arg(part));
            }
        }
        return value;
    }

    void parseNamespaceDefinition(const QString& rest) {
        const int eq = rest.indexOf(QLatin1Char('='));
        if (eq < 0)
            fail(QStringLiteral("esperado \"namespace NOME = expressão\""));
        const QString name = rest.left(eq).trimmed();
        if (!isIdentifier(name))
            fail(QStringLiteral("nome de namespace inválido \"%1\"").arg(name));
        if (m_namespaces.contains(name))
            fail(QStringLiteral("namespace \"%1\" já definido").arg(name));
        m_namespaces.insert(name, stringExpression(rest.mid(eq + 1).trimmed()));
    }

    static std::pair<QString, QString> keyword(const QString& text) {
        const int space = text.indexOf(QLatin1Char(' '));
        if (space < 0)
            return {text, QString()};
        return {text.left(space), text.mid(space + 1).trimmed()};
    }

    void parseLine(const QString& text) {
        if (parenBalance(text) != 0)
            fail(QStringLiteral("parênteses, chaves ou colchetes desbalanceados"));
        if (m_moduleName.isEmpty()) {
            const auto [word, rest] = keyword(text);
            if (word != QLatin1String("module") || !isIdentifier(rest))
                fail(QStringLiteral("a declaração começa com \"module NOME\""));
            m_moduleName = rest;
            return;
        }
        if (text.startsWith(QLatin1String("- "))) {
            if (m_section == Section::Interface)
                parseOperation(text.mid(2).trimmed());
            else if (m_section == Section::Types)
                parseTypeDeclaration(text.mid(2).trimmed());
            else
                fail(QStringLiteral("declaração fora de uma seção \"interface\" ou \"types\""));
            return;
        }
        const auto [word, rest] = keyword(text);
        if (word == QLatin1String("module")) {
            fail(QStringLiteral("\"module\" repetido"));
        } else if (word == QLatin1String("namespace")) {
            if (rest.contains(QLatin1Char('=')))
                parseNamespaceDefinition(rest);
            else if (m_section == Section::Interface)
                currentInterface().ns = stringExpression(rest);
            else
                fail(QStringLiteral("\"namespace expressão\" só dentro de uma interface"));
        } else if (word == QLatin1String("interface")) {
            if (!isIdentifier(rest))
                fail(QStringLiteral("nome de interface inválido \"%1\"").arg(rest));
            for (const RawInterface& i : m_interfaces)
                if (i.name == rest)
                    fail(QStringLiteral("interface %1 repetida").arg(rest));
            m_interfaces.push_back(RawInterface{});
            m_interfaces.back().line = m_line;
            m_interfaces.back().name = rest;
            m_section = Section::Interface;
        } else if (word == QLatin1String("types")) {
            if (rest.isEmpty())
                fail(QStringLiteral("esperado \"types expressão-de-namespace\""));
            m_typesNamespace = stringExpression(rest);
            m_section = Section::Types;
        } else if (word == QLatin1String("fields")) {
            parseFieldDefaults(rest);
        } else if (m_section == Section::Interface) {
            parseInterfaceDirective(word, rest);
        } else {
            fail(QStringLiteral("linha não reconhecida \"%1\"").arg(text));
        }
    }

    void parseFieldDefaults(const QString& rest) {
        bool gotReference = false, gotValue = false;
        for (const QString& item : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int eq = item.indexOf(QLatin1Char('='));
            bool ok = false;
            const unsigned value = eq > 0 ? item.mid(eq + 1).toUInt(&ok) : 0;
            if (!ok)
                fail(QStringLiteral("esperado \"fields reference=N value=N\""));
            const QString key = item.left(eq);
            if (key == QLatin1String("reference")) {
                m_defaultReference = value;
                gotReference = true;
            } else if (key == QLatin1String("value")) {
                m_defaultValue = value;
                gotValue = true;
            } else {
                fail(QStringLiteral("esperado \"fields reference=N value=N\""));
            }
        }
        if (!gotReference || !gotValue)
            fail(QStringLiteral("esperado \"fields reference=N value=N\""));
    }

    RawInterface& currentInterface() { return m_interfaces.back(); }

    QString quoted(const QString& text, QString* rest) {
        const QString t = text.trimmed();
        if (t.isEmpty() || (t[0] != QLatin1Char('"') && t[0] != QLatin1Char('\'')))
            fail(QStringLiteral("esperado um texto entre aspas em \"%1\"").arg(text));
        const int end = t.indexOf(t[0], 1);
        if (end < 0)
            fail(QStringLiteral("aspas não fechadas em \"%1\"").arg(text));
        if (rest)
            *rest = t.mid(end + 1).trimmed();
        return t.mid(1, end - 1);
    }

    ElementFlags flagsValue(const QString& text) {
        bool ok = false;
        const unsigned value = text.trimmed().toUInt(&ok);
        if (!ok || (value & ~(1u | 2u | 4u | 8u | 128u)))
            fail(QStringLiteral("conjunto de flags inválido \"%1\"").arg(text));
        return value;
    }

    void parseInterfaceDirective(const QString& word, const QString& rest) {
        RawInterface& iface = currentInterface();
        if (word == QLatin1String("encoding")) {
            QString after;
            iface.encoding = quoted(rest, &after);
            if (!after.isEmpty())
                fail(QStringLiteral("texto a mais depois do encoding"));
        } else if (word == QLatin1String("action")) {
            iface.action = stringExpression(rest);
        } else if (word == QLatin1String("document") || word == QLatin1String("rpc")) {
            if (!rest.isEmpty() || iface.styleGiven)
                fail(QStringLiteral("estilo repetido ou com texto a mais"));
            iface.document = word == QLatin1String("document");
            iface.styleGiven = true;
        } else if (word == QLatin1String("header")) {
            parseHeader(rest);
        } else if (word == QLatin1String("method-info")) {
            if (iface.operations.empty())
                fail(QStringLiteral("method-info antes de qualquer operação"));
            QString after;
            const QString annotation = quoted(rest, &after);
            checkAnnotation(annotation);
            iface.methodInfos.push_back(
                {iface.operations.back().name, annotation, flagsValue(after)});
        } else if (word == QLatin1String("param-info")) {
            if (iface.operations.empty())
                fail(QStringLiteral("param-info antes de qualquer operação"));
            const auto [name, tail] = keyword(rest);
            if (!isIdentifier(name))
                fail(QStringLiteral("esperado \"param-info NOME 'anotação' FLAGS\""));
            QString after;
            const QString annotation = quoted(tail, &after);
            checkAnnotation(annotation);
            iface.paramInfos.push_back(
                {iface.operations.back().name, name, annotation, flagsValue(after)});
        } else {
            fail(QStringLiteral("diretiva de interface desconhecida \"%1\"").arg(word));
        }
    }

    void checkAnnotation(const QString& annotation) {
        try {
            parseAnnotation(annotation);
        } catch (const SoapError& e) {
            fail(e.message());
        }
    }

    void parseHeader(const QString& rest) {
        RawHeader header;
        header.line = m_line;
        QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || !isIdentifier(words.first()))
            fail(QStringLiteral("esperado \"header CLASSE [name 'nome'] [namespace expr] "
                                "[required] [operations OP ...]\""));
        header.classRef = words.takeFirst();
        header.name = header.classRef;
        while (!words.isEmpty()) {
            const QString w = words.takeFirst();
            if (w == QLatin1String("required")) {
                header.required = true;
            } else if (w == QLatin1String("name") && !words.isEmpty()) {
                header.name = quoted(words.takeFirst(), nullptr);
            } else if (w == QLatin1String("namespace") && !words.isEmpty()) {
                header.ns = stringExpression(words.takeFirst());
            } else if (w == QLatin1String("operations")) {
                header.operations = words;
                words.clear();
                if (header.operations.isEmpty())
                    fail(QStringLiteral("\"operations\" sem operações"));
            } else {
                fail(QStringLiteral("palavra inesperada \"%1\" no cabeçalho").arg(w));
            }
        }
        currentInterface().headers.push_back(header);
    }

    // TYPE[] or TYPE
    std::pair<QString, bool> typeReference(const QString& text) {
        QString t = text.trimmed();
        bool array = false;
        if (t.endsWith(QLatin1String("[]"))) {
            array = true;
            t.chop(2);
        }
        const QStringList pieces = t.split(QLatin1Char(':'));
        bool ok = !t.isEmpty() && pieces.size() <= 2;
        for (const QString& piece : pieces)
            ok = ok && isIdentifier(piece);
        if (!ok)
            fail(QStringLiteral("referência de tipo inválida \"%1\"").arg(text));
        return {t, array};
    }

    void parseOperation(const QString& text) {
        static const QRegularExpression pattern(
            QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\((.*)\\)\\s*(?::\\s*(\\S+))?$"));
        const auto match = pattern.match(text);
        if (!match.hasMatch())
            fail(QStringLiteral("esperado \"- Operacao(param: tipo, ...): Resultado\""));
        RawOperation op;
        op.line = m_line;
        op.name = match.captured(1);
        for (const RawOperation& other : currentInterface().operations)
            if (other.name == op.name)
                fail(QStringLiteral("operação %1 repetida").arg(op.name));
        const QString params = match.captured(2).trimmed();
        if (!params.isEmpty()) {
            for (const QString& param : splitTopLevel(params, QLatin1Char(','))) {
                static const QRegularExpression paramPattern(
                    QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*:\\s*([^\\s\\[]+(?:\\[\\])?)\\s*("
                                   "\\[in/out\\]|\\[out\\])?$"));
                const auto pm = paramPattern.match(param);
                if (!pm.hasMatch())
                    fail(QStringLiteral(
                             "parâmetro inválido \"%1\" (esperado \"nome: tipo [in/out]\")")
                             .arg(param));
                RawParam p;
                p.name = pm.captured(1);
                for (const RawParam& other : op.params)
                    if (other.name == p.name)
                        fail(QStringLiteral("parâmetro %1 repetido").arg(p.name));
                std::tie(p.typeRef, p.arrayMark) = typeReference(pm.captured(2));
                if (pm.captured(3) == QLatin1String("[in/out]"))
                    p.direction = ParamDirection::InOut;
                else if (pm.captured(3) == QLatin1String("[out]"))
                    p.direction = ParamDirection::Out;
                op.params.push_back(p);
            }
        }
        if (match.hasCaptured(3) && !match.captured(3).isEmpty())
            std::tie(op.resultRef, op.resultArrayMark) = typeReference(match.captured(3));
        currentInterface().operations.push_back(op);
    }

    // NAME [(options)]: body
    void parseTypeDeclaration(const QString& text) {
        RawType type;
        type.line = m_line;
        type.ns = m_typesNamespace;
        QString declaration = text;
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
            for (int i = 0; i < declaration.size(); ++i) {
                const QChar c = declaration[i];
                if (c == QLatin1Char('('))
                    ++depth;
                else if (c == QLatin1Char(')'))
                    --depth;
                else if (c == QLatin1Char(':') && depth == 0)
                    return QStringList{declaration.left(i).trimmed(),
                                       declaration.mid(i + 1).trimmed()};
            }
            return QStringList{};
        }();
        if (headAndBody.isEmpty())
            fail(QStringLiteral("esperado \"- Nome [(opções)]: campos\""));
        QString head = headAndBody[0];
        const QString body = headAndBody[1];
        QString options;
        if (const int paren = head.indexOf(QLatin1Char('(')); paren >= 0) {
            if (!head.endsWith(QLatin1Char(')')))
                fail(QStringLiteral("opções mal formadas em \"%1\"").arg(head));
            options = head.mid(paren + 1, head.size() - paren - 2).trimmed();
            head = head.left(paren).trimmed();
        }
        if (!isIdentifier(head) || head.contains(QLatin1Char('.')))
            fail(QStringLiteral("nome de tipo inválido \"%1\"").arg(head));
        type.xmlName = head;
        type.className = head;
        if (!options.isEmpty())
            parseTypeOptions(type, options);
        switch (type.kind) {
        case RawKind::Class:
            if (!body.isEmpty())
                for (const QString& field : splitTopLevel(body, QLatin1Char(',')))
                    type.fields.push_back(parseField(field));
            for (std::size_t i = 0; i < type.fields.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (type.fields[i].name == type.fields[j].name)
                        fail(QStringLiteral("campo %1 repetido em %2")
                                 .arg(type.fields[i].name, head));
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

    void parseTypeOptions(RawType& type, const QString& options) {
        for (const QString& option : splitTopLevel(options, QLatin1Char(','))) {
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

    // name[!]: type[?][[]] [(Item) | (no item name)] [{flags}]
    RawField parseField(const QString& text) {
        static const QRegularExpression pattern(QStringLiteral(
            "^([A-Za-z_][A-Za-z0-9_]*)(!)?\\s*:\\s*([A-Za-z_][A-Za-z0-9_.:]*)(\\?)?(\\[\\])?"
            "\\s*(?:\\(([^)]*)\\))?\\s*(?:\\{([^}]*)\\})?$"));
        const auto m = pattern.match(text);
        if (!m.hasMatch())
            fail(QStringLiteral("campo inválido \"%1\" (esperado \"nome: tipo\")").arg(text));
        RawField field;
        field.line = m_line;
        field.name = m.captured(1);
        field.requiredMark = !m.captured(2).isEmpty();
        std::tie(field.typeRef, std::ignore) = typeReference(m.captured(3));
        field.nillableMark = !m.captured(4).isEmpty();
        field.arrayMark = !m.captured(5).isEmpty();
        const QString item = m.captured(6).trimmed();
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
        field.defaultReference = m_defaultReference;
        field.defaultValue = m_defaultValue;
        return field;
    }

    // -----------------------------------------------------------------------------------------
    // Resolution

    const TypeInfo* resolveType(const QString& ref, bool arrayMark, Context context, int line) {
        const TypeInfo* base = resolveNamed(ref, context, line);
        if (!arrayMark)
            return base;
        for (const RawType& t : m_types)
            if (t.kind == RawKind::Array && t.data->itemType == base)
                return t.data;
        failAt(line, QStringLiteral("nenhum array de %1 declarado no módulo").arg(ref));
    }

    const TypeInfo* resolveNamed(const QString& ref, Context context, int line) {
        QString name = ref;
        QString ns;
        bool qualified = false;
        if (const int colon = ref.indexOf(QLatin1Char(':')); colon >= 0) {
            const QString alias = ref.left(colon);
            if (!m_namespaces.contains(alias))
                failAt(line, QStringLiteral("namespace desconhecido \"%1\"").arg(alias));
            ns = m_namespaces.value(alias);
            name = ref.mid(colon + 1);
            qualified = true;
        } else if (const TypeInfo* builtin = builtinTypeByName(ref)) {
            if (builtin->builtin == Builtin::XmlDocument && context != Context::Field)
                failAt(line, QStringLiteral("xmlDocument só é permitido em campos"));
            return builtin;
        }
        std::vector<const RawType*> candidates;
        for (const RawType& t : m_types)
            if (t.xmlName == name && (!qualified || t.ns == ns))
                candidates.push_back(&t);
        auto byClassName = [&](const RawType* t) {
            return t->className == name || t->elementName == name;
        };
        if (candidates.size() > 1) {
            std::vector<const RawType*> narrowed;
            for (const RawType* t : candidates)
                if (byClassName(t))
                    narrowed.push_back(t);
            if (narrowed.empty())
                failAt(line, QStringLiteral("referência ambígua \"%1\": qualifique com "
                                            "namespace:nome ou use o nome da classe")
                                 .arg(ref));
            candidates = narrowed;
        }
        if (candidates.empty())
            for (const RawType& t : m_types)
                if (byClassName(&t) && (!qualified || t.ns == ns))
                    candidates.push_back(&t);
        if (candidates.empty())
            failAt(line, QStringLiteral("tipo desconhecido \"%1\"").arg(ref));
        if (candidates.size() > 1)
            failAt(line, QStringLiteral("referência ambígua \"%1\": qualifique com namespace:nome "
                                        "ou use o nome da classe")
                             .arg(ref));
        const RawType* t = candidates.front();
        // Fields, array items, bases and aliases hold the data class; parameters, results and
        // headers the element class when the type has one.
        if (t->element && context == Context::Operation)
            return t->element;
        return t->data;
    }

    std::shared_ptr<ModuleContract> resolve() {
        auto module = std::make_shared<ModuleContract>();
        module->name = m_moduleName;
        module->fileName = m_fileName;

        // Every class name is unique in the module.
        QHash<QString, int> classNames;
        auto claim = [&](const QString& name, int line) {
            if (classNames.contains(name))
                failAt(line, QStringLiteral("nome de classe %1 já usado na linha %2")
                                 .arg(name)
                                 .arg(classNames.value(name)));
            classNames.insert(name, line);
        };
        for (RawType& t : m_types) {
            claim(t.className, t.line);
            if (!t.elementName.isEmpty())
                claim(t.elementName, t.line);
            auto info = std::make_unique<TypeInfo>();
            info->name = t.className;
            info->unitName = m_moduleName;
            info->xmlName = t.xmlName;
            info->declaredNamespace = t.ns;
            switch (t.kind) {
            case RawKind::Class:
                info->kind = TypeKind::Class;
                break;
            case RawKind::Array:
                info->kind = TypeKind::Array;
                break;
            case RawKind::Enumeration:
                info->kind = TypeKind::Enumeration;
                break;
            case RawKind::Alias:
                info->kind = TypeKind::Alias;
                break;
            }
            info->isHeader = t.header;
            info->enumValues = t.values;
            t.data = info.get();
            module->ownedTypes.push_back(std::move(info));
            if (!t.elementName.isEmpty()) {
                auto element = std::make_unique<TypeInfo>();
                element->kind = TypeKind::Class;
                element->name = t.elementName;
                element->unitName = m_moduleName;
                element->xmlName = t.xmlName;
                element->declaredNamespace = t.ns;
                element->base = t.data;
                element->isElementClass = true;
                t.element = element.get();
                module->ownedTypes.push_back(std::move(element));
            }
        }
        // Bases, array items and alias targets first: field types rely on arrays.
        for (RawType& t : m_types) {
            if (!t.baseName.isEmpty()) {
                const TypeInfo* base = resolveNamed(t.baseName, Context::Field, t.line);
                if (!base->isClass())
                    failAt(t.line, QStringLiteral("a base %1 não é uma classe").arg(t.baseName));
                for (const TypeInfo* b = base; b; b = b->base)
                    if (b == t.data)
                        failAt(t.line, QStringLiteral("herança circular em %1").arg(t.className));
                t.data->base = base;
            }
            if (t.kind == RawKind::Array)
                t.data->itemType = resolveNamed(t.itemRef, Context::Field, t.line);
            if (t.kind == RawKind::Alias) {
                t.data->aliasOf = resolveNamed(t.aliasRef, Context::Field, t.line);
                if (t.data->aliasOf->kind != TypeKind::Builtin)
                    failAt(t.line, QStringLiteral("alias só de tipos básicos"));
            }
        }
        for (RawType& t : m_types) {
            bool header = t.header;
            for (const TypeInfo* b = t.data->base; b; b = b->base)
                header = header || b->isHeader;
            t.data->isHeader = header;
            if (t.element)
                t.element->isHeader = header;
        }
        for (RawType& t : m_types) {
            if (t.kind != RawKind::Class)
                continue;
            for (const RawField& f : t.fields) {
                PropertyInfo p;
                p.name = f.name;
                p.type = resolveType(f.typeRef, f.arrayMark, Context::Field, f.line);
                if (f.explicitFlags) {
                    p.flags = *f.explicitFlags;
                } else {
                    p.flags = p.type->isReferenceKind() ? f.defaultReference : f.defaultValue;
                    if (f.requiredMark)
                        p.flags &= ~unsigned(IsOptional);
                    if (f.nillableMark)
                        p.flags |= IsNillable;
                }
                if (p.type->isArray()) {
                    if (!f.noItemName) {
                        p.hasArrayItemName = true;
                        p.arrayItemName =
                            f.itemName.isEmpty() ? p.type->itemType->xmlName : f.itemName;
                    }
                } else if (f.noItemName || !f.itemName.isEmpty()) {
                    failAt(f.line,
                           QStringLiteral("nome de item em campo que não é array: %1").arg(f.name));
                }
                t.data->properties.push_back(p);
            }
        }
        // Registration order: each class, its item-name annotations, its element class.
        for (const RawType& t : m_types) {
            TypeDecl decl;
            decl.type = t.data;
            decl.ns = t.ns;
            decl.externalName = t.xmlName == t.className ? QString() : t.xmlName;
            for (const PropertyInfo& p : t.data->properties)
                if (p.type->isArray() && p.hasArrayItemName)
                    decl.propertyAnnotations.push_back(
                        {p.name,
                         formatAnnotation({{QStringLiteral("ArrayItemName"), p.arrayItemName}})});
            module->types.push_back(decl);
            if (t.element) {
                TypeDecl element;
                element.type = t.element;
                element.ns = t.ns;
                element.externalName = t.xmlName == t.elementName ? QString() : t.xmlName;
                module->types.push_back(element);
            }
        }
        for (const RawInterface& raw : m_interfaces) {
            auto info = std::make_unique<InterfaceInfo>();
            info->name = raw.name;
            info->unitName = m_moduleName;
            info->guid =
                QUuid::createUuidV5(QUuid(QStringLiteral("{6f1c2a52-8d0e-4f4e-9a57-3f0b9d1c5e21}")),
                                    m_moduleName + QLatin1Char('.') + raw.name);
            if (!raw.styleGiven)
                failAt(raw.line,
                       QStringLiteral("interface %1 sem estilo (document ou rpc)").arg(raw.name));
            for (const RawOperation& op : raw.operations) {
                OperationInfo operation;
                operation.name = op.name;
                for (const RawParam& p : op.params)
                    operation.params.push_back(
                        {p.name, resolveType(p.typeRef, p.arrayMark, Context::Operation, op.line),
                         p.direction});
                if (!op.resultRef.isEmpty())
                    operation.result =
                        resolveType(op.resultRef, op.resultArrayMark, Context::Operation, op.line);
                info->operations.push_back(operation);
            }
            InterfaceDecl decl;
            decl.info = info.get();
            decl.ns = raw.ns;
            decl.encoding = raw.encoding;
            decl.defaultSoapAction = raw.action;
            decl.document = raw.document;
            decl.methodInfos = raw.methodInfos;
            decl.paramInfos = raw.paramInfos;
            for (const RawHeader& h : raw.headers) {
                const TypeInfo* cls = resolveNamed(h.classRef, Context::Operation, h.line);
                if (!cls->isClass() || !cls->isHeader)
                    failAt(h.line, QStringLiteral("%1 não é uma classe de cabeçalho (opção header)")
                                       .arg(h.classRef));
                for (const QString& name : h.operations)
                    if (!info->operation(name))
                        failAt(h.line, QStringLiteral("operação desconhecida %1").arg(name));
                decl.headers.push_back({cls, h.name, h.ns, h.required, h.operations});
            }
            module->interfaces.push_back(decl);
            module->ownedInterfaces.push_back(std::move(info));
        }
        return module;
    }

    enum class Section { None, Interface, Types };

    QString m_fileName;
    NamespaceTable m_namespaces;
    int m_line = 0;
    QString m_moduleName;
    Section m_section = Section::None;
    QString m_typesNamespace;
    ElementFlags m_defaultReference = 0;
    ElementFlags m_defaultValue = 0;
    std::vector<RawType> m_types;
    std::vector<RawInterface> m_interfaces;
};

} // namespace

const TypeInfo* ModuleContract::typeByClassName(const QString& className) const {
    for (const auto& t : ownedTypes)
        if (t->name == className)
            return t.get();
    return nullptr;
}

NamespaceTable parseNamespaces(const QString& fileName, const QString& text,
                               const NamespaceTable& known) {
    return Parser(fileName, known).namespacesOnly(text);
}

std::shared_ptr<ModuleContract> parseModule(const QString& fileName, const QString& text,
                                            const NamespaceTable& namespaces) {
    return Parser(fileName, namespaces).module(text);
}

} // namespace livros::contracts
