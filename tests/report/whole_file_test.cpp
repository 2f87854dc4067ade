/*
 * Tests WholeFile, which writes a file under a hidden temporary name beside its target and puts it
 * in place only on commit. Each test makes a fresh QTemporaryDir and writes through file.device().
 * It then checks the folder's entries, the bytes, the modes and the error messages with the
 * helpers below. The cases cover modes under several umasks, refusal of targets that are not
 * regular files or are to be kept, and folders that take no file. They also cover the sweep of
 * stale temporaries, the removal meant for a signal handler, and a file size limit hit while a
 * long report is written as PDF or text.
 */
#include "support/file_size_limit.h"
#include "support/pdf_words.h"

#include "platform/report/band_context.h"
#include "platform/report/live_temporaries.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/report_document.h"
#include "platform/report/report_error.h"
#include "platform/report/temporary_owner.h"
#include "platform/report/text_components.h"
#include "platform/report/text_file_device.h"
#include "platform/report/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::report;

namespace {

// Old content put in a target before a test, so a test can tell whether the target was left as it
// was.
const QByteArray yesterday = "the book printed yesterday";

QByteArray contents(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so tests compare a target that must
    // not exist with QByteArray().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes and then sets the mode with chmod, so the resulting mode is the given one
// whatever the umask. A failed ASSERT returns from this helper only, and the test goes on.
void put(const QString& path, const QByteArray& bytes, mode_t mode = 0640) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t modeOf(const QString& path) {
    struct stat found;
    // lstat does not follow links, so a link reports its own mode. The mask keeps the permission
    // bits plus setuid, setgid and sticky, and a failed lstat gives 0.
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_mode & 07777 : 0;
}

// Everything in the folder, hidden names too.
QStringList entries(const QTemporaryDir& folder) {
    return QDir(folder.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString sha256Of(const QString& path) {
    return QString::fromLatin1(
        QCryptographicHash::hash(contents(path), QCryptographicHash::Sha256).toHex());
}

// The process's umask while it lives.
class Umask {
public:
    // umask returns the mask it replaces, and the destructor puts that mask back, so each case's
    // mask holds only within its loop iteration.
    explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
    ~Umask() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// Bytes in which a piece lost, doubled or moved changes the hash.
QByteArray pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

TEST(WholeFile, TheFileInPlaceHoldsEveryByteWrittenItsHashAndItsMode) {
    struct Case {
        const char* name;
        std::optional<mode_t> existing;
        mode_t umask;
        mode_t mode;
    };
    // For a new file the expected mode is 0666 less the umask: 0666 & ~027 is 0640 and 0666 & ~002
    // is 0664. A replaced file keeps its old mode whatever the umask.
    const Case cases[] = {
        {"a new file under umask 027", std::nullopt, 027, 0640},
        {"a new file under umask 002", std::nullopt, 002, 0664},
        {"a replaced file keeps its 0640 under umask 022", 0640, 022, 0640},
        {"a replaced file keeps its 0604 under umask 077", 0604, 077, 0604},
    };
    // Pieces below, at and past what the device gathers before writing (64 KiB).
    const int pieces[] = {1, 100, 65535, 65536, 65537, 3, 200000};
    // The pieces add up to 396712 bytes, cut in order from one pattern, so the file must hold them
    // in exactly that order.
    int total = 0;
    for (int piece : pieces)
        total += piece;
    const QByteArray bytes = pattern(total);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("livro.pdf"));
        // Written before the Umask takes effect, so the old file has exactly the case's mode.
        if (c.existing)
            put(path, yesterday, *c.existing);
        // Set before WholeFile is built, because the new file's mode is checked against it.
        const Umask umask(c.umask);
        WholeFile file(path);
        int at = 0;
        for (int piece : pieces) {
            ASSERT_EQ(file.device().write(bytes.constData() + at, piece), piece);
            at += piece;
        }
        // While it is written the target is as it was, and the file readable by its owner only.
        EXPECT_EQ(contents(path), c.existing ? yesterday : QByteArray());
        // The temporary is a hidden name made of a dot, the target's name and a fixed marker, and
        // exactly one must be present.
        const QStringList written =
            entries(folder).filter(QStringLiteral(".livro.pdf.livros-fiscais-"));
        ASSERT_EQ(written.size(), 1);
        EXPECT_EQ(modeOf(folder.filePath(written[0])), 0600u);

        // After commit the temporary is gone. The folder holds only the target, with all 396712
        // bytes, the hash WholeFile computed over what it wrote, and the case's mode.
        file.commit();
        EXPECT_EQ(contents(path), bytes);
        EXPECT_EQ(file.sha256(), sha256Of(path));
        EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("livro.pdf")});
    }
}

TEST(WholeFile, ATargetThatIsNoRegularFileOrAFileToKeepIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        WholeFile::Existing existing;
        const char* reason;
    };
    // Each case makes the target first. A link is refused even though it points to a regular file.
    // A regular file is refused only when Existing::Keep asks to keep it.
    const Case cases[] = {
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
         WholeFile::Existing::Replace, "é uma pasta"},
        {"a named pipe",
         [](const QString& path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         },
         WholeFile::Existing::Replace, "não é um arquivo comum"},
        {"a link to a file",
         [](const QString& path) {
             put(path + QStringLiteral(".original"), yesterday);
             ASSERT_TRUE(QFile::link(path + QStringLiteral(".original"), path));
         },
         WholeFile::Existing::Replace, "não é um arquivo comum"},
        {"a file to keep", [](const QString& path) { put(path, yesterday); },
         WholeFile::Existing::Keep, "já existe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("livro.pdf"));
        c.make(path);
        // Taken after make, so the comparison below shows the refusal left no temporary behind.
        const QStringList before = entries(folder);
        // Only ReportError is caught. A construction that succeeds reaches ADD_FAILURE, and any
        // other exception fails the test through gtest.
        try {
            WholeFile file(path, c.existing);
            ADD_FAILURE() << "not refused";
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(path)) << error.what();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << error.what();
        }
        EXPECT_EQ(entries(folder), before);
    }
}

