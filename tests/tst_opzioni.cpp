#include <QAccessible>
#include <QLocale>
#include <QScreen>
#include <QTest>

#include "options/numerictext.h"
#include "options/opzionicontarelle.h"
#include "tests/gamefixture.h"
#include "tests/optionsfixture.h"
#include "toolkit/accessibility.h"

namespace {
const QString kVelNotANumber =
    QStringLiteral("La velocità deve essere un numero compreso tra 10 e 900!!!");
const QString kVelOutOfRange = QStringLiteral("La velocità deve essere compresa tra 10 e 900!!!");
const QString kNmaxWrong = QStringLiteral("Tobbo riesce ad avere tra 2 e 99 pensieri!!!");
const QString kMaxTabWrong = QStringLiteral("Tobbo conosce al max la contarella del 1000!!!");

const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

QLineEdit* boxNamed(OptionsDialog& dialog, const QString& name) {
  return dialog.window->findChild<QLineEdit*>(name);
}

QStringList texts(const QList<Message>& messages) {
  QStringList list;
  for (const Message& message : messages) {
    list << message.text;
  }
  return list;
}

// The settings as the window holds them: each value and whether it is a text.
struct Settings {
  QString vel;
  bool velIsText;
  QString nmax;
  bool nmaxIsText;
  int maxTab;
  bool operator==(const Settings&) const = default;
};

Settings settingsOf(const Contarelle& w) {
  return {w.Vel.toText(), w.Vel.isText(), w.Nmax.toText(), w.Nmax.isText(), w.MaxTab};
}

const Settings kDefaults{QStringLiteral("100"), false, QStringLiteral("7"), false, 10};

char* describe(const Settings& s) {
  return qstrdup(QStringLiteral("Vel %1%2, Nmax %3%4, MaxTab %5")
                     .arg(s.vel, s.velIsText ? QStringLiteral(" (text)") : QString(), s.nmax,
                          s.nmaxIsText ? QStringLiteral(" (text)") : QString())
                     .arg(s.maxTab)
                     .toUtf8()
                     .constData());
}
}  // namespace

namespace QTest {
template <>
char* toString(const Settings& settings) {
  return describe(settings);
}
}  // namespace QTest

class TestOpzioni : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void followsTheRegionalSettings();
  void firstOpening();
  void design_data();
  void design();
  void typedTexts_data();
  void typedTexts();
  void reportsTheFirstBadBoxOnly();
  void noPartialWrite();
  void leadingBlankKeptAndShownAgain();
  void tableOf1000ShownWholeAndKept();
  void abandonedEditsWriteNothing_data();
  void abandonedEditsWriteNothing();
  void enterRunsTheChecks_data();
  void enterRunsTheChecks();
  void commandOnlyOutsideAnExercise();
  void acceptedSettingsTakeEffectNextExercise();
  void speedTakesEffectAsTyped();
};

void TestOpzioni::initTestCase() {
  QLocale::setDefault(kItalian);
}

void TestOpzioni::cleanup() {
  QLocale::setDefault(kItalian);
}

// ctest runs this program with LC_ALL=it_IT.UTF-8: the separator comes from
// there, with no locale of the program's own.
void TestOpzioni::followsTheRegionalSettings() {
  if (!qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("it"))) {
    QSKIP("needs LC_ALL=it_IT.UTF-8, as ctest sets it");
  }
  QLocale::setDefault(QLocale::system());
  QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
  QCOMPARE(readNumericText(QStringLiteral("2,5")), std::optional<double>(2.5));
  QCOMPARE(readNumericText(QStringLiteral("1.5")), std::nullopt);
}

