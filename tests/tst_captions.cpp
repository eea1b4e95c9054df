// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of the three windows shows whole. The designs give each
// label a box measured in the font they name; where Linux sets that font's
// substitute a few percent wider, the label sets its letters just close enough for
// the caption to keep to its box.
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "farewell/saluti.h"
#include "farewell/salutidesign.h"
#include "game/contarelle.h"
#include "game/design.h"
#include "options/design.h"
#include "options/opzionicontarelle.h"
#include "toolkit/twips.h"

namespace {
// The three windows, made as the game makes them.
struct Windows {
  Contarelle main;
  SettingValue vel{std::int16_t(100)};
  SettingValue nmax{std::int16_t(7)};
  std::int16_t maxTab = 10;
  OpzioniContarelle options{{vel, nmax, maxTab}};
  Saluti farewell;
};

using Finder = std::function<tk::Label&(Windows&)>;
}  // namespace

Q_DECLARE_METATYPE(Finder)
Q_DECLARE_METATYPE(tk::LabelDesign)

class TestCaptions : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { windows_ = std::make_unique<Windows>(); }
  void cleanupTestCase() { windows_.reset(); }
  void captionShowsWhole_data();
  void captionShowsWhole();

 private:
  std::unique_ptr<Windows> windows_;
};

void TestCaptions::captionShowsWhole_data() {
  QTest::addColumn<Finder>("find");
  QTest::addColumn<tk::LabelDesign>("design");
  // Whether the caption keeps to the width of its design box. The author
  // credit is too long for it by far: it shows whole at its own width.
  QTest::addColumn<bool>("inDesignBox");
  auto row = [](const char* name, Finder find, tk::LabelDesign design, bool inBox = true) {
    QTest::newRow(name) << find << design << inBox;
  };
  row(
      "LblNO", [](Windows& w) -> tk::Label& { return w.main.LblNO; }, design::lblNO());
  row(
      "LblSI, 1 % wider", [](Windows& w) -> tk::Label& { return w.main.LblSI; }, design::lblSI());
  row(
      "Numero(0), 4 % wider", [](Windows& w) -> tk::Label& { return w.main.Numero(0); },
      design::numero());
  row(
      "Autore, 14 % wider", [](Windows& w) -> tk::Label& { return w.main.Autore; },
      design::autore(), false);
  row(
      "Scritta, 5 % wider", [](Windows& w) -> tk::Label& { return w.main.Scritta; },
      design::scritta());
  row(
      "Info", [](Windows& w) -> tk::Label& { return w.main.Info; }, design::info());
  row(
      "Operazione, 1 % wider", [](Windows& w) -> tk::Label& { return w.main.Operazione; },
      design::operazione());
  row(
      "Domanda", [](Windows& w) -> tk::Label& { return w.main.Domanda; }, design::domanda());
  row(
      "LblNmax, 0.2 % wider", [](Windows& w) -> tk::Label& { return w.options.LblNmax; },
      opzioni::lblNmax());
  row(
      "LblVel", [](Windows& w) -> tk::Label& { return w.options.LblVel; }, opzioni::lblVel());
  row(
      "LblTab, 4 % wider", [](Windows& w) -> tk::Label& { return w.options.LblTab; },
      opzioni::lblTab());
  row(
      "Label2(1)", [](Windows& w) -> tk::Label& { return w.farewell.Label2(1); },
      saluti_design::label2());
  row(
      "Label1, wrapped", [](Windows& w) -> tk::Label& { return w.farewell.Label1; },
      saluti_design::label1());
}

void TestCaptions::captionShowsWhole() {
  QFETCH(Finder, find);
  QFETCH(tk::LabelDesign, design);
  QFETCH(bool, inDesignBox);
  tk::Label& label = find(*windows_);
  QCOMPARE(label.Caption(), design.caption);
  const QRect box = label.geometry();
  const QFontMetricsF metrics(label.font());
  const int designWidth = tk::pixelSpan(design.box.left, design.box.width).length;
  if (label.autoSize()) {
    // Set on one line, the caption fits the box the label measured for it.
    const double line = metrics.horizontalAdvance(label.Caption());
    QVERIFY2(line <= box.width(), qPrintable(QStringLiteral("%1 > %2").arg(line).arg(box.width())));
    QCOMPARE(box.width() <= designWidth, inDesignBox);
  } else {
    // Wrapped at word boundaries within the box, it ends above its bottom.
    const QRectF wrapped = metrics.boundingRect(QRectF(QPointF(), QSizeF(box.size())),
                                                Qt::TextWordWrap, label.Caption());
    QVERIFY(wrapped.width() <= box.width());
    QVERIFY(wrapped.height() <= box.height());
  }
  // Nothing of it lies beyond its window's inside.
  QWidget* host = label.container().host();
  QVERIFY(host->rect().contains(box));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
