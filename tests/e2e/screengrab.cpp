// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a rectangle of the X screen, for the pictures of the README (PNG) and
// for the tests and the benchmark report that read the screen (PPM); the
// name's suffix gives the format.
//   screengrab X Y WIDTH HEIGHT out.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT out.png\n", argv[0]);
    return 2;
  }
  int box[4];
  for (int i = 0; i < 4; ++i) {
    box[i] = QByteArray(argv[i + 1]).toInt();
  }
  const QPixmap shot =
      QGuiApplication::primaryScreen()->grabWindow(0, box[0], box[1], box[2], box[3]);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[5]))) {
    std::fprintf(stderr, "%s: cannot save %s\n", argv[0], argv[5]);
    return 1;
  }
  return 0;
}
