#pragma once

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// The listing pane's context menu, usable once a computation has completed
// (the compute command enables it):
// "Открыть схему хода" opens "Vemra.svg", the sketch the computation wrote,
// in the system's viewer and says where the file is (a window without a
// viewer, the console, only says where it is).
void MenuItem1Click(Window& window, FileSystem& files);
// "Экспорт точек в CSV": the points of the last computation into
// "Vemra.csv" (PointsCsv.h), with the regional decimal separator.
void MenuItem2Click(Window& window, FileSystem& files);
// "Экспорт в DXF": the same points and the legs into "Vemra.dxf" (PointsDxf.h).
// Both exports read the points from the files the computation left
// (ComputedPoints.h), refuse when there is nothing computed, and tell the
// full path of the file they wrote.
void MenuItem3Click(Window& window, FileSystem& files);

void RegisterExportCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);

}  // namespace vemra