void TestOpzioni::firstOpening() {
  tk::installAccessibility();
  Contarelle w;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  bool leftOpen = false;
  const bool shown = withOptions(
      w,
      [&](OptionsDialog& d) {
        QCOMPARE(d.window->windowTitle(), QStringLiteral("Opzioni"));
        QVERIFY(d.window->isModal());
        QCOMPARE(d.window->windowModality(), Qt::ApplicationModal);
        QVERIFY(!d.window->parentWidget());
        QCOMPARE(d.TxtNMax->text(), QStringLiteral("7"));
        QCOMPARE(d.TxtVel->text(), QStringLiteral("100"));
        QCOMPARE(d.TxtMaxTab->text(), QStringLiteral("10"));
        QCOMPARE(d.window->focusWidget(), d.TxtNMax);

        // Tab walks the boxes, then OK, then Cancel.
        QList<QWidget*> order{d.TxtNMax};
        for (int i = 0; i < 5; ++i) {
          order << order.last()->nextInFocusChain();
          while (order.last()->focusPolicy() == Qt::NoFocus) {
            order.last() = order.last()->nextInFocusChain();
          }
        }
        QCOMPARE(order, (QList<QWidget*>{d.TxtNMax, d.TxtVel, d.TxtMaxTab, d.Command1, d.Command2,
                                         d.TxtNMax}));

        // Centred on the screen, the client area at its design size, resizable.
        const QRect screen = d.window->screen()->availableGeometry();
        const QRect frame = d.window->frameGeometry();
        // (Within the few pixels of a frame that is only known once shown.)
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 3);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 3);
        QCOMPARE(d.window->size(), QSize(393, 229));
        QVERIFY(d.window->minimumSize() != d.window->maximumSize());
        QCOMPARE(d.window->windowType(), Qt::Window);
        QVERIFY(!(d.window->windowFlags() & Qt::CustomizeWindowHint));

        // Read aloud: each box by its caption, the two pictures by what they do.
        auto name = [](QWidget* widget) {
          return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(name(d.TxtNMax), QStringLiteral("Numero pensieri"));
        QCOMPARE(name(d.TxtVel), QStringLiteral("Velocità dei pensieri"));
        QCOMPARE(name(d.TxtMaxTab),
                 QStringLiteral("Tobbo conosce le contarelle fino a quella del..."));
        QCOMPARE(name(d.Command1), QStringLiteral("OK"));
        QCOMPARE(name(d.Command2), QStringLiteral("Annulla"));
        QVERIFY(d.Command1->text().isEmpty());
        QVERIFY(d.Command2->text().isEmpty());
        QVERIFY(!d.Command1->icon().isNull());
        QVERIFY(!d.Command2->icon().isNull());
        QCOMPARE(d.Command1->iconSize(), QSize(32, 32));

        // The main window takes no input meanwhile.
        QVERIFY(QApplication::activeModalWidget() == d.window);
        d.Command2->click();
      },
      &leftOpen);
  QVERIFY(shown);
  QVERIFY(!leftOpen);
  QCOMPARE(settingsOf(w), kDefaults);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(!OptionsDialog::showing().window);
}

void TestOpzioni::design_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("twips");  // left, top, width, height; a label's size is measured
  QTest::addColumn<float>("points");
  QTest::addColumn<int>("maxLength");
  QTest::addColumn<QString>("text");
  QTest::newRow("LblNmax") << "LblNmax" << QRect(240, 120, 2085, 330) << 14.25f << 0
                           << "Numero pensieri";
  QTest::newRow("TxtNMax") << "TxtNMax" << QRect(600, 480, 975, 600) << 20.25f << 2 << "7";
  QTest::newRow("LblVel") << "LblVel" << QRect(3120, 120, 2565, 330) << 14.25f << 0
                          << "Velocità dei pensieri";
  QTest::newRow("TxtVel") << "TxtVel" << QRect(3720, 480, 975, 600) << 20.25f << 3 << "100";
  QTest::newRow("LblTab") << "LblTab" << QRect(120, 1320, 5640, 330) << 14.25f << 0
                          << "Tobbo conosce le contarelle fino a quella del...";
  QTest::newRow("TxtMaxTab") << "TxtMaxTab" << QRect(2160, 1680, 975, 600) << 20.25f << 3 << "10";
  QTest::newRow("Command1") << "Command1" << QRect(2640, 2520, 1455, 735) << 0.0f << 0 << "";
  QTest::newRow("Command2") << "Command2" << QRect(4200, 2520, 1455, 735) << 0.0f << 0 << "";
}

