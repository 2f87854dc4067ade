/*
 * Checks a written xlsx package by walking its zip central directory, inflating each .xml or .rels
 * member as raw deflate and feeding the output to a streaming XML reader. partNotWhole parses the
 * end record and the directory entries, wholeXml finds each member's data past its local header,
 * and XmlEnd tracks element depth to tell whether the root element was closed.
 */
#include "platform/xlsx/workbook_parts.h"

#include <QFile>
#include <QXmlStreamReader>
#include <zlib.h>

namespace platform::xlsx {

namespace {

constexpr qint64 chunk = 64 * 1024;

quint16 le16(const QByteArray& bytes, int at) {
    return quint16(uchar(bytes[at])) | quint16(uchar(bytes[at + 1])) << 8;
}

quint32 le32(const QByteArray& bytes, int at) {
    return quint32(le16(bytes, at)) | quint32(le16(bytes, at + 2)) << 16;
}

// One member of the package, as its index (the zip's central directory) lists it.
struct Member {
    QString name;
    quint16 method;
    qint64 compressedSize;
    qint64 headerOffset;
};

// Reads the XML fed to it and tells whether it held one whole document.
class XmlEnd {
public:
    // Depth rises on each start tag and falls on each end tag, so the document is whole once an
    // end tag brings it back to zero. A premature end only means more data is still to come and is
    // not a failure.
    bool feed(const char* data, qint64 size) {
        m_reader.addData(QByteArray::fromRawData(data, qsizetype(size)));
        while (!m_reader.atEnd()) {
            switch (m_reader.readNext()) {
            case QXmlStreamReader::StartElement:
                ++m_depth;
                break;
            case QXmlStreamReader::EndElement:
                m_closed = --m_depth == 0;
                break;
            default:
                break;
            }
        }
        return !m_reader.hasError() ||
               m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    }
    bool whole() const { return m_closed; }

private:
    QXmlStreamReader m_reader;
    int m_depth = 0;
    bool m_closed = false;
};

// Inflates the member (the library deflates every one) and reads its XML to the end.
bool wholeXml(QFile& package, const Member& member) {
    // The local header has 30 fixed bytes; its own file-name and extra-field lengths, at offsets
    // 26 and 28, give where the compressed data starts, and they may differ from the directory's
    // lengths.
    const QByteArray local = package.seek(member.headerOffset) ? package.read(30) : QByteArray();
    if (local.size() != 30 || le32(local, 0) != 0x04034b50 || member.method != Z_DEFLATED)
        return false;
    if (!package.seek(member.headerOffset + 30 + le16(local, 26) + le16(local, 28)))
        return false;
    z_stream stream{};
    // Negative window bits select raw deflate, since zip members carry no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    XmlEnd xml;
    QByteArray out(chunk, Qt::Uninitialized);
    bool readable = true;
    int status = Z_OK;
    // Input is read in 64 KiB pieces up to the member's compressed size, and each piece is
    // inflated until the output buffer is no longer filled, so no output stays pending.
    for (qint64 left = member.compressedSize; readable && left > 0 && status != Z_STREAM_END;) {
        QByteArray in = package.read(std::min(left, chunk));
        left -= in.size();
        readable = !in.isEmpty();
        stream.next_in = reinterpret_cast<Bytef*>(in.data());
        stream.avail_in = uInt(in.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR: nothing more to give out until more comes in.
            readable = readable &&
                       (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR) &&
                       xml.feed(out.constData(), out.size() - stream.avail_out);
        } while (readable && stream.avail_out == 0);
    }
    inflateEnd(&stream);
    return readable && status == Z_STREAM_END && xml.whole();
}

} // namespace

QString partNotWhole(const QString& path) {
    const QString index = QStringLiteral("the package's index");
    QFile package(path);
    if (!package.open(QIODevice::ReadOnly))
        return index;
    // The index's end record is among the last bytes, after at most a 64 KiB comment.
    const qint64 tail = std::min(package.size(), qint64(22 + 0xffff));
    package.seek(package.size() - tail);
    const QByteArray end = package.read(tail);
    // The last occurrence is taken because the record sits at the end.
    const qsizetype record = end.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (record < 0 || end.size() - record < 22)
        return index;
    // The end record holds the entry count at offset 10, the directory's size at 12 and its offset
    // at 16.
    const int count = le16(end, int(record) + 10);
    if (!package.seek(le32(end, int(record) + 16)))
        return index;
    const QByteArray entries = package.read(le32(end, int(record) + 12));
    for (int at = 0, n = 0; n < count; ++n) {
        if (at + 46 > entries.size() || le32(entries, at) != 0x02014b50)
            return index;
        const int nameSize = le16(entries, at + 28);
        const Member member{QString::fromUtf8(entries.mid(at + 46, nameSize)),
                            le16(entries, at + 10), le32(entries, at + 20), le32(entries, at + 42)};
        // Each directory entry has 46 fixed bytes followed by name, extra field and comment, whose
        // lengths sit at offsets 28, 30 and 32.
        at += 46 + nameSize + le16(entries, at + 30) + le16(entries, at + 32);
        const bool xml = member.name.endsWith(QStringLiteral(".xml")) ||
                         member.name.endsWith(QStringLiteral(".rels"));
        if (xml && !wholeXml(package, member))
            return member.name;
    }
    return QString();
}

} // namespace platform::xlsx
