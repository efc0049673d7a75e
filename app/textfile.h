// Reading a text file for the memo: UTF-8 or UTF-16 (either byte order),
// with or without a byte-order mark, as the file itself says. Anything else
// is refused with a message, so that the memo never shows a misread text.
#pragma once

#include <QByteArray>
#include <QString>

namespace matchwright::app {

// Larger files are refused: the memo and the searches stay responsive.
inline constexpr qint64 kMaxTextFileBytes = qint64{64} * 1024 * 1024;

struct TTextFile {
    bool Ok = false;
    QString Text;      // the decoded text when Ok
    QString Error;     // what is wrong when not Ok
    QString Encoding;  // "UTF-8", "UTF-16LE", ... when Ok
};

// Decodes ABytes: a BOM decides; without one, UTF-16 is recognised by its
// zero bytes in ASCII text, and otherwise the bytes must be valid UTF-8.
TTextFile DecodeText(const QByteArray& ABytes);
// Reads and decodes the file APath.
TTextFile ReadTextFile(const QString& APath);

}  // namespace matchwright::app
