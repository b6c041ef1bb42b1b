// The 640 x 350 graphics plane: screen modes, the palette, pixels, boxes, ellipse outlines and
// arcs, flood fill, image copies, and the text cells drawn into the pixels. Everything is
// clipped to the screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/host/font.h"
#include "console/private/runtime.h"

namespace {

// Keeps the integer arithmetic of the ellipse well inside 64 bits.
constexpr double CoordinateLimit = 32767;
constexpr double CircleAspect = 187.0 / 256.0;
// Angles given in single precision may overshoot 2 pi by a rounding step.
constexpr double AngleTolerance = 1e-5;

ConsoleModel& M() { return Runtime().model; }
GraphicsPlane& Plane() { return Runtime().model.graphics; }

bool OnScreen(int x, int y) { return x >= 0 && x < GraphicsWidth && y >= 0 && y < GraphicsHeight; }

std::uint8_t& PixelAt(int x, int y) { return Plane().pixels[y * GraphicsWidth + x]; }

void SetPixel(int x, int y, int attribute) {
  if (OnScreen(x, y)) PixelAt(x, y) = static_cast<std::uint8_t>(attribute);
}

bool IsAttribute(int value) { return value >= 0 && value <= 15; }

Status RefuseAttribute(int attribute) {
  return Fail(Status::IllegalFunctionCall,
              "attribute " + std::to_string(attribute) + " outside 0-15");
}

Status RequireGraphics(const char* operation) {
  if (M().mode == ScreenMode::Graphics) return Status::Ok;
  return Fail(Status::IllegalFunctionCall, std::string(operation) + " needs the graphics screen");
}

void HorizontalSpan(int x1, int x2, int y, int attribute) {
  if (y < 0 || y >= GraphicsHeight) return;
  for (int x = std::max(x1, 0); x <= std::min(x2, GraphicsWidth - 1); ++x)
    PixelAt(x, y) = static_cast<std::uint8_t>(attribute);
}

void VerticalSpan(int x, int y1, int y2, int attribute) {
  if (x < 0 || x >= GraphicsWidth) return;
  for (int y = std::max(y1, 0); y <= std::min(y2, GraphicsHeight - 1); ++y)
    PixelAt(x, y) = static_cast<std::uint8_t>(attribute);
}

// ---- Ellipse outline ----------------------------------------------------------------------

// One end of an arc as a ray from the centre, worked out once per arc so that most outline
// points are placed by a cross product instead of an atan2 each. A point whose direction lies
// within a hair of the ray (or an end at 0, pi or 2 pi, where the half-plane test is unsure)
// falls back to the angle itself, so the pixels are exactly those of the angle comparison.
struct ArcEnd {
  double angle = 0;
  double cosine = 1;
  double sine = 0;
  bool upperHalf = true;  // the ray lies in the half of angles [0, pi)
  bool rayTrusted = false;
};

struct Ellipse {
  int centreX = 0;
  int centreY = 0;
  std::int64_t radiusX = 0;
  std::int64_t radiusY = 0;
  int attribute = 0;
  bool wholeOutline = true;
  ArcEnd start;
  ArcEnd end;
};

// How far (as a sine of the angle between them) a point's direction must be from an end's ray
// for the cross product to decide, far above the rounding of atan2, cos and sin.
constexpr double RayMargin = 1e-7;
// How far an end must be from 0, pi and 2 pi for its ray's half-plane to be certain.
constexpr double HalfMargin = 1e-6;

ArcEnd MakeArcEnd(double angle) {
  ArcEnd end;
  end.angle = angle;
  end.cosine = std::cos(angle);
  end.sine = std::sin(angle);
  const double pi = std::numbers::pi;
  end.upperHalf = angle < pi;
  end.rayTrusted = (angle > HalfMargin && angle < pi - HalfMargin) ||
                   (angle > pi + HalfMargin && angle < 2 * pi - HalfMargin);
  return end;
}

// The direction of an outline point on the ellipse's own parameter (0 right, pi/2 up).
struct Direction {
  double u;
  double v;
};

Direction PointDirection(const Ellipse& e, std::int64_t dx, std::int64_t dyUp) {
  return {static_cast<double>(dx) * static_cast<double>(std::max<std::int64_t>(e.radiusY, 1)),
          static_cast<double>(dyUp) * static_cast<double>(std::max<std::int64_t>(e.radiusX, 1))};
}

// The angle of a direction in [0, 2 pi).
double DirectionAngle(Direction d) {
  const double a = std::atan2(d.v, d.u);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

enum class Side { Before, After, Unsure };

// Whether the direction's angle is below the end's angle (Before) or above it (After).
Side SideOf(const ArcEnd& end, Direction d) {
  if (end.angle >= 2 * std::numbers::pi) return Side::Before;  // every angle is below 2 pi
  if (end.angle == 0) return d.v == 0 && d.u >= 0 ? Side::Unsure : Side::After;
  if (!end.rayTrusted) return Side::Unsure;
  const bool upper = d.v > 0 || (d.v == 0 && d.u >= 0);  // the centre counts as angle 0
  if (upper != end.upperHalf) return upper ? Side::Before : Side::After;
  const double cross = d.u * end.sine - d.v * end.cosine;  // > 0: the end turns left of d
  if (std::fabs(cross) <= RayMargin * (std::fabs(d.u) + std::fabs(d.v))) return Side::Unsure;
  return cross > 0 ? Side::Before : Side::After;
}

bool AngleOnArc(const Ellipse& e, double angle) {
  const double from = e.start.angle;
  const double to = e.end.angle;
  if (from <= to) return angle >= from && angle <= to;
  return angle >= from || angle <= to;  // the arc passes through 0
}

bool OnArc(const Ellipse& e, Direction d) {
  const Side start = SideOf(e.start, d);
  const Side end = SideOf(e.end, d);
  if (start == Side::Unsure || end == Side::Unsure) return AngleOnArc(e, DirectionAngle(d));
  const bool afterStart = start == Side::After;
  const bool beforeEnd = end == Side::Before;
  if (e.start.angle <= e.end.angle) return afterStart && beforeEnd;
  return afterStart || beforeEnd;
}

void PlotOutlinePoint(const Ellipse& e, std::int64_t dx, std::int64_t dyUp) {
  const std::int64_t x = e.centreX + dx;
  const std::int64_t y = e.centreY - dyUp;
  if (x < 0 || x >= GraphicsWidth || y < 0 || y >= GraphicsHeight) return;
  if (e.wholeOutline || OnArc(e, PointDirection(e, dx, dyUp)))
    SetPixel(static_cast<int>(x), static_cast<int>(y), e.attribute);
}

void PlotFourQuadrants(const Ellipse& e, std::int64_t x, std::int64_t y) {
  PlotOutlinePoint(e, x, y);
  PlotOutlinePoint(e, -x, y);
  PlotOutlinePoint(e, x, -y);
  PlotOutlinePoint(e, -x, -y);
}

// The midpoint algorithm in integers, decision values scaled by 4 to stay exact.
void TraceEllipse(const Ellipse& e) {
  const std::int64_t rx = e.radiusX;
  const std::int64_t ry = e.radiusY;
  if (ry == 0) {  // too flat for the algorithm: a line across
    for (std::int64_t x = -rx; x <= rx; ++x) PlotOutlinePoint(e, x, 0);
    return;
  }
  const std::int64_t rx2 = rx * rx;
  const std::int64_t ry2 = ry * ry;
  std::int64_t x = 0;
  std::int64_t y = ry;
  std::int64_t stepX = 0;            // 2 ry2 x
  std::int64_t stepY = 2 * rx2 * y;  // 2 rx2 y
  std::int64_t d = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (stepX < stepY) {
    PlotFourQuadrants(e, x, y);
    ++x;
    stepX += 2 * ry2;
    if (d < 0) {
      d += 4 * (stepX + ry2);
    } else {
      --y;
      stepY -= 2 * rx2;
      d += 4 * (stepX - stepY + ry2);
    }
  }
  d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    PlotFourQuadrants(e, x, y);
    --y;
    stepY -= 2 * rx2;
    if (d > 0) {
      d += 4 * (rx2 - stepY);
    } else {
      ++x;
      stepX += 2 * ry2;
      d += 4 * (stepX - stepY + rx2);
    }
  }
}

bool AngleInRange(double angle) {
  return std::isfinite(angle) && angle >= 0 && angle <= 2 * std::numbers::pi + AngleTolerance;
}

// ---- Flood fill ---------------------------------------------------------------------------

struct FillSeed {
  int x;
  int y;
};

// The pixels being filled and the ones already reached (a plane of its own, since pixels may
// already hold the fill attribute and must still let the fill through).
struct FillArea {
  std::uint8_t* pixels;
  std::vector<std::uint8_t> reached;
  int border;
  bool Open(int at) const { return pixels[at] != border && reached[at] == 0; }
};

// Pushes one seed for every run of open pixels of row y between x1 and x2.
void SeedRow(const FillArea& area, int x1, int x2, int y, std::vector<FillSeed>& seeds) {
  if (y < 0 || y >= GraphicsHeight) return;
  const int row = y * GraphicsWidth;
  bool inRun = false;
  for (int x = x1; x <= x2; ++x) {
    const bool open = area.Open(row + x);
    if (open && !inRun) seeds.push_back({x, y});
    inRun = open;
  }
}

// Span by span from an explicit stack; each pixel is filled once and scanned at most twice, so
// the stack never holds more than two seeds a pixel.
void FillFrom(int x, int y, int fill, int border) {
  FillArea area{Plane().pixels.data(), std::vector<std::uint8_t>(GraphicsWidth * GraphicsHeight, 0),
                border};
  std::vector<FillSeed> seeds{{x, y}};
  while (!seeds.empty()) {
    const FillSeed seed = seeds.back();
    seeds.pop_back();
    const int row = seed.y * GraphicsWidth;
    if (!area.Open(row + seed.x)) continue;
    int left = seed.x;
    while (left > 0 && area.Open(row + left - 1)) --left;
    int right = seed.x;
    while (right < GraphicsWidth - 1 && area.Open(row + right + 1)) ++right;
    for (int i = row + left; i <= row + right; ++i) {
      area.pixels[i] = static_cast<std::uint8_t>(fill);
      area.reached[i] = 1;
    }
    SeedRow(area, left, right, seed.y - 1, seeds);
    SeedRow(area, left, right, seed.y + 1, seeds);
  }
}

// ---- Images -------------------------------------------------------------------------------

bool ImageIsWhole(const ImageBuffer& image) {
  return image.width >= 0 && image.height >= 0 && image.width <= GraphicsWidth &&
         image.height <= GraphicsHeight &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

template <typename Combine>
Status PlaceImage(int left, int top, const ImageBuffer& image, Combine combine) {
  if (const Status status = RequireGraphics("an image placement"); Failed(status)) return status;
  if (!ImageIsWhole(image)) return Fail(Status::IllegalFunctionCall, "malformed image buffer");
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      const int x = left + column;
      const int y = top + row;
      if (!OnScreen(x, y)) continue;
      const std::uint8_t source = image.pixels[row * image.width + column] & 15;
      PixelAt(x, y) = combine(PixelAt(x, y), source);
    }
  }
  MarkChanged();
  return Status::Ok;
}

}  // namespace

