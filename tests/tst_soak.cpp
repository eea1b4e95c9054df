// SPDX-License-Identifier: GPL-3.0-or-later
// Ten thousand exercises in a row, played through the window's own handlers:
// start, a few ticks, a wrong answer, a few ticks, the right answer, back to
// the invitation; the settings change every hundred exercises. Afterwards
// nothing may be left behind: no thought, no object, no memory.
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/contarelle.h"

namespace {
constexpr int kExercises = 10000;
constexpr int kSettingsEvery = 100;
constexpr int kEarlyMark = 1000;  // where memory is first read: caches are full by then

// Always the same chance, so that a failure can be played again.
class SeededRandom : public RandomSource {
 public:
  void seed(float) override {}
  float next() override { return float(generator_.generate() >> 8) / float(1u << 24); }

 private:
  QRandomGenerator generator_{20261222};
};

// The settings in turn, as the options dialog may leave them: numbers, or the
// texts typed. Ten of them, so that exercise 1,000 and exercise 10,000 come at
// the same point of the round; once in a round the most thoughts, otherwise
// fewer, which keeps the whole soak within a minute.
struct Settings {
  SettingValue nmax;
  SettingValue vel;
  std::int16_t maxTab;
};
const std::vector<Settings> kRound = {
    {SettingValue(std::int16_t(99)), SettingValue(std::int16_t(100)), 10},
    {SettingValue(QStringLiteral("2")), SettingValue(QStringLiteral("10")), 0},
    {SettingValue(std::int16_t(20)), SettingValue(std::int16_t(900)), 1000},
    {SettingValue(QStringLiteral("7")), SettingValue(std::int16_t(15)), 1},
    {SettingValue(QStringLiteral("3")), SettingValue(QStringLiteral("450")), 12},
    {SettingValue(std::int16_t(30)), SettingValue(std::int16_t(100)), 3},
    {SettingValue(std::int16_t(12)), SettingValue(QStringLiteral("33")), 100},
    {SettingValue(QStringLiteral("5")), SettingValue(std::int16_t(250)), 10},
    {SettingValue(std::int16_t(15)), SettingValue(std::int16_t(77)), 500},
    {SettingValue(std::int16_t(10)), SettingValue(QStringLiteral("120")), 9},
};

// Live objects: the window's whole tree and every widget of the application.
int liveObjects(Contarelle& game) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return int(game.form().widget()->findChildren<QObject*>().size()) +
         int(QApplication::allWidgets().size());
}

// Bytes the program holds from the heap.
std::size_t heapInUse() {
  return mallinfo2().uordblks;
}

// Resident set size in bytes, from /proc.
std::size_t residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) {
    return 0;
  }
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? std::size_t(fields[1].toULongLong()) * 4096 : 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
}  // namespace

class TestSoak : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyExerciseWasPlayed();
  void onlyTheTemplateIsLeft();
  void liveObjectsReturnToTheirStart();
  void memoryDoesNotGrow();

 private:
  void playOne(int exercise);

  std::unique_ptr<Contarelle> game_;
  int exercisesSolved_ = 0;
  int thoughtsSeen_ = 0;
  int mostThoughts_ = 0;
  int objectsAtStart_ = 0;
  std::vector<int> objectsAtInvitation_;  // every thousand exercises
  std::size_t heapEarly_ = 0;
  std::size_t heapLate_ = 0;
  std::size_t residentEarly_ = 0;
  std::size_t residentLate_ = 0;
};

