/*
 * Reads a declaration's text into raw interfaces, operations, headers and namespaces, and turns
 * every malformed line into a ContractError that names the file and line. Each entry point
 * (namespacesOnly, module, vocabulary) walks logicalLines and sets m_line before handling each
 * line, so fail cites that line. parseLine dispatches each line: the first one must name a module
 * or vocabulary, and later ones are routed by keyword and by the current section. Interface
 * directives and operations attach to the last interface opened. Names in expressions resolve
 * against the table passed in plus those defined here or brought in by uses.
 */
#include "contracts/declaration_parser.h"

#include "contracts/declaration_lines.h"
#include "platform/soap/registries.h"

#include <QRegularExpression>

namespace livros::contracts {

using namespace platform::soap;

// Only namespace definitions are allowed here. The returned table holds the names passed in plus
// each one defined in this text.
NamespaceTable Parser::namespacesOnly(const QString& text) {
    for (const Line& line : logicalLines(text)) {
        m_line = line.number;
        if (!line.text.startsWith(QLatin1String("namespace ")))
            fail(QStringLiteral("só são permitidas linhas \"namespace NOME = expressão\""));
        parseNamespaceDefinition(line.text.mid(10).trimmed());
    }
    return m_namespaces;
}

std::shared_ptr<ModuleContract> Parser::module(const QString& text) {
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

std::shared_ptr<const Vocabulary> Parser::vocabulary(const QString& text) {
    const std::vector<Line> lines = logicalLines(text);
    for (const Line& line : lines) {
        m_line = line.number;
        parseLine(line.text);
        // Checked after every line, so a module line or an interface is rejected at the line that
        // introduced it.
        if (!m_moduleName.isEmpty())
            fail(QStringLiteral("esperado \"vocabulary NOME\""));
        if (!m_interfaces.empty())
            fail(QStringLiteral("um vocabulário não declara interfaces"));
    }
    m_line = lines.empty() ? 1 : lines.back().number;
    if (m_vocabularyName.isEmpty())
        fail(QStringLiteral("falta a linha \"vocabulary NOME\""));
    auto vocabulary = std::make_shared<Vocabulary>();
    vocabulary->fileName = m_fileName;
    vocabulary->namespaces = m_ownNamespaces;
    vocabulary->arraysNamespace = m_arraysNamespace;
    vocabulary->types = m_types;
    // Each XML name maps to every type index that carries it, in declaration order, so one name
    // may list several types.
    for (int i = 0; i < int(m_types.size()); ++i)
        vocabulary->byXmlName[m_types[std::size_t(i)].xmlName].append(i);
    return vocabulary;
}

void Parser::failIn(const QString& fileName, int line, const QString& message) {
    throw ContractError(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(message));
}

// Each top-level + part is either a quoted literal, with its quotes dropped, or a namespace name,
// replaced by its value. Example: with base defined as "urn:x", the text base + "/y" gives
// "urn:x/y". A lone quote character fails because a literal needs at least two characters.
QString Parser::stringExpression(const QString& text) {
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

void Parser::parseNamespaceDefinition(const QString& rest) {
    // Only the first = separates the name from the expression.
    const int eq = rest.indexOf(QLatin1Char('='));
    if (eq < 0)
        fail(QStringLiteral("esperado \"namespace NOME = expressão\""));
    const QString name = rest.left(eq).trimmed();
    if (!isIdentifier(name))
        fail(QStringLiteral("nome de namespace inválido \"%1\"").arg(name));
    if (m_namespaces.contains(name))
        fail(QStringLiteral("namespace \"%1\" já definido").arg(name));
    const QString value = stringExpression(rest.mid(eq + 1).trimmed());
    // The name goes into both tables: m_namespaces serves lookups by later lines, and
    // m_ownNamespaces is what a vocabulary keeps as its own definitions.
    m_namespaces.insert(name, value);
    m_ownNamespaces.insert(name, value);
}

// Splits at the first space. A text with no space is all keyword, with an empty rest.
std::pair<QString, QString> Parser::keyword(const QString& text) {
    const int space = text.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {text, QString()};
    return {text.left(space), text.mid(space + 1).trimmed()};
}

void Parser::parseLine(const QString& text) {
    // A logical line is still unbalanced here only when the text ended with it open, or when it
    // closed more brackets than it opened.
    if (parenBalance(text) != 0)
        fail(QStringLiteral("parênteses, chaves ou colchetes desbalanceados"));
    // Until a name is set, only "module NAME" or "vocabulary NAME" is accepted, and it fills the
    // matching name field.
    if (m_moduleName.isEmpty() && m_vocabularyName.isEmpty()) {
        const auto [word, rest] = keyword(text);
        if ((word != QLatin1String("module") && word != QLatin1String("vocabulary")) ||
            !isIdentifier(rest))
            fail(QStringLiteral("a declaração começa com \"module NOME\""));
        (word == QLatin1String("module") ? m_moduleName : m_vocabularyName) = rest;
        return;
    }
    // An entry that starts with "- " is an operation inside an interface section and a type
    // declaration inside a types section.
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
    if (word == QLatin1String("module") || word == QLatin1String("vocabulary")) {
        fail(QStringLiteral("\"%1\" repetido").arg(word));
    } else if (word == QLatin1String("uses")) {
        useVocabulary(rest);
    } else if (word == QLatin1String("arrays")) {
        m_arraysNamespace = stringExpression(rest);
    } else if (word == QLatin1String("namespace")) {
        // With =, this defines a name and is allowed anywhere. Without =, it sets the current
        // interface's namespace and is allowed only inside an interface section.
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
        // Opening an interface switches the section. Later directives and operations attach to it
        // through currentInterface until another interface or types line appears.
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

// Both reference=N and value=N are required, in either order, and each must be an unsigned
// integer. A repeated key keeps its last value. Example: "fields value=2 reference=1" sets
// reference to 1 and value to 2.
void Parser::parseFieldDefaults(const QString& rest) {
    bool gotReference = false, gotValue = false;
    for (const QString& item : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        bool ok = false;
        // An item with no =, or one that starts with =, leaves ok false and fails.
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

// Returns the text between the opening quote and the next quote of the same kind, with no escapes.
// When rest is given, it receives whatever follows, trimmed. Example: "'a b' 3" returns a b and
// sets rest to 3.
QString Parser::quoted(const QString& text, QString* rest) {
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

ElementFlags Parser::flagsValue(const QString& text) {
    bool ok = false;
    const unsigned value = text.trimmed().toUInt(&ok);
    // Only bits 1, 2, 4, 8 and 128 may be set. Example: 9 passes, while 16 or non-numeric text
    // fails.
    if (!ok || (value & ~(1u | 2u | 4u | 8u | 128u)))
        fail(QStringLiteral("conjunto de flags inválido \"%1\"").arg(text));
    return value;
}

void Parser::parseInterfaceDirective(const QString& word, const QString& rest) {
    RawInterface& iface = currentInterface();
    if (word == QLatin1String("encoding")) {
        QString after;
        iface.encoding = quoted(rest, &after);
        if (!after.isEmpty())
            fail(QStringLiteral("texto a mais depois do encoding"));
    } else if (word == QLatin1String("action")) {
        iface.action = stringExpression(rest);
    } else if (word == QLatin1String("document") || word == QLatin1String("rpc")) {
        // The style may be given once per interface, as document or rpc, with nothing after it.
        if (!rest.isEmpty() || iface.styleGiven)
            fail(QStringLiteral("estilo repetido ou com texto a mais"));
        iface.document = word == QLatin1String("document");
        iface.styleGiven = true;
    } else if (word == QLatin1String("header")) {
        parseHeader(rest);
    } else if (word == QLatin1String("method-info")) {
        // method-info applies to the operation declared last, so it must follow that operation.
        if (iface.operations.empty())
            fail(QStringLiteral("method-info antes de qualquer operação"));
        QString after;
        const QString annotation = quoted(rest, &after);
        checkAnnotation(annotation);
        iface.methodInfos.push_back({iface.operations.back().name, annotation, flagsValue(after)});
    } else if (word == QLatin1String("infos")) {
        parseInfos(rest);
    } else if (word == QLatin1String("param-info")) {
        // Like method-info, param-info belongs to the last operation and names one of its
        // parameters by identifier.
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

void Parser::parseInfos(const QString& rest) {
    // Both values are required, in this order and separated by whitespace. Each is then checked
    // like any other flag set.
    static const QRegularExpression pattern(QStringLiteral("^method=(\\d+)\\s+result=(\\d+)$"));
    const auto m = pattern.match(rest);
    if (!m.hasMatch())
        fail(QStringLiteral("esperado \"infos method=N result=N\""));
    currentInterface().infos = {flagsValue(m.captured(1)), flagsValue(m.captured(2))};
}

void Parser::useVocabulary(const QString& name) {
    // A module may use one vocabulary. Its namespaces join m_namespaces but not m_ownNamespaces,
    // and none may clash with a name already known.
    if (m_uses)
        fail(QStringLiteral("\"uses\" repetido"));
    m_uses = m_vocabularies.value(name);
    if (!m_uses)
        fail(QStringLiteral("vocabulário desconhecido \"%1\"").arg(name));
    for (auto it = m_uses->namespaces.begin(); it != m_uses->namespaces.end(); ++it) {
        if (m_namespaces.contains(it.key()))
            fail(QStringLiteral("namespace \"%1\" já definido").arg(it.key()));
        m_namespaces.insert(it.key(), it.value());
    }
}

// The annotation is parsed only to validate it, and the parsed result is discarded. A SoapError is
// rethrown as a ContractError at the current line.
void Parser::checkAnnotation(const QString& annotation) {
    try {
        parseAnnotation(annotation);
    } catch (const SoapError& e) {
        fail(e.message());
    }
}

void Parser::parseHeader(const QString& rest) {
    RawHeader header;
    header.line = m_line;
    // Words are split on spaces, so a quoted name or a namespace expression must contain no space.
    QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || !isIdentifier(words.first()))
        fail(QStringLiteral("esperado \"header CLASSE [name 'nome'] [namespace expr] "
                            "[required] [operations OP ...]\""));
    header.classRef = words.takeFirst();
    // The element name defaults to the class name until a name word replaces it.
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
            // operations takes every remaining word as an operation name, so it must come last.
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

// Accepts NAME or PREFIX:NAME with an optional trailing []. It returns the reference without the
// [] and whether the [] was present. Example: "tns:Item[]" gives ("tns:Item", true), while "a:b:c"
// fails.
std::pair<QString, bool> Parser::typeReference(const QString& text) {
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

void Parser::parseOperation(const QString& text) {
    // Captures the name, everything between the first ( and the last ), and an optional result of
    // one token after a colon. Example: "Busca(cep: string): Endereco" gives Busca, "cep: string"
    // and Endereco.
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
        for (QString param : splitTopLevel(params, QLatin1Char(','))) {
            RawParam p;
            // A trailing direction marker is cut off before the rest is read as a field. A
            // parameter without a marker stays In.
            if (param.endsWith(QLatin1String("[in/out]"))) {
                p.direction = ParamDirection::InOut;
                param.chop(8);
            } else if (param.endsWith(QLatin1String("[out]"))) {
                p.direction = ParamDirection::Out;
                param.chop(5);
            }
            p.field = parseField(param.trimmed(),
                                 QStringLiteral("parâmetro inválido \"%1\" (esperado \"nome: "
                                                "tipo [in/out]\")"));
            // A parameter may not carry the required mark that fields allow.
            if (p.field.requiredMark)
                fail(QStringLiteral("parâmetro inválido \"%1\"").arg(param));
            for (const RawParam& other : op.params)
                if (other.field.name == p.field.name)
                    fail(QStringLiteral("parâmetro %1 repetido").arg(p.field.name));
            op.params.push_back(p);
        }
    }
    // Without a result, the operation keeps an empty resultRef and a false array mark.
    if (match.hasCaptured(3) && !match.captured(3).isEmpty())
        std::tie(op.resultRef, op.resultArrayMark) = typeReference(match.captured(3));
    currentInterface().operations.push_back(op);
}

} // namespace livros::contracts
