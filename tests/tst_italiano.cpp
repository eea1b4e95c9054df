// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "options/opzionicontarelle.h"
#include "toolkit/qttranslation.h"

// What Qt writes by itself comes from Qt's Italian translation, put in place
// as the program does it, on a desktop that speaks another language (the
// test runs under an English locale and under C).
class TestItaliano : public QObject {
  Q_OBJECT

 private slots:
  void desktopIsNotItalian();
  void contextMenu_data();
  void contextMenu();
  void messageKeepsItsOK();
};

namespace {
// The translation put in place for one test, as the program puts it (from
// Qt's translations folder, unless another is named), and taken away after it.
class Translation {
 public:
  Translation() : translator_(tk::installQtTranslation(QLocale::Italian)) {}
  explicit Translation(const QString& folder)
      : translator_(tk::installQtTranslation(QLocale::Italian, folder)) {}
  ~Translation() {
    if (translator_) {
      QCoreApplication::removeTranslator(translator_);
      delete translator_;
    }
  }
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;
  QTranslator* translator() const { return translator_; }

 private:
  QTranslator* translator_;
};

struct Dialog {
  SettingValue vel{std::int16_t(100)};
  SettingValue nmax{std::int16_t(7)};
  std::int16_t maxTab = 10;
  OpzioniContarelle options{{vel, nmax, maxTab}};
};
}  // namespace

// Else the texts below would prove nothing about the desktop's language.
void TestItaliano::desktopIsNotItalian() {
  QVERIFY(QLocale::system().language() != QLocale::Italian);
  for (const QString& language : QLocale::system().uiLanguages()) {
    QVERIFY2(!language.startsWith(QLatin1String("it")), qPrintable(language));
  }
}

void TestItaliano::contextMenu_data() {
  QTest::addColumn<bool>("translationThere");
  QTest::addColumn<QStringList>("texts");
  QTest::newRow("Qt's Italian translation")
      << true << QStringList{"Ann&ulla", "&Rifai",  "&Taglia",        "&Copia",
                             "&Incolla", "Elimina", "Seleziona tutto"};
  // A folder without it: Qt's own English, and the box works as ever.
  QTest::newRow("no translation") << false << QStringList{"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                                                          "&Paste", "Delete", "Select All"};
}

// A right click on the speed box opens the box's own menu. Its words are
// compared; the shortcut after each (a tab, then Ctrl+Z...) is the
// platform's.
void TestItaliano::contextMenu() {
  QFETCH(bool, translationThere);
  QFETCH(QStringList, texts);
  const QTemporaryDir empty;
  const auto translation = translationThere ? std::make_unique<Translation>()
                                            : std::make_unique<Translation>(empty.path());
  QCOMPARE(translation->translator() != nullptr, translationThere);

  Dialog dialog;
  QWidget* window = dialog.options.form().widget();
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  auto* box = static_cast<QLineEdit*>(dialog.options.TxtVel.widget());
  QContextMenuEvent click(QContextMenuEvent::Mouse, box->rect().center(),
                          box->mapToGlobal(box->rect().center()));
  QCoreApplication::sendEvent(box, &click);
  QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QStringList shown;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) {
      shown << action->text().section(QLatin1Char('\t'), 0, 0);
    }
  }
  menu->close();
  QCOMPARE(shown, texts);
}

// The dialog's messages have the one button "OK", in Italian as in English.
void TestItaliano::messageKeepsItsOK() {
  const Translation translation;
  QVERIFY(translation.translator());
  Dialog dialog;
  dialog.options.TxtVel.setText(QStringLiteral("abc"));
  QStringList buttons;
  QTimer answer;
  answer.setInterval(5);
  connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      return;
    }
    for (const QAbstractButton* button : box->buttons()) {
      buttons << button->text();
    }
    box->button(QMessageBox::Ok)->click();
  });
  answer.start();
  dialog.options.Command1_Click();
  answer.stop();
  QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

QTEST_MAIN(TestItaliano)
#include "tst_italiano.moc"
