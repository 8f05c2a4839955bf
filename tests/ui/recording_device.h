#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <climits>
#include <cmath>
#include <vector>

namespace vantor::testing {

// One thing a painter drew, in device units.
struct Drawn {
  enum Kind { Text, Fill, Outline };
  Kind kind;
  QRectF area;  // text: its baseline's left end, with no size
  QColor colour;
  QString text;
};

// Keeps what is drawn on it instead of rasterising it, so that a test can ask what lies where.
// Shapes it has no use for count as `others`.
class RecordingEngine final : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyPen) pen_ = state.pen();
    if (state.state() & DirtyBrush) brush_ = state.brush();
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF area = transform_.mapRect(rects[i]);
      if (brush_.style() != Qt::NoBrush) drawn.push_back({Drawn::Fill, area, brush_.color(), {}});
      if (pen_.style() != Qt::NoPen) drawn.push_back({Drawn::Outline, area, pen_.color(), {}});
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF area(rects[i]);
      drawRects(&area, 1);
    }
  }
  void drawTextItem(const QPointF& origin, const QTextItem& item) override {
    drawn.push_back({Drawn::Text, QRectF(transform_.map(origin), QSizeF()), pen_.color(),
                     item.text()});
  }
  void drawPath(const QPainterPath&) override { ++others; }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++others; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++others; }

  std::vector<Drawn> drawn;
  int others = 0;

 private:
  QPen pen_;
  QBrush brush_;
  QTransform transform_;
};

// A page of `dpi` dots per inch that records what is painted on it.
class RecordingDevice final : public QPaintDevice {
 public:
  explicit RecordingDevice(double dpi) : dpi_(static_cast<int>(std::lround(dpi))) {}

  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<Drawn>& drawn() const { return engine_.drawn; }
  int others() const { return engine_.others; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    constexpr int kInches = 12;  // room for any page
    switch (metric) {
      case PdmWidth:
      case PdmHeight: return kInches * dpi_;
      case PdmWidthMM:
      case PdmHeightMM: return static_cast<int>(kInches * 25.4);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return dpi_;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  int dpi_;
  mutable RecordingEngine engine_;
};

}  // namespace vantor::testing