TEST(WholeFile, AFolderThatTakesNoFileFailsNamingTheFolderAndTheReason) {
    QTemporaryDir folder;
    // A regular file named arquivo stands where the second case expects a folder.
    put(folder.filePath(QStringLiteral("arquivo")), yesterday);
    // The reasons are the system's error texts. /proc/self has an empty reason, which every
    // message contains, so for it only the common prefix is checked.
    const struct {
        const char* name;
        QString folder;
        const char* reason;
    } cases[] = {
        {"a missing folder", folder.filePath(QStringLiteral("falta")), "No such file or directory"},
        {"a file in the folder's place", folder.filePath(QStringLiteral("arquivo")),
         "Not a directory"},
        {"a folder of the kernel's", QStringLiteral("/proc/self"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.folder + QStringLiteral("/livro.pdf");
        try {
            WholeFile file(path);
            ADD_FAILURE() << "the file was made";
        } catch (const ReportError& error) {
            // The message starts with the target path and its folder, followed by the reason in
            // parentheses.
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("Não foi possível criar o arquivo %1: a pasta %2 não aceita "
                               "arquivos novos (")
                    .arg(path, c.folder)))
                << error.what();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << error.what();
        }
    }
    // No case created anything, so the folder still holds only arquivo.
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("arquivo")});
}

