// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/svgicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "toolkit/background.h"
#include "toolkit/svgpicture.h"

namespace tk {

namespace {

// The sizes, in logical pixels, that a window is given its icon in by the
// X11 platform when the icon names none of its own.
constexpr int kSentSizes[] = {16, 32, 64, 128};

// Shared by an icon and its copies: what is drawn is the same for all, and
// the copies ask for it one at a time.
class Drawings {
 public:
  Drawings(QString path, QFuture<std::vector<QImage>> ahead)
      : path_(std::move(path)), ahead_(std::move(ahead)) {}

  QPixmap at(QSize size) {
    const QMutexLocker lock(&mutex_);
    if (ahead_.isValid()) {
      std::vector<QImage> images = ahead_.takeResult();
      ahead_ = {};
      for (QImage& image : images) {
        const std::pair<int, int> pixels(image.width(), image.height());
        drawn_[pixels] = QPixmap::fromImage(std::move(image));
      }
    }
    const auto found = drawn_.find({size.width(), size.height()});
    if (found != drawn_.end()) {
      return found->second;
    }
    if (!renderer_) {
      renderer_ = std::make_unique<QSvgRenderer>(path_);
    }
    QPixmap pixmap = QPixmap::fromImage(svgImage(*renderer_, size, 1.0));
    drawn_[{size.width(), size.height()}] = pixmap;
    return pixmap;
  }

 private:
  QMutex mutex_;
  QString path_;
  QFuture<std::vector<QImage>> ahead_;            // dropped unfinished, it is not waited for
  std::map<std::pair<int, int>, QPixmap> drawn_;  // by width and height in pixels
  std::unique_ptr<QSvgRenderer> renderer_;
};

class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(std::shared_ptr<Drawings> drawings) : drawings_(std::move(drawings)) {}

  // The size is in device pixels: at a ratio of 1, and at any ratio where
  // scaledPixmap() below turns the size it is given into pixels.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    if (size.isEmpty()) {
      return QPixmap();
    }
    QPixmap pixmap = drawings_->at(size);
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
      if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QApplication::palette();
        pixmap = app->style()->generatedIconPixmap(mode, pixmap, &option);
      }
    }
    return pixmap;
  }

  // Where the two Qt versions differ: Qt 6.4 gives the size it wants at a
  // screen ratio above 1 in device pixels (the logical size times the
  // ratio), Qt 6.8 gives the logical size and the ratio apart.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return pixmap(QSize(qRound(size.width() * scale), qRound(size.height() * scale)), mode, state);
#else
    Q_UNUSED(scale);
    return pixmap(size, mode, state);
#endif
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize pixels(int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio)));
    painter->drawPixmap(rect, pixmap(pixels, mode, state));
  }

  QIconEngine* clone() const override {
    return new SvgIconEngine(drawings_);
  }
  QString key() const override {
    return QStringLiteral("tk.svgicon");
  }

 private:
  std::shared_ptr<Drawings> drawings_;
};

}  // namespace

QIcon svgWindowIcon(const QString& path) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  auto ahead = inBackground([path, ratio] {
    QSvgRenderer renderer(path);
    std::vector<QImage> images;
    for (const int size : kSentSizes) {
      // In pixels as Qt asks for them: the logical size times the ratio, rounded.
      images.push_back(svgImage(renderer, QSize(size, size) * ratio, 1.0));
    }
    return images;
  });
  return QIcon(new SvgIconEngine(std::make_shared<Drawings>(path, std::move(ahead))));
}

QIcon svgIcon(const QString& path) {
  return QIcon(new SvgIconEngine(std::make_shared<Drawings>(path, QFuture<std::vector<QImage>>())));
}

}  // namespace tk
