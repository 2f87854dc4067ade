/*
 * Builds Brazilian tax identifiers by appending modulo-11 check digits. A CNPJ and a CPF each get
 * two digits, and an electronic document's access key gets one after its zero-padded fields are
 * joined. All three use the same weighted-sum helper and differ only in where the weights wrap
 * back to 2.
 */
#include "fiscal_numbers.h"

#include <QHash>

namespace host {
namespace {

// Weighted modulo-11 digit with weights counting up from 2 at the right, restarting after
// maxWeight; remainders below 2 give 0.
int modulo11(const QString& digits, int maxWeight) {
    // Example with digits "12" and maxWeight 9: the '2' is weighted 2 and the '1' is weighted 3,
    // so the sum is 7. The remainder is 7, and the digit is 11 - 7 = 4.
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        // With maxWeight 11, as the CPF uses, at most 10 digits never reach the wrap. The CNPJ's
        // 12 or 13 digits cycle through the weights 2 to 9.
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    // Remainders 0 and 1 both give 0, so the result is always a single digit from 0 to 9.
    return remainder < 2 ? 0 : 11 - remainder;
}

} // namespace

QString cnpjWithCheckDigits(const QString& first12) {
    QString cnpj = first12;
    cnpj += QString::number(modulo11(cnpj, 9));
    // The second digit is computed over the first 12 digits plus the first check digit, so the two
    // appends must stay in this order.
    cnpj += QString::number(modulo11(cnpj, 9));
    return cnpj;
}

QString cpfWithCheckDigits(const QString& first9) {
    QString cpf = first9;
    cpf += QString::number(modulo11(cpf, 11));
    cpf += QString::number(modulo11(cpf, 11));
    return cpf;
}

int ibgeStateCode(const QString& uf) {
    static const QHash<QString, int> codes = {
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
        {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
        {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
        {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    return codes.value(uf);
}

int accessKeyCheckDigit(const QString& first43) {
    return modulo11(first43, 9);
}

QString accessKey(const QString& uf, const QDate& issued, const QString& cnpj, int model,
                  int series, int number, int numericCode) {
    // For a 14-digit CNPJ and values that fit their widths, the fields are 2+4+14+2+3+9+1+8 = 43
    // digits. QString::arg pads to the field width but never truncates.
    const QString first43 = QStringLiteral("%1%2%3%4%5%6%7%8")
                                .arg(ibgeStateCode(uf), 2, 10, QChar(u'0'))
                                .arg(issued.toString(QStringLiteral("yyMM")))
                                .arg(cnpj)
                                .arg(model, 2, 10, QChar(u'0'))
                                .arg(series, 3, 10, QChar(u'0'))
                                .arg(number, 9, 10, QChar(u'0'))
                                .arg(1)
                                .arg(numericCode, 8, 10, QChar(u'0'));
    return first43 + QString::number(accessKeyCheckDigit(first43));
}

} // namespace host