TEST(WholeFile, KeepPutsTheFileInPlaceOnlyWhenNothingAppearedThereMeanwhile) {
    for (const bool appears : {false, true}) {
        SCOPED_TRACE(appears ? "a file appears" : "nothing appears");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("livro.pdf"));
        {
            // Keep finds nothing at construction. The test then makes a file appear before commit,
            // which is the only point where a later file can be detected.
            WholeFile file(path, WholeFile::Existing::Keep);
            file.device().write("ours");
            if (appears)
                put(path, yesterday);
            if (appears) {
                try {
                    // Commit must refuse to replace what appeared and keep that file, yet still
                    // remove its temporary, as the checks after the block show.
                    file.commit();
                    ADD_FAILURE() << "the file that appeared was replaced";
                } catch (const ReportError& error) {
                    EXPECT_TRUE(error.message().contains(path)) << error.what();
                }
            } else {
                file.commit();
            }
        }
        // Checked after the block, so the WholeFile destructor has run and any leftover temporary
        // would show in entries.
        EXPECT_EQ(contents(path), appears ? yesterday : QByteArray("ours"));
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("livro.pdf")});
    }
}

TEST(WholeFile, DroppedWithoutACommitItLeavesTheTargetAsItWas) {
    for (const bool existing : {false, true}) {
        for (const bool finished : {false, true}) {
            SCOPED_TRACE(std::string(existing ? "a file there" : "nothing there") +
                         (finished ? ", finished" : ", not finished"));
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("livro.txt"));
            if (existing)
                put(path, yesterday);
            {
                WholeFile file(path);
                // 100000 bytes pass the 64 KiB the device gathers, so part of the data already
                // sits in the temporary file when it is dropped.
                file.device().write(pattern(100000));
                // finish alone does not put the file in place. With or without it, dropping the
                // object leaves the target untouched and removes the temporary.
                if (finished)
                    file.finish();
            }
            EXPECT_EQ(contents(path), existing ? yesterday : QByteArray());
            EXPECT_EQ(entries(folder),
                      existing ? QStringList{QStringLiteral("livro.txt")} : QStringList());
        }
    }
}

TEST(WholeFile, ANewFileRemovesTheStaleTemporariesOfItsFolderAndNothingElse) {
    QTemporaryDir folder;
    // Each stale name has a leading dot, a name, the marker and six letters or digits, optionally
    // followed by -journal or -wal. Each of the others breaks one of these rules or is not a
    // regular file.
    const auto at = [&](const char* name) { return folder.filePath(QString::fromUtf8(name)); };
    // What a run killed while it wrote leaves (its lock went with it), and the journal of a
    // database built under a temporary name.
    for (const char* stale :
         {".entradas.pdf.livros-fiscais-a1B2c3", ".demo.sqlite.livros-fiscais-Zz9900",
          ".demo.sqlite.livros-fiscais-Zz9900-journal", ".velho.sqlite.livros-fiscais-Qq1234-wal"})
        put(at(stale), yesterday);
    // Files of others: another program's temporary files, names close to ours, a link and a
    // pipe with our pattern, a journal beside a file that is not ours.
    QStringList others = {QStringLiteral(".entradas.pdf.a1B2c3"),
                          QStringLiteral("entradas.pdf.livros-fiscais-a1B2c3"),
                          QStringLiteral(".x.livros-fiscais-a1B2c"),
                          QStringLiteral(".x.livros-fiscais-a1B2c3-old"),
                          QStringLiteral(".link.livros-fiscais-a1B2c3"),
                          QStringLiteral(".fila.livros-fiscais-a1B2c3"),
                          QStringLiteral("banco.sqlite-journal")};
    // The link and the pipe are made so that only their names match. Everything in others must
    // survive the sweep.
    for (const QString& other : others)
        if (other.startsWith(QStringLiteral(".link")))
            ASSERT_TRUE(QFile::link(at("banco.sqlite-journal"), folder.filePath(other)));
        else if (other.startsWith(QStringLiteral(".fila")))
            ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath(other)).constData(), 0600), 0);
        else
            put(folder.filePath(other), yesterday);
    // The temporary file of a writer of another process: its lock is held.
    const QString held = at(".termos.pdf.livros-fiscais-Hh1234");
    put(held, yesterday);
    // This descriptor stays open until the live writers are done, and the lock taken on it marks
    // the file as owned by a running writer.
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // While this lock is held, the sweep must keep this temporary as another writer's.
    ASSERT_EQ(takeOwnerLock(holder), OwnerLock::Taken);
    others << QFileInfo(held).fileName();
    {
        // A live writer of this process, of the same folder: its temporary file stays.
        WholeFile live(at("saidas.pdf"));
        live.device().write("ainda escrevendo");
        const QString livePath = live.temporaryPath();
        // Built while live exists, so its sweep runs with another writer of this process in the
        // same folder. The stale names are gone at once, and live's temporary stays.
        WholeFile file(at("entradas.pdf"));
        QStringList expected = others;
        expected << QFileInfo(livePath).fileName() << QFileInfo(file.temporaryPath()).fileName();
        expected.sort();
        EXPECT_EQ(entries(folder), expected);
        file.commit();
        live.commit();
        // The live writer's data survived the other writer's sweep and reached its target on
        // commit.
        EXPECT_EQ(contents(at("saidas.pdf")), QByteArray("ainda escrevendo"));
    }
    QStringList expected = others;
    expected << QStringLiteral("entradas.pdf") << QStringLiteral("saidas.pdf");
    expected.sort();
    EXPECT_EQ(entries(folder), expected);
    // Its writer gone, it is stale.
    ::close(holder);
    { const WholeFile next(at("outro.pdf")); }
    // Closing the descriptor released the lock, so constructing the writer for outro.pdf swept the
    // held file. Dropping that writer uncommitted left no outro.pdf.
    EXPECT_FALSE(QFile::exists(held));
}

