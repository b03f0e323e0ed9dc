// Random pupils against the real main window: each seed drives a fresh
// MainWindow with a few thousand events and checks every display after every
// event against the model. A divergence is cut down to the shortest list of
// events that still shows it, and printed with its seed.
//
// SREDNEE_PUPIL_SEEDS ("7", "1-500" or "3,9,12") and SREDNEE_PUPIL_EVENTS
// (events per seed) choose a longer run; see docs/testing.md.

#include <QApplication>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/ui/random_pupil/harness.h"
#include "tests/ui/random_pupil/random_pupil.h"
#include "tests/ui/random_pupil/shrink.h"

using namespace pupil;

namespace {

constexpr uint64_t kFirstSeed = 1;
constexpr uint64_t kSeeds = 40;
constexpr size_t kEventsPerSeed = 1500;

std::vector<uint64_t> seedsFromEnvironment() {
  const QString wanted = qEnvironmentVariable("SREDNEE_PUPIL_SEEDS");
  std::vector<uint64_t> seeds;
  if (wanted.isEmpty()) {
    for (uint64_t s = kFirstSeed; s < kFirstSeed + kSeeds; ++s) seeds.push_back(s);
    return seeds;
  }
  for (const QString& part : wanted.split(',', Qt::SkipEmptyParts)) {
    const QStringList range = part.split('-');
    const uint64_t first = range.front().trimmed().toULongLong();
    const uint64_t last = range.size() > 1 ? range.back().trimmed().toULongLong() : first;
    for (uint64_t s = first; s <= last; ++s) seeds.push_back(s);
  }
  return seeds;
}

size_t eventsFromEnvironment() {
  bool ok = false;
  const size_t n = qEnvironmentVariable("SREDNEE_PUPIL_EVENTS").toULongLong(&ok);
  return ok && n > 0 ? n : kEventsPerSeed;
}

// The pupil's events, then whatever closes the dialog if it is up, then one
// event that ends the program.
RunOutcome runPupil(uint64_t seed, size_t events) {
  RandomPupil pupil(seed);
  bool closing = false;
  const EventSource source = [&](const DrillModel& model, size_t index) -> std::optional<Event> {
    if (index < events) return pupil.next(model);
    if (closing || model.closed) return std::nullopt;
    if (std::optional<Event> last = pupil.closing(model)) {
      closing = true;
      return last;
    }
    Event ok;
    ok.kind = Kind::KeyPress;
    ok.key = Key::Enter;
    return ok;
  };
  return drive(source);
}

// The shortest list that still differs on the same display.
std::vector<Event> shortest(const RunOutcome& failed, const ModelTamper& tamper, size_t* tries) {
  const Divergence& d = *failed.divergence;
  std::vector<Event> events(failed.events.begin(),
                            failed.events.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                        d.afterEvent, failed.events.size())));
  return shrink(
      events,
      [&](const std::vector<Event>& candidate) {
        const RunOutcome r = replay(candidate, tamper);
        return r.divergence && r.divergence->display == d.display;
      },
      4000, tries);
}

std::string report(const std::string& what, const RunOutcome& failed,
                   const std::vector<Event>& events, const ModelTamper& tamper) {
  const RunOutcome again = replay(events, tamper);
  std::string text = what + "\n  " + failed.divergence->describe() + " (of " +
                     std::to_string(failed.events.size()) + " events)\n";
  text += "shortest reproduction, " + std::to_string(events.size()) + " events";
  if (again.divergence) text += " (" + again.divergence->describe() + ")";
  return text + ":\n" + describe(events);
}

}  // namespace

class RandomPupilTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { quiet_ = std::make_unique<QuietPlatform>(); }
  void cleanupTestCase() { quiet_.reset(); }

  void pupils() {
    const std::vector<uint64_t> seeds = seedsFromEnvironment();
    const size_t events = eventsFromEnvironment();
    size_t total = 0;
    int dialogs = 0, drills = 0, failures = 0;
    const auto started = std::chrono::steady_clock::now();
    for (uint64_t seed : seeds) {
      const RunOutcome outcome = runPupil(seed, events);
      total += outcome.events.size();
      dialogs += outcome.dialogs;
      drills += outcome.drillsDone;
      if (outcome.divergence) {
        ++failures;
        size_t tries = 0;
        const std::vector<Event> cut = shortest(outcome, {}, &tries);
        qWarning("%s",
                 report("seed " + std::to_string(seed) + " diverges", outcome, cut, {}).c_str());
        continue;
      }
      if (!outcome.closed) {
        ++failures;
        qWarning("seed %llu: the program did not end with the last event",
                 static_cast<unsigned long long>(seed));
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    qInfo("%zu seeds, %zu events, %d dialogs, %d whole drills, %d divergent, %.1f s", seeds.size(),
          total, dialogs, drills, failures, seconds);
    QCOMPARE(failures, 0);
  }

  // The harness's own check: a fault planted in the model (the percentage
  // off by one after the first right answer) must be found, and cut down to
  // the few events that reach it.
  void aPlantedFaultIsFoundAndCutDown() {
    const ModelTamper tamper = [](DrillModel& model) {
      if (model.rightAnswers == 1) model.percentText = "11";
    };
    RandomPupil pupil(6);
    const EventSource source = [&](const DrillModel& model, size_t index) -> std::optional<Event> {
      if (index < 3000) return pupil.next(model);
      return std::nullopt;
    };
    const RunOutcome outcome = drive(source, tamper);
    QVERIFY(outcome.divergence);
    QCOMPARE(QString::fromStdString(outcome.divergence->display), QString("percentLabel"));
    size_t tries = 0;
    const std::vector<Event> cut = shortest(outcome, tamper, &tries);
    // Start, open a task, into the field, the answer (three characters at
    // most), check: some of them by keys, but nothing more.
    QVERIFY2(cut.size() <= 7, report("planted fault", outcome, cut, tamper).c_str());
    const RunOutcome again = replay(cut, tamper);
    QVERIFY(again.divergence);
    QCOMPARE(QString::fromStdString(again.divergence->display), QString("percentLabel"));
    QVERIFY(!replay(cut).divergence);
  }

  void shrinkKeepsExactlyWhatTheFailureNeeds() {
    std::vector<int> items(200);
    for (int i = 0; i < 200; ++i) items[i] = i;
    // Fails when 17, 120 and 121 are all there, in order.
    const auto fails = [](const std::vector<int>& v) {
      auto at = std::find(v.begin(), v.end(), 17);
      at = std::find(at, v.end(), 120);
      return at != v.end() && at + 1 != v.end() && at[1] == 121;
    };
    QCOMPARE(shrink(items, fails), (std::vector<int>{17, 120, 121}));
  }

 private:
  std::unique_ptr<QuietPlatform> quiet_;
};

int main(int argc, char** argv) {
  // Runs on the offscreen platform also when started by hand.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_ACCESSIBILITY")) qputenv("QT_ACCESSIBILITY", "0");
  QApplication app(argc, argv);
  RandomPupilTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "random_pupil_test.moc"