void TestOpzioni::design() {
  QFETCH(QString, name);
  QFETCH(QRect, twips);
  QFETCH(float, points);
  QFETCH(int, maxLength);
  QFETCH(QString, text);
  SettingValue vel(std::int16_t(100)), nmax(std::int16_t(7));
  std::int16_t maxTab = 10;
  OpzioniContarelle dialog({vel, nmax, maxTab});
  QCOMPARE(dialog.form().widget()->objectName(), QStringLiteral("OpzioniContarelle"));
  QCOMPARE(dialog.form().host()->size(), QSize(393, 229));
  QCOMPARE(dialog.form().widget()->palette().color(QPalette::Window), QColor(255, 255, 192));

  const std::initializer_list<tk::Control*> controls{
      &dialog.LblNmax, &dialog.TxtNMax,   &dialog.LblVel,   &dialog.TxtVel,
      &dialog.LblTab,  &dialog.TxtMaxTab, &dialog.Command1, &dialog.Command2};
  tk::Control* control = nullptr;
  for (tk::Control* c : controls) {
    if (c->name() == name) {
      control = c;
    }
  }
  QVERIFY(control);
  QCOMPARE(&control->container(), &dialog.form());
  QCOMPARE(control->Left(), float(twips.x()));
  QCOMPARE(control->Top(), float(twips.y()));
  if (auto* label = dynamic_cast<tk::Label*>(control)) {
    QCOMPARE(label->Caption(), text);
    QCOMPARE(label->FontSize(), points);
    QCOMPARE(label->fontName(), QStringLiteral("Arial"));
    QVERIFY(!label->FontBold());
    QVERIFY(label->autoSize());
    // Measured to its caption on one line.
    QCOMPARE(label->Height(), float(twips.height()));
  } else if (auto* box = dynamic_cast<tk::TextBox*>(control)) {
    QCOMPARE(control->Width(), float(twips.width()));
    QCOMPARE(control->Height(), float(twips.height()));
    QCOMPARE(control->widget()->objectName(), name);
    QCOMPARE(box->Text(), text);
    QCOMPARE(box->MaxLength(), maxLength);
    auto* edit = static_cast<QLineEdit*>(box->widget());
    QCOMPARE(edit->font().pixelSize(), 27);
    QVERIFY(!edit->font().bold());
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 255, 255));
  } else {
    auto* button = static_cast<tk::Button*>(control);
    QCOMPARE(control->widget()->objectName(), name);
    QCOMPARE(control->Width(), float(twips.width()));
    QCOMPARE(control->Height(), float(twips.height()));
    QCOMPARE(button->button()->palette().color(QPalette::Button), QColor(192, 255, 255));
    QCOMPARE(button->role(),
             name == QLatin1String("Command1") ? tk::ButtonRole::Default : tk::ButtonRole::Cancel);
  }
}

// One box typed at a time, the other two as they open; then OK.
void TestOpzioni::typedTexts_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");  // empty: accepted
  QTest::addColumn<double>("value");     // of the accepted setting
  const QString vel = QStringLiteral("TxtVel"), nmax = QStringLiteral("TxtNMax"),
                tab = QStringLiteral("TxtMaxTab");
  auto row = [](const char* name, const QLocale& locale, const QString& box, const char* typed,
                const QString& message, double value) {
    QTest::newRow(name) << locale << box << QString::fromUtf8(typed) << message << value;
  };
  const QLocale it = kItalian, en = kEnglish;
  const QString ok;
  row("it: speed 10", it, vel, "10", ok, 10);
  row("it: speed 900", it, vel, "900", ok, 900);
  row("it: speed 9", it, vel, "9", kVelOutOfRange, 0);
  row("it: speed 901", it, vel, "901", kVelOutOfRange, 0);
  row("it: speed 5e2", it, vel, "5e2", ok, 500);
  row("it: speed empty", it, vel, "", kVelNotANumber, 0);
  row("it: speed abc", it, vel, "abc", kVelNotANumber, 0);
  row("it: speed minus sign", it, vel, "-", kVelNotANumber, 0);
  row("it: thoughts 2", it, nmax, "2", ok, 2);
  row("it: thoughts 99", it, nmax, "99", ok, 99);
  row("it: thoughts 1", it, nmax, "1", kNmaxWrong, 0);
  row("it: thoughts 0", it, nmax, "0", kNmaxWrong, 0);
  row("it: thoughts empty", it, nmax, "", kNmaxWrong, 0);
  row("it: thoughts ab", it, nmax, "ab", kNmaxWrong, 0);
  row("it: table 0", it, tab, "0", ok, 0);
  row("it: table 999", it, tab, "999", ok, 999);
  row("it: table 1e3", it, tab, "1e3", ok, 1000);
  row("it: table 2e3", it, tab, "2e3", kMaxTabWrong, 0);
  row("it: table -1", it, tab, "-1", kMaxTabWrong, 0);
  row("it: table empty", it, tab, "", kMaxTabWrong, 0);
  row("it: table 2,5", it, tab, "2,5", ok, 2);
  row("it: table 3,5", it, tab, "3,5", ok, 4);
  row("it: table 0,5", it, tab, "0,5", ok, 0);
  row("it: table 9,5", it, tab, "9,5", ok, 10);
  // The dot is no separator here: never 15, never 25.
  row("it: speed 1.5", it, vel, "1.5", kVelNotANumber, 0);
  row("it: table 2.5", it, tab, "2.5", kMaxTabWrong, 0);
  // Nothing beyond the plain notation.
  row("it: table in hexadecimal", it, tab, "0x1", kMaxTabWrong, 0);
  row("it: table with a currency sign", it, tab, "$5", kMaxTabWrong, 0);
  row("it: speed with a grouping separator", it, vel, "1.0", kVelNotANumber, 0);
  // Where the separator is the dot.
  row("en: table 2.5", en, tab, "2.5", ok, 2);
  row("en: table 3.5", en, tab, "3.5", ok, 4);
  row("en: table 0.5", en, tab, "0.5", ok, 0);
  row("en: table 9.5", en, tab, "9.5", ok, 10);
  row("en: table 2,5", en, tab, "2,5", kMaxTabWrong, 0);
  row("en: speed 1.5", en, vel, "1.5", kVelOutOfRange, 0);
  row("en: speed with a grouping separator", en, vel, "1,0", kVelNotANumber, 0);
}

