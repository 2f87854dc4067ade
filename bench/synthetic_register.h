#pragma once

#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <memory>

// A register-like report over generated rows: every document is a block of three text lines
// with twelve positioned fields, its one to four tax lines in an inline subreport, rules that
// stretch with the block, a group kept together per document, the folio and the carried
// value in the page header and the running sum in the page footer.
class SyntheticRegister {
public:
    explicit SyntheticRegister(int documents);
    ~SyntheticRegister();

    platform::report::Report& report() { return m_report; }

private:
    class Documents;
    class TaxLines;
    void buildHeader();
    void buildDetail();
    void buildFooter();

    std::unique_ptr<Documents> m_documents;
    std::unique_ptr<TaxLines> m_lines;
    platform::report::Report m_report{QStringLiteral("register")};
};