void TestSoak::initTestCase() {
  game_ = std::make_unique<Contarelle>();
  game_->setRandomSource(std::make_unique<SeededRandom>());
  game_->show();
  QVERIFY(QTest::qWaitForWindowExposed(game_->form().widget()));
  objectsAtStart_ = liveObjects(*game_);

  QElapsedTimer clock;
  clock.start();
  for (int exercise = 1; exercise <= kExercises; ++exercise) {
    playOne(exercise);
    if (exercise % 1000 == 0) {
      objectsAtInvitation_.push_back(liveObjects(*game_));
    }
    if (exercise == kEarlyMark) {
      heapEarly_ = heapInUse();
      residentEarly_ = residentBytes();
    }
  }
  heapLate_ = heapInUse();
  residentLate_ = residentBytes();
  qInfo(
      "%d exercises in %.1f s; heap in use %.2f MB at exercise %d, %.2f MB at %d; "
      "resident %.2f MB and %.2f MB",
      kExercises, double(clock.elapsed()) / 1000, double(heapEarly_) / 1e6, kEarlyMark,
      double(heapLate_) / 1e6, kExercises, double(residentEarly_) / 1e6,
      double(residentLate_) / 1e6);
}

void TestSoak::playOne(int exercise) {
  Contarelle& w = *game_;
  if ((exercise - 1) % kSettingsEvery == 0) {
    const Settings& next = kRound[std::size_t((exercise - 1) / kSettingsEvery) % kRound.size()];
    w.Nmax = next.nmax;
    w.Vel = next.vel;
    w.MaxTab = next.maxTab;
  }

  w.Avvio();
  const int thoughts = int(w.Numero.count()) - 1;
  thoughtsSeen_ += thoughts;
  mostThoughts_ = std::max(mostThoughts_, thoughts);
  w.Tempo_Timer();
  w.Tempo_Timer();
  // A wrong thought, a different one every time, then the "NO" falls a little.
  w.Numero_Click(std::int16_t(2 + exercise % (thoughts - 1)));
  for (int tick = 0; tick < 3; ++tick) {
    w.Tempo_Timer();
  }
  w.Numero_Click(1);
  if (w.risolto() && w.Numero.count() == 1 && !w.Tempo.Enabled()) {
    ++exercisesSolved_;
  }
  // Back to the invitation by Tobbo or by the "OK", in turn.
  if (exercise % 2 == 0) {
    w.Tobbo_Click(0);
  } else {
    w.Info_Click();
  }
  // What the event loop would do between the child's clicks: paint, and
  // delete what was let go.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSoak::everyExerciseWasPlayed() {
  QCOMPARE(exercisesSolved_, kExercises);
  QCOMPARE(mostThoughts_, 99);
  QVERIFY2(thoughtsSeen_ == kExercises * 203 / 10,
           "the round of settings flies 20.3 thoughts on average");
  QVERIFY(game_->LblSI.Visible());
  QVERIFY(!game_->Tempo.Enabled());
}

void TestSoak::onlyTheTemplateIsLeft() {
  QCOMPARE(game_->Numero.count(), std::size_t(1));
  QVERIFY(game_->Numero.exists(0));
}

void TestSoak::liveObjectsReturnToTheirStart() {
  QCOMPARE(int(objectsAtInvitation_.size()), kExercises / 1000);
  for (int objects : objectsAtInvitation_) {
    QCOMPARE(objects, objectsAtStart_);
  }
}

void TestSoak::memoryDoesNotGrow() {
  if (kUnderAddressSanitizer) {
    QSKIP("AddressSanitizer keeps freed memory in quarantine; its leak check stands in");
  }
  QVERIFY(heapEarly_ > 0 && residentEarly_ > 0);
  // Caches (fonts, glyphs, pointers) are full after the first round; from
  // then on the heap may only move by chance of fragmentation.
  constexpr std::size_t kHeapMargin = 256 * 1024;
  constexpr std::size_t kResidentMargin = 2 * 1024 * 1024;
  QVERIFY2(heapLate_ <= heapEarly_ + kHeapMargin,
           qPrintable(
               QStringLiteral("the heap grew from %1 to %2 bytes").arg(heapEarly_).arg(heapLate_)));
  QVERIFY2(residentLate_ <= residentEarly_ + kResidentMargin,
           qPrintable(QStringLiteral("the resident size grew from %1 to %2 bytes")
                          .arg(residentEarly_)
                          .arg(residentLate_)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