void TestOpzioni::typedTexts() {
  QFETCH(QLocale, locale);
  QFETCH(QString, box);
  QFETCH(QString, typed);
  QFETCH(QString, message);
  QFETCH(double, value);
  QLocale::setDefault(locale);
  Contarelle w;
  QList<Message> messages;
  bool leftOpen = false;
  QString kept;
  QString focus;  // the name of the focused control once the message is gone
  QVERIFY(withOptions(
      w,
      [&](OptionsDialog& d) {
        QLineEdit* named = boxNamed(d, box);
        OptionsDialog::type(named, typed);
        QCOMPARE(named->text(), typed);
        messages = answeringMessages([&] { QTest::mouseClick(d.Command1, Qt::LeftButton); });
        if (d.isOpen()) {
          kept = named->text();
          focus = d.window->focusWidget() ? d.window->focusWidget()->objectName() : QString();
          d.Command2->click();
        }
      },
      &leftOpen));
  QVERIFY(!leftOpen);
  if (message.isEmpty()) {
    QCOMPARE(texts(messages), QStringList());
    QVERIFY(focus.isEmpty());
    // All three are written; the two texts as they stood in their boxes.
    Settings expected{QStringLiteral("100"), true, QStringLiteral("7"), true, 10};
    if (box == QLatin1String("TxtVel")) {
      expected.vel = typed;
      QCOMPARE(w.Vel.toDouble(), value);
    } else if (box == QLatin1String("TxtNMax")) {
      expected.nmax = typed;
      QCOMPARE(w.Nmax.toDouble(), value);
    } else {
      expected.maxTab = int(value);
    }
    QCOMPARE(settingsOf(w), expected);
  } else {
    QCOMPARE(texts(messages), QStringList{message});
    QCOMPARE(messages[0].caption, QStringLiteral("Numerandia"));
    QCOMPARE(messages[0].buttons, 1);
    QCOMPARE(messages[0].icon, QMessageBox::NoIcon);
    QVERIFY(messages[0].modal);
    QCOMPARE(kept, typed);
    QCOMPARE(focus, box);
    QCOMPARE(settingsOf(w), kDefaults);
  }
}

void TestOpzioni::reportsTheFirstBadBoxOnly() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral("abc"));
    OptionsDialog::type(d.TxtNMax, QStringLiteral("1"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("x"));
    auto ok = [&] { return texts(answeringMessages([&] { d.Command1->click(); })); };

    QCOMPARE(ok(), QStringList{kVelNotANumber});
    QCOMPARE(d.window->focusWidget(), d.TxtVel);
    QCOMPARE(d.TxtVel->text(), QStringLiteral("abc"));
    QCOMPARE(d.TxtNMax->text(), QStringLiteral("1"));
    QCOMPARE(d.TxtMaxTab->text(), QStringLiteral("x"));

    OptionsDialog::type(d.TxtVel, QStringLiteral("50"));
    QCOMPARE(ok(), QStringList{kNmaxWrong});
    QCOMPARE(d.window->focusWidget(), d.TxtNMax);

    OptionsDialog::type(d.TxtNMax, QStringLiteral("12"));
    QCOMPARE(ok(), QStringList{kMaxTabWrong});
    QCOMPARE(d.window->focusWidget(), d.TxtMaxTab);
    QCOMPARE(settingsOf(w), kDefaults);

    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("5"));
    QCOMPARE(ok(), QStringList());
    QVERIFY(!d.isOpen());
  }));
  QCOMPARE(settingsOf(w), (Settings{QStringLiteral("50"), true, QStringLiteral("12"), true, 5}));
}