TEST(WholeFile, ItsTemporaryFileAndCompanionsAreRemovedByASignalHandlerUntilItIsInPlace) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("banco.sqlite"));
    {
        // removeLiveTemporaries deletes a live writer's temporary and its -journal companion while
        // the object still exists. The folder is empty right after, before the destructor runs.
        WholeFile file(path);
        // A database engine writing the temporary file by its name keeps a journal beside it.
        put(file.temporaryPath() + QStringLiteral("-journal"), yesterday);
        removeLiveTemporaries();
        EXPECT_EQ(entries(folder), QStringList());
    }
    {
        WholeFile file(path);
        file.device().write("inteiro");
        // Once committed, the target no longer counts as a temporary, so a later
        // removeLiveTemporaries leaves it.
        file.commit();
        removeLiveTemporaries();
    }
    EXPECT_EQ(contents(path), QByteArray("inteiro"));
    {
        // Dropped without a commit, a journal goes with it.
        WholeFile file(path);
        // A journal beside the temporary goes with it when the object is dropped uncommitted.
        put(file.temporaryPath() + QStringLiteral("-journal"), yesterday);
    }
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("banco.sqlite")});
}

// Sixty A4 pages of 50 rows, each row a line of about 50 bytes in the text file; counts the
// rows it prints.
// Longer than the pages the PDF writer's queue holds ahead of it.
struct LongReport {
    // A full run prints exactly rowCount rows, so a run that stopped early prints fewer.
    static constexpr int rowCount = 8000;
    // Declared before report, so the pipeline the report points to is built first and destroyed
    // last.
    MemoryPipeline rows{{QStringLiteral("N"), QStringLiteral("TEXTO")}, numbered()};
    Report report{QStringLiteral("longo")};
    int printed = 0;

    LongReport() {
        report.setPaperSize(QSizeF(210, 297));
        report.setMargins(QMarginsF(10, 10, 10, 10));
        report.setPipeline(&rows);
        report.detail().setHeight(5.5);
        // Counts each detail band before it prints. A production that ends on a write failure
        // leaves this count short of rowCount.
        report.detail().setBeforePrint([this](BandContext&) { ++printed; });
        report.detail().add<FieldText>(QStringLiteral("txtN"), QRectF(0, 0, 20, 5),
                                       QStringLiteral("N"), arial(9));
        report.detail().add<FieldText>(QStringLiteral("txtTexto"), QRectF(20, 0, 170, 5),
                                       QStringLiteral("TEXTO"), arial(9));
    }
    static std::vector<QVariantList> numbered() {
        std::vector<QVariantList> rows;
        for (int n = 1; n <= rowCount; ++n)
            rows.push_back({n, QStringLiteral("Nota fiscal %1 de mercadorias diversas").arg(n)});
        return rows;
    }
};

