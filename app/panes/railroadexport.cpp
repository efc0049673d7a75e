// Writing the railroad diagram to files; declared in railroadexport.h.
#include "railroadexport.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "railroadscene.h"

namespace matchwright::app {

namespace {

// PNG pixels per scene unit: sharp on high-density screens and in documents.
constexpr double kPngScale = 2.0;
// Larger images are refused rather than allocated (about 256 MB of pixels).
constexpr double kMaxPngPixels = 64.0 * 1024 * 1024;

}  // namespace

bool ExportRailroadSvg(QGraphicsScene& AScene, const QString& APath, QString& AError) {
    const QRectF source = AScene.sceneRect();
    QSvgGenerator svg;
    svg.setFileName(APath);
    svg.setTitle(QCoreApplication::translate("RailroadExport", "Pattern diagram"));
    svg.setDescription(QCoreApplication::translate("RailroadExport", "Drawn by Matchwright"));
    svg.setSize(source.size().toSize());
    // The drawing is moved to start at 0, 0 whatever the scene's origin. The size in pixels is
    // rounded, the view box is not: 300.4 by 80.6 units give 300 by 81 pixels showing the full
    // 300.4 by 80.6.
    svg.setViewBox(QRectF(QPointF(0, 0), source.size()));
    QPainter painter;
    if (!painter.begin(&svg)) {
        AError = QCoreApplication::translate("RailroadExport", "Cannot write %1.").arg(APath);
        return false;
    }
    painter.fillRect(QRectF(QPointF(0, 0), source.size()), RailroadBackground());
    AScene.render(&painter, QRectF(QPointF(0, 0), source.size()), source);
    // QSvgGenerator writes its document out when the painter ends, so this comes before the look
    // at the file.
    painter.end();
    if (!QFile::exists(APath)) {
        AError = QCoreApplication::translate("RailroadExport", "Cannot write %1.").arg(APath);
        return false;
    }
    return true;
}

bool ExportRailroadPng(QGraphicsScene& AScene, const QString& APath, QString& AError) {
    const QRectF source = AScene.sceneRect();
    const QSize size = (source.size() * kPngScale).toSize();
    // Checked before the image is allocated, at four bytes a pixel. A scene of 5000 by 3000 makes
    // 60,000,000 pixels and passes; 6000 by 3000 makes 72,000,000, over the limit of 67,108,864.
    // The product is taken as double because that of two ints could overflow.
    if (size.isEmpty() || static_cast<double>(size.width()) * size.height() > kMaxPngPixels) {
        AError = QCoreApplication::translate(
            "RailroadExport", "The diagram is too large for an image; export it as SVG.");
        return false;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(RailroadBackground());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The target is twice the source, and render scales to fit it.
    AScene.render(&painter, QRectF(QPointF(0, 0), size), source);
    painter.end();
    if (!image.save(APath, "PNG")) {
        AError = QCoreApplication::translate("RailroadExport", "Cannot write %1.").arg(APath);
        return false;
    }
    return true;
}

}  // namespace matchwright::app
