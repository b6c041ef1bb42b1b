// The 640 x 350 graphics plane. (Being written.)
#include "console/console.h"
#include "console/runtime.h"

// Refuses every drawing, palette and screen mode request by returning
// Fail(Status::DisplayUnavailable), and does nothing when asked to paint a cell, scroll the text
// rows or clear the plane. No argument is looked at, and CaptureImage leaves its ImageBuffer
// untouched, so callers must check the status before using the image.
void PaintGraphicsCell(int, int) {}
void ScrollGraphicsTextRows() {}
void ClearGraphicsPlane() {}
Status SetScreenMode(ScreenMode) { return Fail(Status::DisplayUnavailable); }
Status SetPalette(int, int) { return Fail(Status::DisplayUnavailable); }
Status DrawCircle(double, double, double, int, std::optional<double>, std::optional<double>) {
  return Fail(Status::DisplayUnavailable);
}
Status FloodFill(int, int, int, int) { return Fail(Status::DisplayUnavailable); }
Status DrawBox(int, int, int, int, int) { return Fail(Status::DisplayUnavailable); }
Status PlotPixel(int, int, int) { return Fail(Status::DisplayUnavailable); }
Status CaptureImage(int, int, int, int, ImageBuffer&) { return Fail(Status::DisplayUnavailable); }
Status DrawImageXor(int, int, const ImageBuffer&) { return Fail(Status::DisplayUnavailable); }
Status DrawImageReplace(int, int, const ImageBuffer&) { return Fail(Status::DisplayUnavailable); }