TEST(WholeFile, AFullDiskFailsThePdfOrTheTextFileAndLeavesTheTargetAsItWas) {
    struct Writer {
        const char* name;
        std::function<void(Report&, QIODevice&)> write;
    };
    // Both writers take the same LongReport. The PDF one goes through a ReportDocument, and the
    // text one writes the N and TEXTO fields.
    const Writer writers[] = {
        {"PDF",
         [](Report& report, QIODevice& device) {
             ReportDocument document(report);
             writePdf(document, device, QStringLiteral("Livro"));
         }},
        {"text file",
         [](Report& report, QIODevice& device) {
             writeTextFile(report, device, {QStringLiteral("N"), QStringLiteral("TEXTO")});
         }},
    };
    // The file size limit as a share of the whole file's size plus some bytes. A failure on
    // the first bytes ends the production there: the rest would be lost.
    struct Limit {
        const char* name;
        double share;
        qint64 bytes;
        bool existing;
        bool written;
        bool endsEarly;
    };
    const Limit limits[] = {
        {"on the first bytes", 0, 1000, true, false, true},
        {"half way", 0.5, 0, false, false, false},
        {"one byte short", 1, -1, true, false, false},
        {"exactly the file", 1, 0, false, true, false},
        {"one byte more, over an old file", 1, 1, true, true, false},
    };
    for (const Writer& writer : writers) {
        QTemporaryDir measure;
        // The whole size is measured with no limit and through WholeFile itself, so each limit
        // below is set from the real output size.
        const QString whole = measure.filePath(QStringLiteral("inteiro"));
        {
            LongReport report;
            WholeFile file(whole);
            writer.write(report.report, file.device());
            file.commit();
        }
        const qint64 size = QFileInfo(whole).size();
        // More than two of the device's 64 KiB gathers, so the half-way and near-the-end limits
        // fall after data has already reached the disk.
        ASSERT_GT(size, 2 * 65536) << writer.name;
        for (const Limit& limit : limits) {
            SCOPED_TRACE(std::string(writer.name) + ", " + limit.name);
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("livro"));
            if (limit.existing)
                put(path, yesterday);
            QString failure;
            int printed = 0;
            {
                LongReport report;
                // The limit comes from the measured size: for a 300000-byte file, half way gives
                // 150000 and one byte short gives 299999. The old file was put before this limit
                // existed.
                const support::FileSizeLimit full(rlim_t(size * limit.share + limit.bytes));
                try {
                    WholeFile file(path);
                    writer.write(report.report, file.device());
                    file.commit();
                } catch (const ReportError& error) {
                    failure = error.message();
                }
                printed = report.printed;
            }
            // Only a failure on the first bytes must stop the rows. Later failures may come after
            // every row has been produced.
            if (limit.endsEarly) {
                EXPECT_LT(printed, LongReport::rowCount);
            }
            // At exactly the size or above, commit succeeds with the whole file in place. Below
            // it, the message names the path and the system's File too large text, and the target
            // keeps its old bytes or stays absent.
            if (limit.written) {
                EXPECT_EQ(failure, QString());
                EXPECT_EQ(QFileInfo(path).size(), size);
            } else {
                EXPECT_TRUE(failure.contains(path)) << failure.toStdString();
                EXPECT_TRUE(failure.contains(QStringLiteral("File too large")))
                    << failure.toStdString();
                EXPECT_EQ(contents(path), limit.existing ? yesterday : QByteArray());
            }
            // In every case the temporary is gone: only an old or newly written target remains.
            EXPECT_EQ(entries(folder), limit.existing || limit.written
                                           ? QStringList{QStringLiteral("livro")}
                                           : QStringList());
        }
    }
}

} // namespace