// ---- Text cells on the graphics screen --------------------------------------------------------

void PaintGraphicsCells(int row, int firstColumn, int lastColumn) {
  const auto& cells = M().text.cells[row - 1];
  const int top = (row - 1) * CellHeightPixels;
  for (int line = 0; line < CellHeightPixels; ++line) {
    std::uint8_t* out = &PixelAt((firstColumn - 1) * CellWidthPixels, top + line);
    for (int column = firstColumn; column <= lastColumn; ++column, out += CellWidthPixels) {
      const Cell& cell = cells[column - 1];
      const unsigned bits = Font8x14[cell.character][line];
      if (bits == 0) {  // most lines of most glyphs, and all of a blank
        std::memset(out, 0, CellWidthPixels);
        continue;
      }
      const auto foreground = static_cast<std::uint8_t>(AttributeForeground(cell.attribute));
      for (int bit = 0; bit < CellWidthPixels; ++bit)
        out[bit] = (bits & (0x80U >> bit)) != 0 ? foreground : 0;
    }
  }
}

void PaintGraphicsCell(int row, int column) { PaintGraphicsCells(row, column, column); }

void ScrollGraphicsTextRows() {
  auto& pixels = Plane().pixels;
  const int rowBytes = GraphicsWidth * CellHeightPixels;
  // Text rows 2-24 move up one cell; row 24 becomes attribute 0; row 25 stays.
  std::memmove(pixels.data(), pixels.data() + rowBytes, static_cast<std::size_t>(rowBytes) * 23);
  std::memset(pixels.data() + rowBytes * 23, 0, rowBytes);
}

