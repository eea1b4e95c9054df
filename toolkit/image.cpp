#include "toolkit/image.h"

#include <QPainter>
#include <QSvgRenderer>

#include "toolkit/accessibility.h"
#include "toolkit/clickable.h"
#include "toolkit/twips.h"

namespace tk {

namespace {
class PictureWidget : public Clickable<QWidget> {
 public:
  PictureWidget(const QString& picture, bool stretch) : renderer_(picture), stretch_(stretch) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

  QSize naturalSize() const { return renderer_.isValid() ? renderer_.defaultSize() : QSize(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!renderer_.isValid()) {
      return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&painter, stretch_ ? QRectF(rect()) : QRectF(QPointF(), naturalSize()));
  }

 private:
  QSvgRenderer renderer_;
  bool stretch_;
};
}  // namespace

Image::Image(Container& container, const ImageDesign& design)
    : Control(container, new PictureWidget(design.picture, design.stretch), design.name, design.box,
              design.visible),
      design_(design) {
  auto* picture = static_cast<PictureWidget*>(widget());
  markAsPicture(picture);
  picture->setAccessibleName(design.description);
  // The handler may unload this control: it runs from a copy.
  picture->onClick = [this] {
    if (onClick) {
      auto handler = onClick;
      handler();
    }
  };
  if (!design.stretch && picture->naturalSize().isValid()) {
    const QSize size = picture->naturalSize();
    setMeasuredSize(float(pixelsToTwips(size.width())), float(pixelsToTwips(size.height())));
  }
}

}  // namespace tk
