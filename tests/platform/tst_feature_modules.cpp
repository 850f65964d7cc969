// SPDX-License-Identifier: GPL-3.0-or-later
// The modules beside the program open in a program linked as the game is, and each puts its
// feature where the screens look for it. A module that uses something of the game the program
// does not hold fails to open here, where the game would stop with it in a child's hands.
#include "adult_menu.h"
#include "feature_modules.h"
#include "history_access.h"
#include "message_box.h"
#include "screens.h"
#include "sound.h"
#include "start_up.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

using namespace piyo;

namespace
{
// Opens whatever modal window `open` shows, notes its class and closes it again.
QString shown_by(const std::function<void()> &open)
{
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    closer.start(10);
    open();
    return shown;
}
} // namespace

class tst_feature_modules : public QObject
{
    Q_OBJECT
private slots:
    // Without its module a grown-ups' screen cannot open: the parent is told which file is
    // missing, and the game goes on. A module another build of the game made is not opened:
    // the same. (First: once a module is open, its screen opens instead.)
    void a_missing_module_is_named_to_the_parent_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("otherBuild"); // the folder holds the module of another build
        QTest::newRow("progress") << "mnusinchoku" << "piyo_progress" << false;
        QTest::newRow("set maker") << "mnumondai" << "piyo_setmaker" << false;
        QTest::newRow("recording") << "mnukoe" << "piyo_recording" << false;
        QTest::newRow("set maker of another build") << "mnumondai" << "piyo_setmaker" << true;
    }
    void a_missing_module_is_named_to_the_parent()
    {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QFETCH(bool, otherBuild);
        testing::Sandbox sandbox;
        QTemporaryDir empty;
        test_doubles().module_folder = otherBuild ? QStringLiteral(OTHER_BUILD) : empty.path();
        if (otherBuild)
            QVERIFY(QFileInfo::exists(QDir(OTHER_BUILD).filePath(feature_module_file("setmaker"))));
        register_screens();
        clear_adult_entries();
        register_adult_entries();
        for (const AdultEntry &e : adult_entries()) {
            if (QLatin1String(e.name) == entry)
                e.open(nullptr);
        }
        QCOMPARE(message_test::shown().size(), 1);
        const QString text = message_test::shown().first().text;
        QVERIFY2(text.contains(file) && text.contains(QStringLiteral("見つかりません")),
                 qPrintable(text));
    }

    void each_module_opens_and_registers_its_feature_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("window"); // what opens through the registry, if anything
        QTest::newRow("sound") << "sound" << QString();
        QTest::newRow("speech") << "speech" << QString();
        QTest::newRow("progress") << "progress" << "piyo::frmsinchoku";
        QTest::newRow("set maker") << "setmaker" << "piyo::SetMakerWindow";
        QTest::newRow("recording") << "recording" << "piyo::VoiceRecordingDialog";
    }
    void each_module_opens_and_registers_its_feature()
    {
        QFETCH(QString, module);
        QFETCH(QString, window);
        testing::Sandbox sandbox;
        QTemporaryDir empty;
        test_doubles().module_folder = empty.path();
        QCOMPARE(open_feature(module), FeatureOpen::Missing);
        SoundPlayer *silent = &sound_player();

        test_doubles().module_folder = QStringLiteral(PIYO_PROGRAM_DIR);
        QCOMPARE(open_feature(module), FeatureOpen::Opened);
        QVERIFY(feature_open(module));
        QCOMPARE(open_feature(module), FeatureOpen::AlreadyOpen);

        if (module == QLatin1String("sound"))
            QVERIFY(&sound_player() != silent);
        if (module == QLatin1String("progress"))
            QCOMPARE(shown_by([] { open_progress(nullptr, QString()); }), window);
        if (module == QLatin1String("setmaker"))
            QCOMPARE(shown_by([] { open_dialog(DialogId::SetMaker, nullptr); }), window);
        if (module == QLatin1String("recording"))
            QCOMPARE(shown_by([] { open_dialog(DialogId::VoiceRecording, nullptr); }), window);
    }

    void installed_modules_are_found_beside_the_program_or_under_lib()
    {
        const QStringList folders = feature_module_folders(QStringLiteral("/usr/games"));
        QCOMPARE(folders.first(), QStringLiteral("/usr/games"));
#ifdef Q_OS_WIN
        QCOMPARE(folders.size(), 1);
#else
        // Relative to the program, so that an installation moved as a whole still works.
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders.last(), QStringLiteral("/usr/lib/games/piyomoji"));
#endif
    }
};

QTEST_MAIN(tst_feature_modules)
#include "tst_feature_modules.moc"