void ClearGraphicsPlane() { Plane().pixels.fill(0); }

// ---- Operations ---------------------------------------------------------------------------

Status SetScreenMode(ScreenMode mode) {
  ConsoleModel& model = M();
  if (mode == ScreenMode::Graphics) {
    if (!Runtime().host->CanShowGraphics()) {
      return Fail(Status::DisplayUnavailable, "the 640 x 350 graphics screen");
    }
    if (model.mode == ScreenMode::Text) model.text.textModeColumns = model.text.columns;
    model.mode = ScreenMode::Graphics;
    model.text.columns = MaxTextColumns;
  } else {
    const int columns =
        model.mode == ScreenMode::Graphics ? model.text.textModeColumns : model.text.columns;
    if (!Runtime().host->CanShowColourText(columns)) {
      return Fail(Status::DisplayUnavailable, std::to_string(columns) + "-column colour text");
    }
    model.mode = ScreenMode::Text;
    model.text.columns = columns;
  }
  model.graphics.palette = StandardPalette();
  ClearGraphicsPlane();
  return ClearScreen();
}

Status SetPalette(int attribute, int colour) {
  if (!Runtime().host->CanSetPalette()) {
    return Fail(Status::DisplayUnavailable, "the display has no 64-colour palette");
  }
  if (!IsAttribute(attribute)) return RefuseAttribute(attribute);
  if (colour < 0 || colour > 63) {
    return Fail(Status::IllegalFunctionCall,
                "palette colour " + std::to_string(colour) + " outside 0-63");
  }
  Plane().palette[attribute] = static_cast<std::uint8_t>(colour);
  MarkChanged();
  return Status::Ok;
}

