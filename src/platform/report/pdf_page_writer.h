#pragma once

#include "platform/report/font_style.h"
#include "platform/report/page.h"
#include "platform/report/pdf_output.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

namespace platform::report {

class FontTable;

// Draws produced pages into a PDF from a thread of its own, so that the next pages are read
// and built while the last ones are written. Pages wait in a bounded queue: memory stays flat,
// and the producer waits when the writer falls behind. The queue holds about what one slice
// of a register's statements makes, so the writer goes on while the next slice is read. The writer keeps its own
// table of the production's fonts (interned in the same order, so their numbers agree), as
// the production's table grows while the writer reads it. The device is the writer's from the
// constructor to finish().
class PdfPageWriter {
public:
    PdfPageWriter(QIODevice& device, const PdfSettings& settings);
    // Waits for the writer; what it left unwritten is for the caller to discard.
    ~PdfPageWriter();
    PdfPageWriter(const PdfPageWriter&) = delete;
    PdfPageWriter& operator=(const PdfPageWriter&) = delete;

    // Queues a page with the fonts that its production knows; false once the writer has
    // failed (finish() then says why).
    bool add(std::shared_ptr<const Page> page, const FontTable& fonts);
    // Writes the queued pages, ends the PDF and waits for the writer; the writer's failure
    // (a device that cannot be written, a checked file that failed) is thrown here.
    void finish();

private:
    struct Queued {
        std::shared_ptr<const Page> page;
        std::vector<FontStyle> newFonts;
    };
    static constexpr size_t depth = 64;

    void run();
    void write();
    bool next(Queued& queued);
    void stop(bool discard);

    QIODevice& m_device;
    PdfSettings m_settings;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Queued> m_queue;
    int m_fontsSent = 0;
    bool m_closed = false;
    // The caller gave up: the queued pages are not written.
    bool m_discarded = false;
    bool m_failed = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace platform::report
