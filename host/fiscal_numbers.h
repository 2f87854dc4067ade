#pragma once

#include <QDate>
#include <QString>

namespace host {

// Brazilian tax numbers as the authorities check them.

// A CNPJ (14 digits) from its first 12 digits, with both check digits.
QString cnpjWithCheckDigits(const QString& first12);
// A CPF (11 digits) from its first 9 digits, with both check digits.
QString cpfWithCheckDigits(const QString& first9);
// The IBGE code of a state (MS 50, SP 35, ...); 0 for an unknown one.
int ibgeStateCode(const QString& uf);

// The 44-digit access key of an electronic document: state, year and month of issue, issuer's
// CNPJ, model, series, number, emission type, numeric code and the modulo-11 check digit.
QString accessKey(const QString& uf, const QDate& issued, const QString& cnpj, int model,
                  int series, int number, int numericCode);
// The modulo-11 check digit of an access key's first 43 digits.
int accessKeyCheckDigit(const QString& first43);

} // namespace host
