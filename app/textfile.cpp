// Reading text files; declared in textfile.h.
#include "textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace matchwright::app {

namespace {

// Turns a file's bytes into text or an error message. ReadTextFile checks that the file opens and
// how large it is, then hands the bytes to DecodeText, which picks the encoding from a byte-order
// mark, next from where the zero bytes fall, and last tries UTF-8. Each route ends in Decode, the
// strict step: one invalid sequence fails the whole file and drops the partial text.
TTextFile Decode(QByteArrayView ABytes, QStringConverter::Encoding AEncoding, const char* AName) {
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(AEncoding, QStringConverter::Flag::Stateless);
    TTextFile result;
    result.Text = decoder.decode(ABytes);
    if (decoder.hasError()) {
        result.Text.clear();
        result.Error = QCoreApplication::translate("TTextFile", "The file is not valid %1 text.")
                           .arg(QLatin1String(AName));
        return result;
    }
    result.Ok = true;
    result.Encoding = QLatin1String(AName);
    return result;
}

// Without a BOM, UTF-16 text that is mostly ASCII has a zero in every other
// byte; which half holds them tells the byte order.
int ZeroSide(QByteArrayView ABytes) {
    if (ABytes.size() < 2 || ABytes.size() % 2 != 0) return -1;
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < ABytes.size(); ++i)
        if (ABytes[i] == 0) ++(i % 2 == 0 ? even : odd);
    const qsizetype half = ABytes.size() / 2;
    // One side needs at least three quarters zeros, the other under a quarter. Ten bytes of ASCII
    // text in UTF-16LE give half 5, odd 5, even 0: 20 >= 15 and 0 < 5, so 1.
    if (odd * 4 >= half * 3 && even * 4 < half) return 1;  // little endian
    if (even * 4 >= half * 3 && odd * 4 < half) return 0;  // big endian
    return -1;
}

}  // namespace

TTextFile DecodeText(const QByteArray& ABytes) {
    const QByteArrayView bytes(ABytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Decode(bytes.sliced(3), QStringConverter::Utf8, "UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return Decode(bytes.sliced(2), QStringConverter::Utf16LE, "UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return Decode(bytes.sliced(2), QStringConverter::Utf16BE, "UTF-16BE");
    switch (ZeroSide(bytes)) {
        case 1: return Decode(bytes, QStringConverter::Utf16LE, "UTF-16LE");
        case 0: return Decode(bytes, QStringConverter::Utf16BE, "UTF-16BE");
        default: break;
    }
    // An empty file gets here too and decodes to an empty text with Ok set.
    TTextFile result = Decode(bytes, QStringConverter::Utf8, "UTF-8");
    if (!result.Ok)
        result.Error =
            QCoreApplication::translate("TTextFile", "The file is neither UTF-8 nor UTF-16 text.");
    return result;
}

TTextFile ReadTextFile(const QString& APath) {
    TTextFile result;
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = QCoreApplication::translate("TTextFile", "The file cannot be opened: %1")
                           .arg(file.errorString());
        return result;
    }
    // Checked before readAll, so that an oversized file is not loaded first.
    if (file.size() > kMaxTextFileBytes) {
        result.Error = QCoreApplication::translate("TTextFile", "The file is larger than %1 MB.")
                           .arg(kMaxTextFileBytes >> 20);
        return result;
    }
    return DecodeText(file.readAll());
}

}  // namespace matchwright::app