void TestOpzioni::noPartialWrite() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral("50"));
    OptionsDialog::type(d.TxtNMax, QStringLiteral("0"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("5"));
    QCOMPARE(texts(answeringMessages([&] { d.Command1->click(); })), QStringList{kNmaxWrong});
    QCOMPARE(settingsOf(w), kDefaults);

    OptionsDialog::type(d.TxtNMax, QStringLiteral("3"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("2e3"));
    QCOMPARE(texts(answeringMessages([&] { d.Command1->click(); })), QStringList{kMaxTabWrong});
    QCOMPARE(settingsOf(w), kDefaults);
    d.Command2->click();
  }));
  QCOMPARE(settingsOf(w), kDefaults);
}

void TestOpzioni::leadingBlankKeptAndShownAgain() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral(" 50"));
    QCOMPARE(texts(answeringMessages([&] { d.Command1->click(); })), QStringList());
  }));
  QCOMPARE(w.Vel.toText(), QStringLiteral(" 50"));
  QCOMPARE(w.Vel.toDouble(), 50.0);
  QString shown;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    shown = d.TxtVel->text();
    d.Command1->click();
  }));
  QCOMPARE(shown, QStringLiteral(" 50"));
  QCOMPARE(w.Vel.toText(), QStringLiteral(" 50"));
}

void TestOpzioni::tableOf1000ShownWholeAndKept() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("1e3"));
    d.Command1->click();
  }));
  QCOMPARE(w.MaxTab, std::int16_t(1000));
  QString shown, afterTyping;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    shown = d.TxtMaxTab->text();
    // Three characters can be typed: a fourth digit does not replace one.
    d.TxtMaxTab->setFocus();
    d.TxtMaxTab->setSelection(0, 1);
    QTest::keyClicks(d.TxtMaxTab, QStringLiteral("5"));
    afterTyping = d.TxtMaxTab->text();
    d.Command1->click();
  }));
  QCOMPARE(shown, QStringLiteral("1000"));
  QCOMPARE(afterTyping, QStringLiteral("1000"));
  QCOMPARE(w.MaxTab, std::int16_t(1000));
}

void TestOpzioni::abandonedEditsWriteNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Cancel") << "Cancel";
  QTest::newRow("Esc") << "Esc";
  QTest::newRow("close button") << "close";
  QTest::newRow("Enter on Cancel") << "Enter on Cancel";
}

void TestOpzioni::abandonedEditsWriteNothing() {
  QFETCH(QString, how);
  Contarelle w;
  // Settings already changed once, so that a write would show.
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtNMax, QStringLiteral("9"));
    d.Command1->click();
  }));
  const Settings before = settingsOf(w);
  bool leftOpen = true;
  QVERIFY(withOptions(
      w,
      [&](OptionsDialog& d) {
        OptionsDialog::type(d.TxtVel, QStringLiteral("20"));
        OptionsDialog::type(d.TxtNMax, QStringLiteral("30"));
        OptionsDialog::type(d.TxtMaxTab, QStringLiteral("40"));
        QList<Message> messages = answeringMessages([&] {
          if (how == QLatin1String("Cancel")) {
            QTest::mouseClick(d.Command2, Qt::LeftButton);
          } else if (how == QLatin1String("Esc")) {
            QTest::keyClick(d.TxtMaxTab, Qt::Key_Escape);
          } else if (how == QLatin1String("close")) {
            d.window->close();
          } else {
            d.Command2->setFocus();
            QTest::keyClick(d.Command2, Qt::Key_Return);
          }
        });
        QCOMPARE(texts(messages), QStringList());
      },
      &leftOpen));
  QVERIFY(!leftOpen);
  QCOMPARE(settingsOf(w), before);
  QStringList shown;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    shown << d.TxtNMax->text() << d.TxtVel->text() << d.TxtMaxTab->text();
    d.Command2->click();
  }));
  QCOMPARE(shown, QStringList({"9", "100", "10"}));
}