Status DrawCircle(double x, double y, double radius, int attribute,
                  std::optional<double> startAngle, std::optional<double> endAngle) {
  if (const Status status = RequireGraphics("DrawCircle"); Failed(status)) return status;
  if (!IsAttribute(attribute)) return RefuseAttribute(attribute);
  if (!(std::fabs(x) <= CoordinateLimit && std::fabs(y) <= CoordinateLimit && radius >= 0 &&
        radius <= CoordinateLimit)) {
    return Fail(Status::IllegalFunctionCall, "circle centre or radius out of range");
  }
  if ((startAngle && !AngleInRange(*startAngle)) || (endAngle && !AngleInRange(*endAngle))) {
    return Fail(Status::IllegalFunctionCall, "circle angle outside 0 to 2 pi");
  }
  Ellipse e;
  e.centreX = static_cast<int>(std::nearbyint(x));
  e.centreY = static_cast<int>(std::nearbyint(y));
  e.radiusX = static_cast<std::int64_t>(std::nearbyint(radius));
  e.radiusY = static_cast<std::int64_t>(std::nearbyint(radius * CircleAspect));
  e.attribute = attribute;
  e.wholeOutline = !startAngle && !endAngle;
  e.start = MakeArcEnd(startAngle.value_or(0));
  e.end = MakeArcEnd(endAngle.value_or(2 * std::numbers::pi));
  TraceEllipse(e);
  MarkChanged();
  return Status::Ok;
}

Status FloodFill(int x, int y, int fillAttribute, int borderAttribute) {
  if (const Status status = RequireGraphics("FloodFill"); Failed(status)) return status;
  if (!IsAttribute(fillAttribute)) return RefuseAttribute(fillAttribute);
  if (!IsAttribute(borderAttribute)) return RefuseAttribute(borderAttribute);
  if (!OnScreen(x, y)) return Status::Ok;
  FillFrom(x, y, fillAttribute, borderAttribute);
  MarkChanged();
  return Status::Ok;
}

Status DrawBox(int x1, int y1, int x2, int y2, int attribute) {
  if (const Status status = RequireGraphics("DrawBox"); Failed(status)) return status;
  if (!IsAttribute(attribute)) return RefuseAttribute(attribute);
  const int left = std::min(x1, x2);
  const int right = std::max(x1, x2);
  const int top = std::min(y1, y2);
  const int bottom = std::max(y1, y2);
  HorizontalSpan(left, right, top, attribute);
  HorizontalSpan(left, right, bottom, attribute);
  VerticalSpan(left, top, bottom, attribute);
  VerticalSpan(right, top, bottom, attribute);
  MarkChanged();
  return Status::Ok;
}

Status PlotPixel(int x, int y, int attribute) {
  if (const Status status = RequireGraphics("PlotPixel"); Failed(status)) return status;
  if (!IsAttribute(attribute)) return RefuseAttribute(attribute);
  SetPixel(x, y, attribute);
  MarkChanged();
  return Status::Ok;
}

Status CaptureImage(int x1, int y1, int x2, int y2, ImageBuffer& image) {
  if (const Status status = RequireGraphics("CaptureImage"); Failed(status)) return status;
  const long width = std::labs(static_cast<long>(x2) - x1) + 1;
  const long height = std::labs(static_cast<long>(y2) - y1) + 1;
  if (width > GraphicsWidth || height > GraphicsHeight) {
    return Fail(Status::IllegalFunctionCall, "capture rectangle larger than the screen");
  }
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(static_cast<std::size_t>(width * height), 0);
  // Pixels beyond the screen's edge are captured as attribute 0.
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      if (OnScreen(left + column, top + row)) {
        image.pixels[row * image.width + column] = PixelAt(left + column, top + row);
      }
    }
  }
  return Status::Ok;
}

Status DrawImageXor(int x, int y, const ImageBuffer& image) {
  return PlaceImage(x, y, image, [](std::uint8_t screen, std::uint8_t source) {
    return static_cast<std::uint8_t>(screen ^ source);
  });
}

Status DrawImageReplace(int x, int y, const ImageBuffer& image) {
  return PlaceImage(x, y, image, [](std::uint8_t, std::uint8_t source) { return source; });
}
