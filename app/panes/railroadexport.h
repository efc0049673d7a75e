// The railroad diagram written to a file: SVG through Qt SVG, PNG through
// an image twice the scene's size. The pane's buttons ask for a path and
// call these; tests call them directly.
#pragma once

#include <QString>

class QGraphicsScene;

namespace matchwright::app {

// Writes the whole scene to APath; false (and AError set) when the file
// cannot be written. The selection is drawn as it stands.
bool ExportRailroadSvg(QGraphicsScene& AScene, const QString& APath, QString& AError);
bool ExportRailroadPng(QGraphicsScene& AScene, const QString& APath, QString& AError);

}  // namespace matchwright::app