void TestOpzioni::enterRunsTheChecks_data() {
  QTest::addColumn<QString>("box");
  QTest::newRow("TxtNMax") << "TxtNMax";
  QTest::newRow("TxtVel") << "TxtVel";
  QTest::newRow("TxtMaxTab") << "TxtMaxTab";
  QTest::newRow("Command1") << "Command1";
}

void TestOpzioni::enterRunsTheChecks() {
  QFETCH(QString, box);
  Contarelle w;
  QList<Message> first, second;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    QWidget* target = d.window->findChild<QWidget*>(box);
    auto enter = [&] {
      return answeringMessages([&] {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
      });
    };
    OptionsDialog::type(d.TxtVel, QStringLiteral("abc"));
    first = enter();
    OptionsDialog::type(d.TxtVel, QStringLiteral("300"));
    OptionsDialog::type(d.TxtNMax, QStringLiteral("12"));
    second = enter();
  }));
  QCOMPARE(texts(first), QStringList{kVelNotANumber});
  QCOMPARE(texts(second), QStringList());
  QCOMPARE(settingsOf(w), (Settings{QStringLiteral("300"), true, QStringLiteral("12"), true, 10}));
}

void TestOpzioni::commandOnlyOutsideAnExercise() {
  Game game(exercise({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
  Contarelle& w = game.window;
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(w.form().widget()));
  QVERIFY(w.mnuOpzioni.Enabled());
  QVERIFY(withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));

  click(w.LblSI);
  QVERIFY(!w.mnuOpzioni.Enabled());
  QVERIFY(!w.mnuOpzioni.action()->isEnabled());
  QVERIFY(!withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));
  click(w.Numero(2));  // a wrong answer changes nothing
  QVERIFY(!w.mnuOpzioni.Enabled());
  QVERIFY(!withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));

  click(w.Numero(1));  // solved
  QVERIFY(w.risolto());
  QVERIFY(w.mnuOpzioni.Enabled());
  QVERIFY(withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));
  click(w.Info);  // the invitation again
  QVERIFY(w.LblSI.Visible());
  QVERIFY(w.mnuOpzioni.Enabled());
  QVERIFY(withOptions(w, [](OptionsDialog& d) { d.Command2->click(); }));
}

void TestOpzioni::acceptedSettingsTakeEffectNextExercise() {
  Contarelle w;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtNMax, QStringLiteral("12"));
    OptionsDialog::type(d.TxtMaxTab, QStringLiteral("0"));
    d.Command1->click();
  }));
  for (int round = 0; round < 3; ++round) {
    w.Avvio();
    QCOMPARE(w.Numero.count(), std::size_t(13));
    QCOMPARE(w.velX().size(), std::size_t(13));
    QCOMPARE(w.Operazione.Caption(), QStringLiteral("0 x 0"));
    QCOMPARE(w.Numero(1).Caption(), QStringLiteral("0"));
    w.Esatto();
    QCOMPARE(w.Numero.count(), std::size_t(1));
  }
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtNMax, QStringLiteral("99"));
    d.Command1->click();
  }));
  w.Avvio();
  QCOMPARE(w.Numero.count(), std::size_t(100));
  w.Esatto();
}

void TestOpzioni::speedTakesEffectAsTyped() {
  // Speed 20: a draw of 0.975 gives floor(19) - 10 = 9 twips a tick.
  std::vector<float> script = {0.65f, 0.75f};
  for (int i = 0; i < 7; ++i) {
    script.insert(script.end(), {0.975f, 0.05f, 0.035f, 0.5f, 0.5f});
  }
  Game game(script);
  Contarelle& w = game.window;
  QVERIFY(withOptions(w, [&](OptionsDialog& d) {
    OptionsDialog::type(d.TxtVel, QStringLiteral(" 20"));
    d.Command1->click();
  }));
  w.Avvio();
  QCOMPARE(w.Operazione.Caption(), QStringLiteral("7 x 8"));
  for (std::size_t i = 1; i < w.velX().size(); ++i) {
    QCOMPARE(w.velX()[i], 9.0);
    QCOMPARE(w.velY()[i], -9.0);
  }
}

QTEST_MAIN(TestOpzioni)
#include "tst_opzioni.moc"
