/*
 * Runs a producer and consumer pair. add() on the caller's thread pushes pages and newly known
 * fonts into a queue guarded by m_mutex. The thread started in the constructor pops them in
 * next(), paints them through PageRenderer into a QPdfWriter, and stores any exception for
 * finish() to rethrow. One condition variable wakes both sides on every change to the queue or to
 * the closed, discarded and failed flags.
 */
#include "platform/report/pdf_page_writer.h"

#include "livros_version.h"
#include "platform/report/checked_file_device.h"
#include "platform/report/font_table.h"
#include "platform/report/page_renderer.h"
#include "platform/report/pdf_xmp.h"
#include "platform/report/report_error.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace platform::report {

namespace {

QPageLayout layoutFor(const Page& page) {
    return QPageLayout(
        QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

// A checked file that failed ends the writing: the pages after the failure would be lost.
void requireWritten(const QIODevice& device) {
    // Only a CheckedFileDevice reports failure this way; other devices pass.
    const auto* checked = dynamic_cast<const CheckedFileDevice*>(&device);
    if (checked && checked->failed())
        throw ReportError(checked->errorString());
}

ReportError cannotWritePdf(const QIODevice& device) {
    return ReportError(
        QStringLiteral("Não foi possível gravar o PDF: %1").arg(device.errorString()));
}

} // namespace

PdfPageWriter::PdfPageWriter(QIODevice& device, const PdfSettings& settings)
    : m_device(device), m_settings(settings) {
    m_thread = std::thread(&PdfPageWriter::run, this);
}

PdfPageWriter::~PdfPageWriter() {
    stop(true);
}

bool PdfPageWriter::add(std::shared_ptr<const Page> page, const FontTable& fonts) {
    std::vector<FontStyle> newFonts;
    // Sends only the fonts added since the last call, copied before the lock is taken.
    for (; m_fontsSent < fonts.count(); ++m_fontsSent)
        newFonts.push_back(fonts.style(m_fontsSent));
    std::unique_lock lock(m_mutex);
    // Blocks while 64 pages are queued, unless the writer has failed.
    m_changed.wait(lock, [this] { return m_failed || m_queue.size() < depth; });
    if (m_failed)
        return false;
    m_queue.push_back({std::move(page), std::move(newFonts)});
    m_changed.notify_all();
    return true;
}

void PdfPageWriter::finish() {
    stop(false);
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void PdfPageWriter::stop(bool discard) {
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        m_discarded = m_discarded || discard;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

bool PdfPageWriter::next(Queued& queued) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_discarded || m_closed || !m_queue.empty(); });
    // After close, the remaining pages are still handed out; a discard drops them.
    if (m_discarded || m_queue.empty())
        return false;
    queued = std::move(m_queue.front());
    m_queue.pop_front();
    m_changed.notify_all();
    return true;
}

void PdfPageWriter::run() {
    try {
        write();
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
        m_failed = true;
        m_changed.notify_all();
    }
}

void PdfPageWriter::write() {
    Queued queued;
    // With no page queued, no PDF writer is made and nothing is written.
    if (!next(queued))
        return;
    FontTable fonts;
    const auto learn = [&fonts](const Queued& q) {
        for (const FontStyle& style : q.newFonts)
            fonts.intern(style);
    };
    // Fonts are interned before the page that uses them is drawn.
    learn(queued);
    QPdfWriter writer(&m_device);
    writer.setPdfVersion(m_settings.version);
    writer.setResolution(m_settings.resolution);
    writer.setTitle(m_settings.title);
    const QString creator = QStringLiteral("livros-fiscais " LIVROS_VERSION);
    writer.setCreator(creator);
    if (!m_settings.identifier.isEmpty())
        writer.setDocumentXmpMetadata(
            xmpMetadata(m_settings.title, creator, m_settings.identifier,
                        m_settings.version == QPagedPaintDevice::PdfVersion_A1b));
    // The first page's layout is set before the painter begins, so that the first page takes it.
    writer.setPageLayout(layoutFor(*queued.page));
    QPainter painter;
    if (!painter.begin(&writer))
        throw cannotWritePdf(m_device);
    PageRenderer renderer(fonts);
    // Example: 1200 dpi gives about 47.2 pixels to the millimetre.
    const double pixelsPerMm = writer.resolution() / 25.4;
    QSizeF paper = queued.page->paperSize;
    for (;;) {
        renderer.render(painter, *queued.page, pixelsPerMm);
        requireWritten(m_device);
        if (!next(queued))
            break;
        learn(queued);
        // A new paper size is set before newPage(), which opens the next page in that size.
        if (queued.page->paperSize != paper) {
            paper = queued.page->paperSize;
            writer.setPageLayout(layoutFor(*queued.page));
        }
        writer.newPage();
    }
    if (!painter.end())
        throw cannotWritePdf(m_device);
    requireWritten(m_device);
}

} // namespace platform::report
