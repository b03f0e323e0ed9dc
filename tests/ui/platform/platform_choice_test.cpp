// Which platform the drill asks Qt for, from the environment and the command
// line: X11 before Wayland only where Qt by itself would try Wayland first,
// and never over a platform the user named.

#include <QtTest>

#include <optional>

#include "ui/platform/platform_choice.h"

using namespace srednee::ui;

using Variable = std::optional<QByteArray>;  // nullopt: not set at all
Q_DECLARE_METATYPE(Variable)

namespace {

void setVariable(const char* name, const Variable& value) {
  if (value) {
    qputenv(name, *value);
  } else {
    qunsetenv(name);
  }
}

}  // namespace

class PlatformChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
      qunsetenv(name);
  }

  void choice_data() {
    QTest::addColumn<Variable>("platform");
    QTest::addColumn<Variable>("waylandDisplay");
    QTest::addColumn<Variable>("sessionType");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("x11First");
    // Whether the display is watched from the start: X11 is tried at all.
    QTest::addColumn<bool>("mayRunOnX11");
    const Variable unset;
    const QByteArrayList none;

    // Qt tries X11 alone or first here already.
    QTest::newRow("nothing set") << unset << unset << unset << none << false << true;
    QTest::newRow("an X11 session") << unset << unset << Variable("x11") << none << false << true;
    QTest::newRow("some other session type")
        << unset << unset << Variable("tty") << none << false << true;
    // Here Qt would try Wayland first.
    QTest::newRow("a Wayland socket")
        << unset << Variable("wayland-0") << unset << none << true << true;
    QTest::newRow("an empty Wayland socket")
        << unset << Variable("") << unset << none << true << true;
    QTest::newRow("a Wayland session")
        << unset << unset << Variable("wayland") << none << true << true;
    QTest::newRow("a Wayland socket in an X11 session")
        << unset << Variable("wayland-0") << Variable("x11") << none << true << true;
    QTest::newRow("an empty platform counts as none")
        << Variable("") << Variable("wayland-0") << Variable("wayland") << none << true << true;
    QTest::newRow("the user's arguments, none of them Qt's")
        << unset << Variable("wayland-0") << unset << QByteArrayList{"-x", "platform", "wayland"}
        << true << true;
    // Qt ignores -platform without a value, and so do we.
    QTest::newRow("-platform without a value")
        << unset << Variable("wayland-0") << unset << QByteArrayList{"-platform"} << true << true;
    // The user's choice stands.
    QTest::newRow("QT_QPA_PLATFORM=wayland") << Variable("wayland") << Variable("wayland-0")
                                             << Variable("wayland") << none << false << false;
    QTest::newRow("QT_QPA_PLATFORM=xcb")
        << Variable("xcb") << Variable("wayland-0") << unset << none << false << true;
    QTest::newRow("QT_QPA_PLATFORM=offscreen")
        << Variable("offscreen") << unset << Variable("wayland") << none << false << false;
    QTest::newRow("-platform wayland") << unset << Variable("wayland-0") << unset
                                       << QByteArrayList{"-platform", "wayland"} << false << false;
    QTest::newRow("-platform xcb over QT_QPA_PLATFORM=wayland")
        << Variable("wayland") << unset << unset << QByteArrayList{"-platform", "xcb"} << false
        << true;
    // Qt takes --platform as -platform.
    QTest::newRow("--platform after other arguments")
        << unset << unset << Variable("wayland")
        << QByteArrayList{"-x", "--platform", "wayland;xcb"} << false << false;
  }

  void choice() {
    QFETCH(Variable, platform);
    QFETCH(Variable, waylandDisplay);
    QFETCH(Variable, sessionType);
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, x11First);
    QFETCH(bool, mayRunOnX11);
    setVariable("QT_QPA_PLATFORM", platform);
    setVariable("WAYLAND_DISPLAY", waylandDisplay);
    setVariable("XDG_SESSION_TYPE", sessionType);

    QByteArrayList given{"srednee"};
    given += arguments;
    std::vector<char*> argv;
    for (QByteArray& a : given) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(given.size());

    QCOMPARE(wantsX11First(argc, argv.data()), x11First);
    PlatformArguments built(argc, argv.data());
    QCOMPARE(built.x11First(), x11First);
    QCOMPARE(built.mayRunOnX11(), mayRunOnX11);

    // The program's name first, the user's arguments after it in their
    // order, a null after the last, as QApplication expects them.
    QByteArrayList expected{"srednee"};
    if (x11First) expected += QByteArrayList{"-platform", "xcb;wayland"};
    expected += arguments;
    QByteArrayList got;
    for (int i = 0; i < built.argc(); ++i) got << built.argv()[i];
    QCOMPARE(got, expected);
    QCOMPARE(built.argv()[built.argc()], nullptr);
  }

  // Without even a program name there is nowhere to put Qt's option.
  void noArgumentsAtAll() {
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    char* argv[] = {nullptr};
    PlatformArguments built(0, argv);
    QVERIFY(!built.x11First());
    QCOMPARE(built.argc(), 0);
    QCOMPARE(built.argv()[0], nullptr);
  }
};

QTEST_APPLESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
